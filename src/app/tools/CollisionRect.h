#pragma once
// An axis-aligned box by its centre, and the overlap test of every collision.
#include <cmath>

namespace kx {

struct CollisionRect {
  float x = 0;  // world position of the centre
  float y = 0;
  float width = 0;
  float height = 0;
};

// True when the boxes overlap; touching edges count as overlap.
inline bool checkCollsion(const CollisionRect& a, const CollisionRect& b) {
  return std::fabs(a.x - b.x) <= (a.width + b.width) / 2 && std::fabs(a.y - b.y) <= (a.height + b.height) / 2;
}

}  // namespace kx
