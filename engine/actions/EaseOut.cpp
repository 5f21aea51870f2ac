/*
 * Eases by the inverse power: with rate 2, progress 0.25 becomes 0.5.
 */
#include "engine/actions/EaseOut.h"

#include <cmath>

namespace engine {

// Rate 0 has no inverse; 1 sends the inner action through its whole duration on the first step.
float EaseOut::ease(float t) const { return rate_ == 0 ? 1.0f : std::pow(t, 1.0f / rate_); }

}  // namespace engine
