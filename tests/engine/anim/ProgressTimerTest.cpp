/*
 * Checks a progress timer's percentage, the action that animates it and the rectangle of its bar
 * form. The values are read back through getters, so nothing has to be drawn.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AnimTestSupport.h"
#include "engine/actions/ProgressTo.h"
#include "engine/anim/ProgressTimer.h"
#include "engine/base/Sprite.h"

using namespace engine;

namespace {

using ProgressTimerTest = animtest::SceneTest;

TEST_F(ProgressTimerTest, ClampsItsPercentage) {
  auto timer = ProgressTimer::create(box(100, 40));
  // NaN fails every comparison, so a plain min/max clamp could let it through; it has to end as 0.
  const std::pair<float, float> cases[] = {{-5, 0}, {0, 0}, {42.5f, 42.5f}, {100, 100}, {150, 100}, {NAN, 0}};
  for (auto [in, want] : cases) {
    timer->setPercentage(in);
    EXPECT_FLOAT_EQ(timer->getPercentage(), want) << in;
  }
  EXPECT_EQ(timer->getContentSize(), Size(100, 40));
}

TEST_F(ProgressTimerTest, ProgressToDrivesTheTimer) {
  auto timer = ProgressTimer::create(box(100, 40));
  scene_->addChild(timer);
  timer->runAction(ProgressTo::create(1.0, 100));
  // Half of the 1 s action gives 50 percent, which is 180 of 360 degrees.
  Director::instance().stepFrames(30);
  EXPECT_NEAR(timer->getPercentage(), 50, 0.01);
  EXPECT_NEAR(timer->getSweepDegrees(), 180, 0.05);
  Director::instance().stepFrames(30);
  EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
  timer->runAction(ProgressTo::create(0.5, 250));  // out of range ends clamped
  Director::instance().stepFrames(31);
  EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
}

TEST_F(ProgressTimerTest, BarRectGrowsFromTheMidpoint) {
  auto timer = ProgressTimer::create(box(100, 40));
  timer->setType(ProgressTimer::Type::BAR);
  // A rate of (1, 0) lets only the width follow the percentage; the height stays 40.
  timer->setBarChangeRate(Vec2(1, 0));
  timer->setPercentage(25);
  struct Case {
    Vec2 mid;
    bool reverse;
    Rect want;
  };
  // The bar is 25 wide and starts at mid.x * (100 - 25): 0, 75 or 37.5. Reversing mirrors the
  // start from 0 to 75.
  const Case cases[] = {
      {{0, 0}, false, {0, 0, 25, 40}},
      {{1, 0}, false, {75, 0, 25, 40}},
      {{0.5f, 0}, false, {37.5f, 0, 25, 40}},
      {{0, 0}, true, {75, 0, 25, 40}},
  };
  for (const Case& c : cases) {
    timer->setMidpoint(c.mid);
    timer->setReverseDirection(c.reverse);
    Rect r = timer->getBarRect();
    EXPECT_EQ(r, c.want) << c.mid.x << (c.reverse ? " reversed" : "");
  }
}

}  // namespace
