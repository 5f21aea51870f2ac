/*
 * Blends both axes linearly from the scale read at start, overwriting changes made by others.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/base/Node.h"

namespace engine {

void ScaleTo::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (!target_) return;
  // Sets the end values directly, so rounding in the blend can't leave them slightly off.
  if (t >= 1.0f) {
    target_->setScale(endX_, endY_);
    return;
  }
  target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

}  // namespace engine
