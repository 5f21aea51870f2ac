/*
 * Keeps one action running at a time and starts the next within the same advance in which the
 * current one ends.
 */
#include "engine/actions/Sequence.h"

namespace engine {

Sequence::Sequence(std::vector<ActionPtr> actions) {
  // Null entries are dropped here, so the other methods use the pointers unchecked.
  for (auto& a : actions)
    if (a) actions_.push_back(std::move(a));
}

void Sequence::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  index_ = 0;
  if (!actions_.empty()) actions_[0]->startWithTarget(target);
}

double Sequence::advance(double dt) {
  if (done_) return dt;
  double rest = dt;
  while (index_ < actions_.size()) {
    ActionPtr current = actions_[index_];
    // With a 0.5 s step and 0.2 s left in this action, the next one gets 0.3 s.
    rest = current->advance(rest);
    if (stopped_) return 0;  // stopped from inside a callback
    if (!current->isDone()) return 0;
    current->stop();
    ++index_;
    if (index_ < actions_.size()) actions_[index_]->startWithTarget(target_);
  }
  done_ = true;
  return rest;
}

double Sequence::getDuration() const {
  double total = 0;
  for (const auto& a : actions_) total += a->getDuration();
  return total;
}

void Sequence::onStop() {
  // Earlier actions were stopped as they ended and later ones haven't started, so one stop is
  // enough.
  if (index_ < actions_.size()) actions_[index_]->stop();
}

}  // namespace engine
