// The globe's step, fling and cloud arithmetic on worked figures.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/levelMap/GlobeMath.h"

namespace {

using namespace kx::globe;

// Degrees per radian; the expected angles below are in degrees.
constexpr double kDeg = 180 / std::numbers::pi;

// The centre's x is 480 - dx / 2: 470 for 20 and 490 for -20. Equal drags to the two sides thus
// give steps of different size, 1.00768 against about -0.979 degrees.
TEST(GlobeMathTest, DragStepOverTheDistanceOfTheHalfMovedCentre) {
  // dx 20: D = |(470, 320)| = 568.59; step = 57.2958 * 20 / 1137.19 = 1.00768 degrees.
  EXPECT_NEAR(dragStep(20, 0, 62), kDeg * 20 / (2 * std::hypot(470.0, 320.0)), 1e-9);
  EXPECT_NEAR(dragStep(20, 0, 62), 1.00768, 1e-5);
  EXPECT_NEAR(dragStep(-20, 0, 62), -kDeg * 20 / (2 * std::hypot(490.0, 320.0)), 1e-9);
  EXPECT_EQ(clampDx(30), 20);
  EXPECT_EQ(clampDx(-45), -20);
  EXPECT_EQ(clampDx(7), 7);
}

// From 61.5 a step of 1.00768 would end at 62.50768, so the result is 0, not the 0.5 still free.
// From 60.9 it ends at 61.90768 and is kept.
TEST(GlobeMathTest, AStepReachingTheLimitIsDroppedWhole) {
  EXPECT_EQ(dragStep(20, 61.5, 62), 0);     // would pass 62
  EXPECT_GT(dragStep(20, 60.9, 62), 0);     // ends below 62
  EXPECT_EQ(dragStep(-20, -61.5, 62), 0);   // would pass -62
  EXPECT_LT(dragStep(-20, 61.9, 62), 0);    // turning away from the limit is allowed
  EXPECT_EQ(dragStep(0, 0, 62), 0);
}

// The size of dx picks the band and its lower bound belongs to it: from 15 the angle is 30 steps,
// from 10 it is 15, from 5 a tenth of one, below that the step itself.
TEST(GlobeMathTest, FlingByTheLastMove) {
  struct Case {
    double dx, step, duration, angle, rate;
  } cases[] = {
      {20, 1, 1.5, 30, 1.5},   {-15, -0.5, 1.5, -15, 1.5}, {14.9, 0.7, 1, 10.5, 1},
      {10, 0.5, 1, 7.5, 1},    {9, 0.4, 0.2, 0.04, 0.2},   {5, 0.25, 0.2, 0.025, 0.2},
      {4.9, 0.2, 0.7, 0.2, 0.9},  // small moves keep the previous duration and rate
  };
  for (const auto& c : cases) {
    // The last two arguments are the previous duration and rate, which only the 4.9 case returns.
    Fling f = flingFor(c.dx, c.step, 0, 62, 0.7, 0.9);
    EXPECT_DOUBLE_EQ(f.duration, c.duration) << c.dx;
    EXPECT_NEAR(f.angle, c.angle, 1e-12) << c.dx;
    EXPECT_DOUBLE_EQ(f.rate, c.rate) << c.dx;
  }
}

// Unlike a drag step, a fling is shortened: 30 degrees from 50 become 12, and -30 from -40 become
// -22.
TEST(GlobeMathTest, FlingIsCutToEndExactlyAtTheLimit) {
  Fling f = flingFor(20, 1, 50, 62, 0, 0);
  EXPECT_DOUBLE_EQ(50 + f.angle, 62);
  f = flingFor(-20, -1, -40, 62, 0, 0);
  EXPECT_DOUBLE_EQ(-40 + f.angle, -62);
}

TEST(GlobeMathTest, ASmallFirstFlingHasNothingToEaseAndTurnsAtOnce) {
  Fling f = flingFor(3, 0.15, 0, 62, 0, 0);
  EXPECT_EQ(f.duration, 0);
  EXPECT_EQ(f.rate, 0);
  EXPECT_DOUBLE_EQ(f.angle, 0.15);
  EXPECT_TRUE(isImmediate(f));
  EXPECT_FALSE(isImmediate(flingFor(20, 1, 0, 62, 0, 0)));
}

TEST(GlobeMathTest, CloudArcAngle) {
  // The near clouds at rest: s = -0.2, d = |(480.1, 320)|.
  EXPECT_NEAR(arcAngle(-0.2), kDeg * -0.2 / std::hypot(480.1, 320.0), 1e-12);
  EXPECT_NEAR(arcAngle(-0.2), -0.0198609, 1e-6);
  EXPECT_NEAR(arcAngle(-0.02), -0.00198635, 1e-7);
}

}  // namespace
