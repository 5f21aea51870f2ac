/*
 * Gives every unfinished action the same time step and ends in the step where the last one
 * finishes.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

Spawn::Spawn(std::vector<ActionPtr> actions) {
  for (auto& a : actions)
    if (a) actions_.push_back(std::move(a));
}

void Spawn::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  finished_.assign(actions_.size(), false);
  for (auto& a : actions_) a->startWithTarget(target);
}

double Spawn::advance(double dt) {
  if (done_) return dt;
  bool all = true;
  bool anyNow = false;
  double rest = dt;
  for (size_t i = 0; i < actions_.size(); ++i) {
    // Ended in an earlier step and already stopped, so its unused time must not count toward rest.
    if (finished_[i]) continue;
    ActionPtr a = actions_[i];
    double left = a->advance(dt);
    if (stopped_) return 0;
    if (a->isDone()) {
      finished_[i] = true;
      a->stop();
      // The smallest leftover belongs to the action that ended last: 0.4 s and 0.2 s give 0.2 s.
      rest = anyNow ? std::min(rest, left) : left;
      anyNow = true;
    } else {
      all = false;
    }
  }
  if (!all) return 0;
  done_ = true;
  return rest;
}

double Spawn::getDuration() const {
  double longest = 0;
  for (const auto& a : actions_) longest = std::max(longest, a->getDuration());
  return longest;
}

void Spawn::onStop() {
  // finished_ is empty until the first start, so its size bounds the loop too and nothing
  // unstarted is stopped.
  for (size_t i = 0; i < actions_.size() && i < finished_.size(); ++i)
    if (!finished_[i]) actions_[i]->stop();
}

}  // namespace engine
