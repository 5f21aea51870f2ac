#pragma once
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace engine {

// A 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static constexpr Affine identity() { return {}; }
  static Affine translation(float x, float y);

  // (*this × o): applies `o` first, then this.
  Affine operator*(const Affine& o) const;
  Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The axis-aligned box around the transformed rectangle.
  Rect apply(const Rect& r) const;
  // The inverse; the identity when the transform cannot be inverted (a zero scale).
  Affine inverse() const;
  bool isInvertible() const;
};

}  // namespace engine
