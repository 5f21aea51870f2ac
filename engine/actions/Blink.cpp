/*
 * Switches visibility within equal slices of the progress and restores the saved state at the end
 * or on stop.
 */
#include "engine/actions/Blink.h"

#include <cmath>

#include "engine/base/Node.h"

namespace engine {

void Blink::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
  if (!target_ || times_ == 0) return;
  if (t >= 1.0f) {
    target_->setVisible(originalVisible_);
    return;
  }
  float slice = 1.0f / static_cast<float>(times_);
  float m = std::fmod(t, slice);
  // With 2 blinks a slice is 0.5: hidden up to 0.25, shown until 0.5, then hidden again.
  target_->setVisible(m > slice / 2);
}

void Blink::onStop() {
  if (target_) target_->setVisible(originalVisible_);
}

}  // namespace engine
