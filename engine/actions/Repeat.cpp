/*
 * Restarts the inner action after each run until the count is reached, carrying spare time into
 * the next frame.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>

namespace engine {

Repeat::Repeat(ActionPtr inner, unsigned times) : inner_(std::move(inner)), times_(times) {}

void Repeat::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  count_ = 0;
  carry_ = 0;
  if (inner_) inner_->startWithTarget(target);
}

double Repeat::advance(double dt) {
  if (done_) return dt;
  if (!inner_ || times_ == 0) {
    done_ = true;
    return dt;
  }
  double step = dt + carry_;
  carry_ = 0;
  double left = inner_->advance(step);
  // The inner step may have stopped this action; going on could start the inner one again.
  if (stopped_) return 0;
  if (!inner_->isDone()) return 0;
  inner_->stop();
  ++count_;
  if (count_ >= times_) {
    done_ = true;
    return left;
  }
  inner_->startWithTarget(target_);
  // With runs of 1 s, a step of 2.5 s leaves 1.5 s: 1 s is carried and 0.5 s dropped.
  carry_ = std::min(left, inner_->getDuration());
  return 0;
}

double Repeat::getDuration() const { return inner_ ? inner_->getDuration() * times_ : 0; }

void Repeat::onStop() {
  if (inner_ && !done_) inner_->stop();
}

}  // namespace engine
