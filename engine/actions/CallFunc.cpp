/*
 * Runs the stored function on the first update after a start, and not again until a restart.
 */
#include "engine/actions/CallFunc.h"

#include "engine/base/Guard.h"

namespace engine {

void CallFunc::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  called_ = false;
}

void CallFunc::update(float) {
  if (called_) return;
  // Set before the call, so a nested update from the function can't run it twice.
  called_ = true;
  guardedCall("call action", [this] {
    if (nodeFn_) nodeFn_(target_);
    else if (fn_) fn_();
  });
}

}  // namespace engine
