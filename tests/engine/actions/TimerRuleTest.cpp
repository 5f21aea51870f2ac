// The repeating-timer rule the game is written against: a timer fires at most once a frame,
// and the overshoot carries into the next wait, never more than one interval.
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/SceneFixture.h"

using namespace engine;

namespace {

class TimerRuleTest : public enginetest::SceneFixture {
 protected:
  // Frame numbers (1-based) at which a repeating timer of `interval` fired over `frames` frames.
  std::vector<long long> firesOf(double interval, int frames) {
    std::vector<long long> fired;
    auto node = addNode();
    node->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(interval), CallFunc::create([&fired] { fired.push_back(Director::instance().frameCount()); }))));
    step(frames);
    return fired;
  }
};

TEST_F(TimerRuleTest, FiresAtMostOnceAFrameWithCappedCarry) {
  struct Case {
    double interval;
    int frames;
    size_t low, high;
  };
  const Case cases[] = {
      {0.02, 60, 49, 51},   // 50 a second at 60 frames a second
      {0.02, 600, 499, 501},
      {0.01, 60, 60, 60},   // shorter than a frame: once a frame
      {0.0001, 60, 60, 60},
      {1.0 / 60, 60, 60, 60},
      {0.05, 60, 20, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interval);
    size_t n = firesOf(c.interval, c.frames).size();
    EXPECT_GE(n, c.low);
    EXPECT_LE(n, c.high);
    Director::instance().reset();
    scene = Scene::create();
    Director::instance().runWithScene(scene);
  }
}

TEST_F(TimerRuleTest, HalfSecondTimerFiresOnFrames30And60And90) {
  EXPECT_EQ(firesOf(0.5, 95), (std::vector<long long>{30, 60, 90}));
}

TEST_F(TimerRuleTest, TwoHundredthTimerSkipsOneFrameInSix) {
  // 0.02 s against 1/60 s frames: the first fire needs two frames, then the carry lets it fire
  // on each of the next four, and the pattern repeats every 0.1 s.
  EXPECT_EQ(firesOf(0.02, 12), (std::vector<long long>{2, 3, 4, 5, 6, 8, 9, 10, 11, 12}));
}

TEST_F(TimerRuleTest, OneShotWaitOfATenthEndsOnTheSixthFrame) {
  long long at = 0;
  auto node = addNode();
  node->runAction(Sequence::create(DelayTime::create(0.1), CallFunc::create([&] { at = director().frameCount(); })));
  step(5);
  EXPECT_EQ(at, 0);
  step(1);
  EXPECT_EQ(at, 6);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(TimerRuleTest, LongWaitsStayExact) {
  // 9.3 s and 1.5 s from a repeating 0.5 s timer: integer frame counts, no drift.
  long long once = 0;
  auto node = addNode();
  node->runAction(Sequence::create(DelayTime::create(9.3), CallFunc::create([&] { once = director().frameCount(); })));
  std::vector<long long> ticks;
  node->runAction(RepeatForever::create(
      Sequence::create(DelayTime::create(0.5), CallFunc::create([&] { ticks.push_back(director().frameCount()); }))));
  step(600);
  EXPECT_EQ(once, 558);
  ASSERT_EQ(ticks.size(), 20u);
  EXPECT_EQ(ticks[2], 90);
  EXPECT_EQ(ticks.back(), 600);
}

TEST_F(TimerRuleTest, GlobalTimerFollowsTheSameRuleAndPause) {
  int fast = 0, half = 0;
  int fastId = director().scheduler().scheduleGlobal([&](float) { ++fast; }, 0.0001);
  director().scheduler().scheduleGlobal([&](float) { ++half; }, 0.5);
  step(30);
  EXPECT_EQ(fast, 30);
  EXPECT_EQ(half, 1);
  director().pause();
  step(60);
  EXPECT_EQ(fast, 30);
  EXPECT_EQ(half, 1);
  director().resume();
  director().scheduler().unscheduleGlobal(fastId);
  director().scheduler().unscheduleGlobal(fastId);  // twice: ignored
  director().scheduler().unscheduleGlobal(12345);   // unknown: ignored
  step(30);
  EXPECT_EQ(fast, 30);
  EXPECT_EQ(half, 2);
}

TEST_F(TimerRuleTest, GlobalTimerMayCancelItselfWhileFiring) {
  int calls = 0;
  int id = 0;
  id = director().scheduler().scheduleGlobal([&](float) {
    ++calls;
    director().scheduler().unscheduleGlobal(id);
  }, 0);
  step(3);
  EXPECT_EQ(calls, 1);
}

}  // namespace
