#pragma once
// The arithmetic of the level map's globe: the drag step, the fling after a release and the
// clouds' turn for an arc. Angles in degrees; the globe turns within -limit to limit.
namespace kx::globe {

inline constexpr float kScreenCentreX = 480;
inline constexpr float kScreenCentreY = 320;
inline constexpr float kMaxDragDx = 20;

// The angle of an arc `s` seen from the origin at the point (centre x - s / 2, centre y):
// (180 / pi) * s / d, d being the distance of that point.
double arcAngle(double s, double divisor = 1);

// The horizontal move of a drag, limited to -20 to 20.
double clampDx(double dx);

// The globe's step for a (clamped) move dx: (180 / pi) * dx / (2 D); 0 when it would carry the
// rotation to the limit or beyond in its own direction (no partial step).
double dragStep(double dx, double rotation, double limit);

struct Fling {
  double duration = 0;
  double angle = 0;
  double rate = 0;
};

// The fling for the last move's dx and step, the previous fling's duration and rate carried
// over for small moves; the angle is cut so that the rotation ends exactly at -limit or limit.
Fling flingFor(double lastDx, double lastStep, double rotation, double limit, double previousDuration,
               double previousRate);

// True when the fling has nothing to ease: it is applied at once.
inline bool isImmediate(const Fling& f) { return !(f.duration > 0) || !(f.rate > 0); }

}  // namespace kx::globe
