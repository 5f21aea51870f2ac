/*
 * Restarts the inner action whenever it ends and never reports time left over.
 */
#include "engine/actions/RepeatForever.h"

#include <algorithm>

namespace engine {

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  carry_ = 0;
  if (inner_) inner_->startWithTarget(target);
}

double RepeatForever::advance(double dt) {
  if (!inner_) return 0;
  double step = dt + carry_;
  carry_ = 0;
  double left = inner_->advance(step);
  // Checked before the restart, so a stop made from inside the inner action isn't undone.
  if (stopped_ || !inner_->isDone()) return 0;
  inner_->stop();
  inner_->startWithTarget(target_);
  // The cap keeps one long frame from building up a backlog of runs.
  carry_ = std::min(left, inner_->getDuration());
  return 0;
}

void RepeatForever::onStop() {
  if (inner_) inner_->stop();
}

}  // namespace engine
