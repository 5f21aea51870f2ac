/*
 * Prepares a list row's layout so that touches pass through it; a panel name the layout lacks is
 * skipped.
 */
#include "app/equipment/EquipmentListRow.h"

#include "engine/ui/Panel.h"

namespace kx {

void EquipmentListRow::loadRowLayout(const std::string& path) {
  addCsbFile(path);
  layerBg->setVisible(false);
  setPopType(UIPopTypeHidePre);
  setClickType(UIClickTypeThroughable);
  for (const char* name : {"Panel_1", "Panel_2"}) {
    if (auto* panel = getComponent<engine::Panel>(name, "Panel")) panel->setSwallowTouches(false);
  }
}

}  // namespace kx
