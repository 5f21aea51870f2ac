/*
 * Moves a percentage linearly from its value at start, reaching the node's ProgressTarget side by
 * a cast.
 */
#include "engine/actions/ProgressTo.h"

#include "engine/actions/ProgressTarget.h"
#include "engine/base/Node.h"
#include "engine/io/Log.h"

namespace engine {

void ProgressTo::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  progress_ = dynamic_cast<ProgressTarget*>(target);
  if (!progress_) {
    Log::error("ProgressTo: the node has no percentage");
    return;
  }
  from_ = progress_->getPercentage();
}

void ProgressTo::update(float t) {
  // After a failed cast progress_ is null and nothing happens. The last step sets to_ itself, free
  // of rounding.
  if (progress_) progress_->setPercentage(t >= 1.0f ? to_ : from_ + (to_ - from_) * t);
}

}  // namespace engine
