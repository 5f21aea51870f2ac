/*
 * Evaluates a cubic curve at progress t and puts the node there, on top of moves made by others
 * since the last step.
 */
#include "engine/actions/BezierBy.h"

#include "engine/base/Node.h"

namespace engine {

Vec2 BezierBy::pointAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float t) {
  float u = 1 - t;
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

void BezierBy::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  start_ = previous_ = target->getPosition();
}

void BezierBy::update(float t) {
  if (!target_) return;
  // If something else moved the node from 10 to 13 since the last step, the whole curve shifts by
  // 3.
  start_ += target_->getPosition() - previous_;
  Vec2 next = start_ + pointAt(Vec2(), config_.controlPoint1, config_.controlPoint2, config_.endPosition, t);
  target_->setPosition(next);
  previous_ = next;
}

}  // namespace engine
