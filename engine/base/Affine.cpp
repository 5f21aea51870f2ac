/*
 * Composes, applies and inverts 2D affine transforms. The order of a product matters, and
 * isInvertible() and inverse() use the same determinant threshold so that they agree.
 */
#include "engine/base/Affine.h"

#include <algorithm>
#include <cmath>

namespace engine {

Affine Affine::translation(float x, float y) {
  Affine t;
  t.tx = x;
  t.ty = y;
  return t;
}

// Translating by 10 times scaling by 2 takes x = 1 to 12, since the right side acts first; the
// other order gives 22.
Affine Affine::operator*(const Affine& o) const {
  Affine r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  return r;
}

Rect Affine::apply(const Rect& r) const {
  Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
               apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Affine::isInvertible() const { return std::fabs(a * d - b * c) > 1e-12f; }

Affine Affine::inverse() const {
  float det = a * d - b * c;
  // The identity returned here looks like a real result, so a caller that must tell them apart has
  // to ask isInvertible().
  if (std::fabs(det) <= 1e-12f) return {};
  Affine r;
  r.a = d / det;
  r.b = -b / det;
  r.c = -c / det;
  r.d = a / det;
  r.tx = (c * ty - d * tx) / det;
  r.ty = (b * tx - a * ty) / det;
  return r;
}

}  // namespace engine
