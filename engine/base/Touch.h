/*
 * Plain data for one touch: its phase and its current, previous and starting positions.
 */
#pragma once
#include "engine/base/Vec2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// The single touch, in design space (960 × 640, origin lower-left).
struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 location;
  Vec2 previousLocation;
  Vec2 startLocation;

  const Vec2& getLocation() const { return location; }
  const Vec2& getPreviousLocation() const { return previousLocation; }
  const Vec2& getStartLocation() const { return startLocation; }
  // Movement since the previous event: from (7,5) to (10,5) it is (3,0).
  Vec2 getDelta() const { return location - previousLocation; }
};

}  // namespace engine
