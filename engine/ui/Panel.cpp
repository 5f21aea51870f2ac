/*
 * Sets the panel's defaults and computes the background's drawn alpha.
 */
#include "engine/ui/Panel.h"

namespace engine {

Panel::Panel() { setAnchorPoint(Vec2(0, 0)); }

void Panel::setBackGroundColor(const Color3B& color) {
  bgColor_ = color;
  colorType_ = BackGroundColorType::Solid;
}

uint8_t Panel::getDisplayedBackGroundOpacity() const {
  // 128 at a displayed opacity of 128 gives 16384 / 255, cut to 64.
  return static_cast<uint8_t>(unsigned(bgOpacity_) * getDisplayedOpacity() / 255);
}

}  // namespace engine
