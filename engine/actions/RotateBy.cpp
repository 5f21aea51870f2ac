/*
 * Sets the rotation from the start angle and the progress.
 */
#include "engine/actions/RotateBy.h"

#include "engine/base/Node.h"

namespace engine {

void RotateBy::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  from_ = target->getRotation();
}

void RotateBy::update(float t) {
  // Computed from from_, so rotation set by others meanwhile is overwritten.
  if (target_) target_->setRotation(from_ + angle_ * t);
}

}  // namespace engine
