/*
 * Counts time up to the duration and hands the progress to update, returning the time left over at
 * the end.
 */
#include "engine/actions/IntervalAction.h"

#include <algorithm>

namespace engine {

IntervalAction::IntervalAction(double duration) : duration_(std::max(0.0, duration)) {}

void IntervalAction::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  firstStep_ = true;
}

double IntervalAction::advance(double dt) {
  if (done_) return dt;
  firstStep_ = false;
  elapsed_ += dt;
  // A duration of 0 ends here on the first step, so it doesn't reach the division below.
  if (elapsed_ + kEpsilon >= duration_) {
    // At 0.9 s of 1 s, a step of 0.3 s leaves 0.2 s for the caller.
    double left = std::max(0.0, elapsed_ - duration_);
    elapsed_ = duration_;
    done_ = true;
    update(1.0f);
    return left;
  }
  update(static_cast<float>(elapsed_ / duration_));
  return 0;
}

}  // namespace engine
