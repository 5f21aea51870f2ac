/*
 * Finds the shorter signed turn at start and applies it by progress.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/base/Node.h"

namespace engine {

void RotateTo::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  from_ = target->getRotation();
  diff_ = std::fmod(to_ - from_, 360.0f);
  // From 350 to 10 the difference -340 becomes 20, so the last value set is 370, not 10.
  if (diff_ > 180) diff_ -= 360;
  if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(float t) {
  if (target_) target_->setRotation(from_ + diff_ * t);
}

}  // namespace engine
