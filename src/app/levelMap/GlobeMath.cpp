/*
 * Converts horizontal drags into degrees of globe rotation, using pure functions that keep no
 * state. dragStep refuses a step that would reach the limit, while flingFor shortens its turn to
 * land on it.
 */
#include "app/levelMap/GlobeMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kx::globe {

double arcAngle(double s, double divisor) {
  const double x = kScreenCentreX - s / 2;
  const double d = std::hypot(x, static_cast<double>(kScreenCentreY));
  return (180.0 / std::numbers::pi) * s / (divisor * d);
}

double clampDx(double dx) { return std::clamp(dx, -static_cast<double>(kMaxDragDx), static_cast<double>(kMaxDragDx)); }

double dragStep(double dx, double rotation, double limit) {
  // With dx 20 the distance is hypot(470, 320), about 568.6, so the step is about 1.008 degrees.
  const double step = arcAngle(dx, 2);
  if (step > 0 && rotation + step >= limit) return 0;
  if (step < 0 && rotation + step <= -limit) return 0;
  return step;
}

Fling flingFor(double lastDx, double lastStep, double rotation, double limit, double previousDuration,
               double previousRate) {
  const double size = std::fabs(lastDx);
  Fling f;
  if (size >= 15) {
    f = {1.5, lastStep * 30, 1.5};
  } else if (size >= 10) {
    f = {1, lastStep * 15, 1};
  } else if (size >= 5) {
    f = {0.2, lastStep * 0.1, 0.2};
  } else {
    f = {previousDuration, lastStep, previousRate};
  }
  // For example, rotation 40, limit 45 and angle 9 give 5.
  if (rotation + f.angle >= limit) {
    f.angle = limit - rotation;
  } else if (rotation + f.angle <= -limit) {
    f.angle = -limit - rotation;
  }
  return f;
}

}  // namespace kx::globe
