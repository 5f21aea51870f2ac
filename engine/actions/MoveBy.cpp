/*
 * Applies the offset in proportion to progress, from a start point that shifts with moves made by
 * others.
 */
#include "engine/actions/MoveBy.h"

#include "engine/base/Node.h"

namespace engine {

void MoveBy::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
  if (!target_) return;
  // The last step left the node at previous_, so a difference came from elsewhere and is kept.
  start_ += target_->getPosition() - previous_;
  Vec2 next = start_ + delta_ * t;
  target_->setPosition(next);
  previous_ = next;
}

}  // namespace engine
