/*
 * Fits the design area into a window and maps points back, clamping before the y axis is flipped.
 */
#include "engine/platform/Letterbox.h"

#include <algorithm>

namespace engine {

Rect Letterbox::viewport(const Size& window) {
  if (window.width <= 0 || window.height <= 0) return Rect(0, 0, kDesignWidth, kDesignHeight);
  // The smaller ratio fits both sides: 1920 × 1080 gives min(2, 1.6875), an area of 1620 × 1080
  // and bars 150 wide.
  float scale = std::min(window.width / kDesignWidth, window.height / kDesignHeight);
  float w = kDesignWidth * scale, h = kDesignHeight * scale;
  return Rect((window.width - w) / 2, (window.height - h) / 2, w, h);
}

Vec2 Letterbox::windowToDesign(const Size& window, const Vec2& p) {
  Rect vp = viewport(window);
  float scale = vp.size.width / kDesignWidth;
  return logicalToDesign(Vec2((p.x - vp.origin.x) / scale, (p.y - vp.origin.y) / scale));
}

Vec2 Letterbox::logicalToDesign(const Vec2& logical) {
  float x = std::clamp(logical.x, 0.0f, kDesignWidth);
  float y = std::clamp(logical.y, 0.0f, kDesignHeight);
  return Vec2(x, kDesignHeight - y);
}

}  // namespace engine
