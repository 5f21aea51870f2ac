/*
 * Blends each channel from the colour captured at start towards the fixed target, so start must
 * run before update.
 */
#include "engine/actions/TintTo.h"

#include <cmath>

#include "engine/base/Node.h"

namespace engine {

void TintTo::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  from_ = target->getColor();
}

void TintTo::update(float t) {
  if (!target_) return;
  auto mix = [t](uint8_t a, uint8_t b) {
    // From 200 to 100 at t 0.25 this gives 175.
    return static_cast<uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t));
  };
  target_->setColor(Color3B(mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)));
}

}  // namespace engine
