/*
 * Blends opacity linearly between the value read at start and the target.
 */
#include "engine/actions/FadeTo.h"

#include <cmath>

#include "engine/base/Node.h"

namespace engine {

void FadeTo::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  from_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (!target_) return;
  float value = static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * t;
  // Rounded, not cut off: halfway from 255 to 0 is 127.5, which gives 128.
  target_->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

}  // namespace engine
