/*
 * Checks the class names and log line of the kxcore base class, then the node timers
 * scheduleForever and scheduleOnce. Timers are driven by stepping whole frames of the Director, so
 * the results are exact frame counts and do not depend on real time. A timer belongs to the node
 * it was scheduled on and ends with it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Director.h"
#include "game/kxcore/SceneFixture.h"
#include "kxcore/kxclass.h"
#include "kxcore/manager/UIBase.h"
#include "kxcore/tools/Timers.h"

namespace {

using kxtest::SceneFixture;

class NamedWindow : public kx::UIBase {
 public:
  NamedWindow() : UIBase("NamedWindow") {}

 protected:
  void onCreate() override {}
};

// Made directly on the window base without a name of its own.
class PlainWindow : public kx::UIBase {
 protected:
  void onCreate() override {}
};

class KxClassTest : public SceneFixture {};

TEST_F(KxClassTest, ClassNamesAndTheSayLine) {
  EXPECT_EQ(kx::UIBase::create<NamedWindow>()->getClassName(), "NamedWindow");
  EXPECT_EQ(kx::UIBase::create<PlainWindow>()->getClassName(), "UIBase");

  kx::kxclass helper("Helper");
  // Creating windows may have logged lines of its own, and the next check expects exactly one.
  log_->clear();
  helper.say("ready", 3, 1.5, true);
  ASSERT_EQ(log_->lines().size(), 1u);
  EXPECT_EQ(log_->lines()[0], "Helper say:\tready\t3\t1.5\ttrue");
}

class TimersTest : public SceneFixture {};

TEST_F(TimersTest, ForeverFiresEveryIntervalAndStopsWithItsNode) {
  auto node = engine::Node::create();
  scene_->addChild(node);
  std::vector<long long> fires;
  auto& director = engine::Director::instance();
  // Frames are counted from the moment of scheduling, as the Director's own count need not be zero
  // here.
  long long start = director.frameCount();
  kx::scheduleForever(node.get(), [&] { fires.push_back(director.frameCount() - start); }, 0.5);

  advance(1.6);
  // Frames of 1/60 s: 0.5, 1.0 and 1.5 s.
  EXPECT_EQ(fires, (std::vector<long long>{30, 60, 90}));

  // The node is still held by the test, so it is leaving the scene that stops the timer, not its
  // destruction.
  node->removeFromParent();
  advance(2.0);
  EXPECT_EQ(fires.size(), 3u);
}

TEST_F(TimersTest, OnceCallsWithItsNodeAndCanBeCancelled) {
  auto node = engine::Node::create();
  scene_->addChild(node);
  engine::Node* got = nullptr;
  int cancelledFires = 0;
  kx::scheduleOnce(node.get(), [&](engine::Node* n) { got = n; }, 0.25);
  auto handle = kx::scheduleOnce(node.get(), [&] { ++cancelledFires; }, 0.25);
  // Both timers have the same node and delay, so this also shows that a handle stops only its own
  // timer.
  node->stopAction(handle);

  // 0.25 seconds are 15 frames. This stops at 12, and the next step reaches 18.
  advance(0.2);
  EXPECT_EQ(got, nullptr);
  advance(0.1);
  EXPECT_EQ(got, node.get());
  EXPECT_EQ(cancelledFires, 0);
  // Without a node there is nothing to run the timer, and the call returns null.
  EXPECT_EQ(kx::scheduleOnce(nullptr, [] {}, 1), nullptr);
}

TEST_F(TimersTest, NothingAdvancesWhilePaused) {
  auto node = engine::Node::create();
  scene_->addChild(node);
  int fires = 0;
  kx::scheduleForever(node.get(), [&] { ++fires; }, 0.5);
  engine::Director::instance().pause();
  advance(2);
  EXPECT_EQ(fires, 0);
  engine::Director::instance().resume();
  // Exactly one interval: the two seconds stepped while paused would otherwise have added four
  // calls.
  advance(0.5);
  EXPECT_EQ(fires, 1);
}

}  // namespace
