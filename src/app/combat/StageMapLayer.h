#pragma once
// The common body of the four stage map layers: a window that loads one stage layout, decodes
// the placeholders of its panel "Panel_1" and hides them. The run controller scrolls the layer
// and consumes the placeholders from `renTab` as they come into view.
#include <memory>
#include <string>
#include <vector>

#include "app/tools/Common.h"
#include "kxcore/manager/UIBase.h"

namespace kx {

// Placeholder kinds of a stage layout (the second part of a placeholder's name).
inline constexpr int kMapNodeMonster = 1;
inline constexpr int kMapNodeItem = 2;
inline constexpr int kMapNodeGold = 3;
inline constexpr int kMapNodeSmallBoss = 4;
inline constexpr int kMapNodeBigBoss = 5;

// One placeholder of a stage not yet consumed.
struct MapPlaceholder {
  std::shared_ptr<engine::Node> node;
  MapNodeRecord data;
  std::string typeCoin;  // reward stages only: the record's row id as text

  // The record's kind, 0 when it has none.
  int kind() const;
};

class StageMapLayer : public UIBase {
 public:
  explicit StageMapLayer(std::string className) : UIBase(std::move(className)) {}

  // Panel "Panel_1" of the layout; its content width is the stage's length. Null when the
  // layer loaded nothing.
  engine::Node* PanelJiRong = nullptr;
  bool isCombatMap = true;
  bool isBoss = false;
  std::vector<MapPlaceholder> renTab;

  // Takes the placeholder out of `renTab` and off the panel.
  void removePlaceholder(size_t index);

  // The layout a combat stage count picks: 1 to 6, counting round.
  static int combatLayoutNumber(int count);
  // The layout a reward stage count picks: at most 4.
  static int rewardLayoutNumber(int count);

 protected:
  // Loads the layout and fills the fields; `fixedBoss` is the `isBoss` of the class, none for a
  // layer whose big-boss placeholders decide it.
  void build(const std::string& path, const std::string& panelTag, bool combat, std::optional<bool> fixedBoss);
};

}  // namespace kx
