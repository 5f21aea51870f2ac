/*
 * Builds the path at start, then places the node on the spline plus the sum of shifts made by
 * others.
 */
#include "engine/actions/CatmullRomTo.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Node.h"

namespace engine {

Vec2 CatmullRomTo::splineAt(const std::vector<Vec2>& points, float t, float tension) {
  if (points.empty()) return {};
  const int count = static_cast<int>(points.size());
  if (count == 1) return points[0];
  t = std::clamp(t, 0.0f, 1.0f);
  const float segment = 1.0f / static_cast<float>(count - 1);
  int p;
  float lt;
  if (t >= 1.0f) {
    // At the end p1, p2 and p3 all clamp to the last point and only b3 is 1, so the result is
    // exactly that point.
    p = count - 1;
    lt = 1.0f;
  } else {
    // With 3 points a segment is 0.5: t = 0.75 gives p = 1 and lt = 0.5, between the second and
    // third points.
    p = static_cast<int>(t / segment);
    lt = (t - segment * static_cast<float>(p)) / segment;
  }
  // Index -1 or count gives the nearest end point, so the outer segments need no special case.
  auto at = [&](int i) { return points[static_cast<size_t>(std::clamp(i, 0, count - 1))]; };
  Vec2 p0 = at(p - 1), p1 = at(p), p2 = at(p + 1), p3 = at(p + 2);
  float t2 = lt * lt, t3 = t2 * lt;
  float s = (1 - tension) / 2;
  float b1 = s * ((-t3 + (2 * t2)) - lt);
  float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
  float b3 = s * (t3 - 2 * t2 + lt) + (-2 * t3 + 3 * t2);
  float b4 = s * (t3 - t2);
  return p0 * b1 + p1 * b2 + p2 * b3 + p3 * b4;
}

void CatmullRomTo::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  previous_ = target->getPosition();
  accumulated_ = Vec2();
  // CatmullRomBy overrides this call to add the start position to its offsets.
  path_ = pathPoints(previous_);
}

void CatmullRomTo::update(float t) {
  if (!target_ || path_.empty()) return;
  accumulated_ += target_->getPosition() - previous_;
  Vec2 next = splineAt(path_, t) + accumulated_;
  target_->setPosition(next);
  previous_ = next;
}

}  // namespace engine
