/*
 * Shows met star tasks as up to three sprites, hidden on creation and switched on by setData.
 */
#include "app/combat/StarCell.h"

namespace kx {

void StarCell::onCreate() {
  addCsbFile("res/Combat interface/Star.csb");
  panel = getComponent("Panel_1", "Panel", "51");
  stars[0] = getComponent("Sprite_4", "Sprite", "55");
  stars[1] = getComponent("Sprite_5", "Sprite", "56");
  stars[2] = getComponent("Sprite_6", "Sprite", "57");
  for (engine::Node* star : stars) {
    if (star) star->setVisible(false);
  }
  layerBg->setVisible(false);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);
}

void StarCell::setData(const engine::Value& value) {
  if (value.is_object()) {
    const char* keys[3] = {"star1", "star2", "star3"};
    for (int k = 0; k < 3; ++k) {
      // The record sets a star both ways, so an earlier one is hidden again when its value is not
      // 1.
      if (stars[k]) stars[k]->setVisible(engine::getInt(value, keys[k]) == 1);
    }
    return;
  }
  if (value.is_number()) {
    const double k = value.get<double>();
    // The cast comparison rejects fractions: 2 lights stars[1], 2.5 lights nothing.
    if (k >= 1 && k <= 3 && k == static_cast<int>(k) && stars[static_cast<int>(k) - 1]) {
      stars[static_cast<int>(k) - 1]->setVisible(true);
    }
  }
}

}  // namespace kx
