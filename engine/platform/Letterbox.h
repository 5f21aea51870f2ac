#pragma once
// The "show all" fit of the 960 × 640 design area into a window: scaled uniformly, centred,
// with bars where the shapes differ. Window points are y-down pixels; design points are y-up.
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

struct Letterbox {
  static constexpr float kDesignWidth = 960;
  static constexpr float kDesignHeight = 640;

  // Where the design area lies in the window (y-down, window pixels).
  static Rect viewport(const Size& window);
  // A window point to design space; points in the bars clamp to the design area's edge.
  static Vec2 windowToDesign(const Size& window, const Vec2& windowPoint);
  // A point already in the renderer's logical space (y-down, 0..960 × 0..640 inside the
  // design area) to design space, clamped.
  static Vec2 logicalToDesign(const Vec2& logical);
};

}  // namespace engine
