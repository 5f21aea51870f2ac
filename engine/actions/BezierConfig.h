#pragma once
#include "engine/base/Vec2.h"

namespace engine {

// A cubic Bezier path: two control points and the end point.
struct BezierConfig {
  Vec2 controlPoint1;
  Vec2 controlPoint2;
  Vec2 endPosition;
};

}  // namespace engine
