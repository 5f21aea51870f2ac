/*
 * Keeps a button's image paths and picks the one to show; only the normal image sets the button's
 * size.
 */
#include "engine/ui/Button.h"

#include "engine/ui/ImageSize.h"

namespace engine {

Button::Button() { setTouchEnabled(true); }

Button::Button(const std::string& normal, const std::string& pressed, const std::string& disabled) : Button() {
  loadTextures(normal, pressed, disabled);
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
  loadTextureNormal(normal);
  pressedImage_ = pressed;
  disabledImage_ = disabled;
}

void Button::loadTextureNormal(const std::string& path) {
  normalImage_ = path;
  adaptSizeToImage(*this, path);
}

const std::string& Button::getCurrentImage() const {
  if (!isEnabled() && !disabledImage_.empty()) return disabledImage_;
  // Enabled is tested again because a disabled button without a disabled image must show the
  // normal look, even while highlighted.
  if (isEnabled() && isHighlighted() && !pressedImage_.empty()) return pressedImage_;
  return normalImage_;
}

}  // namespace engine
