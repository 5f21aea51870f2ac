/*
 * Builds a stage from its layout by listing the panel's children as hidden placeholders, which the
 * battle then takes out one by one, and picks layout numbers from stage counts.
 */
#include "app/combat/StageMapLayer.h"

#include <algorithm>

namespace kx {

int MapPlaceholder::kind() const {
  std::optional<double> value = toNumber(data.piece(2));
  return value ? static_cast<int>(*value) : 0;
}

void StageMapLayer::removePlaceholder(size_t index) {
  // An index beyond the list is ignored.
  if (index >= renTab.size()) return;
  if (renTab[index].node) renTab[index].node->removeFromParent();
  // Later entries move down by one, so after a removal the same index names the next placeholder
  // and a loop must not advance.
  renTab.erase(renTab.begin() + static_cast<std::ptrdiff_t>(index));
}

int StageMapLayer::combatLayoutNumber(int count) {
  // Counts 1 to 6 keep their number and 7 gives 1. A count of 0 gives 6, and -1 gives 5, since the
  // remainder is negative.
  int n = count % 6;
  if (n <= 0) n += 6;
  return n;
}

int StageMapLayer::rewardLayoutNumber(int count) { return std::clamp(count, 1, 4); }

void StageMapLayer::build(const std::string& path, const std::string& panelTag, bool combat,
                          std::optional<bool> fixedBoss) {
  addCsbFile(path);
  PanelJiRong = getComponent("Panel_1", "Panel", panelTag);
  isCombatMap = combat;
  isBoss = fixedBoss.value_or(false);
  if (auto children = seekNodeChildRen(PanelJiRong)) {
    for (engine::Node* child : *children) {
      MapPlaceholder entry;
      entry.node = child->ptr();
      entry.data = findNodeData(child->getName());
      if (!combat) entry.typeCoin = entry.data.piece(3);
      // One big-boss placeholder is enough, but a layer with a fixed flag keeps it whatever the
      // layout holds.
      if (!fixedBoss && entry.kind() == kMapNodeBigBoss) isBoss = true;
      child->setVisible(false);
      renTab.push_back(std::move(entry));
    }
  }
  layerBg->setVisible(false);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);
}

}  // namespace kx
