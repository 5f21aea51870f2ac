/*
 * Both endings, by time in update or through cancel, set ended_ before calling out, so a callback
 * that stops the action again cannot trigger the other one.
 */
#include "app/newbieGuide/GuideWait.h"

namespace kx {

void GuideWait::update(float) {
  if (!isDone() || ended_) return;
  ended_ = true;
  auto done = std::move(done_);
  cancelled_ = nullptr;
  if (done) done();
}

void GuideWait::onStop() { cancel(); }

void GuideWait::onDiscard() { cancel(); }

void GuideWait::cancel() {
  if (ended_) return;
  ended_ = true;
  auto cancelled = std::move(cancelled_);
  done_ = nullptr;
  if (cancelled) cancelled();
}

}  // namespace kx
