/*
 * Each start clears the stopped flag, so onStop runs at most once per start.
 */
#include "engine/actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
  target_ = target;
  done_ = false;
  stopped_ = false;
}

void Action::stop() {
  if (stopped_) return;
  stopped_ = true;
  onStop();
}

}  // namespace engine
