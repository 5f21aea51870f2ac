/*
 * Stores the node's colour at start and recomputes every channel from it, so rounding never builds
 * up between updates.
 */
#include "engine/actions/TintBy.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Node.h"

namespace engine {

void TintBy::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  from_ = target->getColor();
}

void TintBy::update(float t) {
  if (!target_) return;
  auto add = [t](uint8_t a, int d) {
    // 250 plus 20 at t 0.5 gives 260, stored as 255.
    long v = std::lround(static_cast<float>(a) + static_cast<float>(d) * t);
    return static_cast<uint8_t>(std::clamp(v, 0L, 255L));
  };
  target_->setColor(Color3B(add(from_.r, dr_), add(from_.g, dg_), add(from_.b, db_)));
}

}  // namespace engine
