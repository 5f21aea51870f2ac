/*
 * Turns an absolute path into offsets at each start, then leaves the stepping to BezierBy.
 */
#include "engine/actions/BezierTo.h"

#include "engine/base/Node.h"

namespace engine {

void BezierTo::startWithTarget(Node* target) {
  BezierBy::startWithTarget(target);
  Vec2 from = target->getPosition();
  // Derived from absolute_, which stays unchanged, so a restart from elsewhere still aims at the
  // same end point.
  config_.controlPoint1 = absolute_.controlPoint1 - from;
  config_.controlPoint2 = absolute_.controlPoint2 - from;
  config_.endPosition = absolute_.endPosition - from;
}

}  // namespace engine
