// Scene switches with and without a fade, the frame's order of work, pause, clock and random.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/SceneFixture.h"
#include "engine/base/TouchListener.h"
#include "engine/io/Log.h"

using namespace engine;

namespace {

class DirectorTest : public enginetest::SceneFixture {};

TEST_F(DirectorTest, ReplaceWithoutFadeCleansUpTheOldSceneAtOnce) {
  auto child = addNode();
  // An endless action cannot finish by itself, so a count of 0 below proves that the cleanup
  // stopped it.
  child->runAction(RepeatForever::create(RotateBy::create(1, 360)));
  auto next = Scene::create("next");
  // No frame is stepped before the checks: without a fade the switch is complete when the call
  // returns.
  director().replaceScene(next);
  EXPECT_EQ(director().getRunningScene(), next);
  EXPECT_FALSE(scene->isRunning());
  EXPECT_TRUE(child->isCleanedUp());
  EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
  EXPECT_TRUE(next->isRunning());
  EXPECT_EQ(next->getName(), "next");
}

TEST_F(DirectorTest, DuringAFadeTheIncomingSceneRunsAndTheOutgoingEndsWithIt) {
  auto old = addNode();
  int oldTicks = 0;
  // The zero delay and the callback finish within one frame, so oldTicks counts the frames in
  // which the old scene's actions ran.
  old->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0), CallFunc::create([&] { ++oldTicks; }))));
  std::weak_ptr<Scene> outgoing = scene;
  auto next = Scene::create("next");
  bool enteredAtOnce = false;
  // By the time the enter callback runs, the director must already report the new scene as the
  // running one.
  next->setOnEnterCallback([&] { enteredAtOnce = director().getRunningScene() == next; });
  director().replaceScene(next, 0.1, Color3B::white());
  // Drops the fixture's own reference. From here the fade keeps the old scene alive, and expired()
  // can show when the director lets go of it.
  scene.reset();

  EXPECT_TRUE(enteredAtOnce);
  EXPECT_EQ(director().getRunningScene(), next);
  ASSERT_TRUE(director().isFading());
  EXPECT_EQ(director().fadeState().color, Color3B::white());
  EXPECT_EQ(director().fadeState().sceneToDraw(), outgoing.lock());
  EXPECT_EQ(director().fadeState().overlayOpacity(), 0);
  // The fade of 0.1 s takes 6 frames. At frame 3 the overlay is fully opaque, and the drawn scene
  // changes behind it.
  step(3);
  EXPECT_EQ(director().fadeState().overlayOpacity(), 255);
  EXPECT_EQ(director().fadeState().sceneToDraw(), next);
  EXPECT_TRUE(director().isSceneActive(outgoing.lock().get()));
  EXPECT_EQ(oldTicks, 3);  // the outgoing scene's actions go on
  // Frame 5 of 6: the fade must not end early.
  step(2);
  EXPECT_TRUE(director().isFading());
  step(1);
  EXPECT_FALSE(director().isFading());
  EXPECT_EQ(oldTicks, 6);
  EXPECT_TRUE(outgoing.expired());
  EXPECT_EQ(director().getRunningScene(), next);
}

TEST_F(DirectorTest, AFadeStartedDuringAFadeEndsTheFirstOutgoingScene) {
  std::weak_ptr<Scene> first = scene;
  auto second = Scene::create(), third = Scene::create();
  director().replaceScene(second, 0.5);
  scene.reset();
  step(2);
  // Only 2 of the first fade's 30 frames have passed. The new fade cuts it short, so the first
  // scene is released and the second becomes the outgoing one.
  director().replaceScene(third, 0.5);
  step(1);
  EXPECT_TRUE(first.expired());
  EXPECT_EQ(director().fadeState().outgoing, second);
  step(30);
  EXPECT_FALSE(second->isRunning());
  EXPECT_TRUE(third->isRunning());
}

TEST_F(DirectorTest, TouchBeganDuringAFadeIsDropped) {
  auto next = Scene::create();
  int began = 0;
  auto l = TouchListener::create();
  // The comma expression counts the touch and then returns true to claim it.
  l->onBegan = [&](const Touch&) { return ++began, true; };
  next->addTouchListener(l);
  director().replaceScene(next, 0.1);
  // dispatchTouch delivers at once, whereas handleTouch queues until the next frame. A count of 0
  // therefore means the touch was dropped, not delayed.
  director().touchDispatcher().dispatchTouch(TouchPhase::Began, {1, 1});
  EXPECT_EQ(began, 0);
  // 6 frames are the whole 0.1 s, so the same touch now gets through.
  step(6);
  director().touchDispatcher().dispatchTouch(TouchPhase::Began, {1, 1});
  EXPECT_EQ(began, 1);
}

TEST_F(DirectorTest, FrameWorkRunsInItsFixedOrder) {
  std::vector<std::string> log;
  auto node = addNode();
  auto l = TouchListener::create();
  l->onBegan = [&](const Touch&) { return log.push_back("input"), false; };
  node->addTouchListener(l);
  // The callbacks are registered in a different order from the expected one, animation before
  // network and update before timer, so registration order alone could not pass this test.
  director().addFrameHook(FramePhase::Animation, [&](float) { log.push_back("animation"); });
  director().addFrameHook(FramePhase::Network, [&](float) { log.push_back("network"); });
  node->scheduleUpdate([&](float) { log.push_back("update"); });
  // An interval of 0 makes the timer due in every frame, so it fires in the single step below.
  director().scheduler().scheduleGlobal([&](float) { log.push_back("timer"); }, 0);
  node->runAction(CallFunc::create([&] { log.push_back("action"); }));
  director().touchDispatcher().handleTouch(TouchPhase::Began, {5, 5});
  EXPECT_TRUE(log.empty());  // queued until the frame
  step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"input", "network", "action", "timer", "update", "animation"}));
}

TEST_F(DirectorTest, PauseKeepsInputAndNetworkHooksGoing) {
  int network = 0, animation = 0, touches = 0;
  int hook = director().addFrameHook(FramePhase::Network, [&](float) { ++network; });
  director().addFrameHook(FramePhase::Animation, [&](float) { ++animation; });
  auto l = TouchListener::create();
  l->onBegan = [&](const Touch&) { return ++touches, false; };
  scene->addTouchListener(l);
  director().pause();
  // Queued while paused; the paused frames still have to empty the input queue.
  director().touchDispatcher().handleTouch(TouchPhase::Began, {5, 5});
  step(2);
  EXPECT_TRUE(director().isPaused());
  EXPECT_EQ(network, 2);
  EXPECT_EQ(animation, 0);
  EXPECT_EQ(touches, 1);
  director().resume();
  // With the hook gone, network stays at 2 although the next frame runs normally, while animation
  // gets its first call.
  director().removeFrameHook(hook);
  step(1);
  EXPECT_EQ(network, 2);
  EXPECT_EQ(animation, 1);
}

TEST_F(DirectorTest, HookMayRemoveItselfAndErrorsAreLogged) {
  LogCapture log;
  int calls = 0, id = 0;
  // id is captured by reference because it receives its value only after addFrameHook returns,
  // which is still before the first frame calls the hook.
  id = director().addFrameHook(FramePhase::Network, [&](float) {
    ++calls;
    director().removeFrameHook(id);
    // Thrown after the removal: the exception must neither escape from step() nor bring the hook
    // back, so calls stays at 1 over three frames.
    throw std::runtime_error("hook failed");
  });
  step(3);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.hasError("hook failed"));
}

TEST_F(DirectorTest, ClockRandomEndAndDesignSize) {
  long long t = 1000;
  // The clock reads t on each call, so changing t moves the time without waiting.
  director().setClock([&] { return t; });
  EXPECT_EQ(director().now(), 1000);
  t = 1600;
  EXPECT_EQ(director().now(), 1600);
  // A null clock brings the built-in one back.
  director().setClock(nullptr);
  EXPECT_GT(director().now(), 1600000000LL);

  director().seed(42);
  std::vector<int> a;
  for (int i = 0; i < 5; ++i) a.push_back(director().randomInt(1, 100));
  director().seed(42);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(director().randomInt(1, 100), a[i]);
  for (int i = 0; i < 200; ++i) {
    // The bounds are reversed on purpose; the draws must still fall between 100 and 200.
    int v = director().randomInt(200, 100);
    EXPECT_GE(v, 100);
    EXPECT_LE(v, 200);
  }

  EXPECT_FALSE(director().isEnding());
  director().end();
  EXPECT_TRUE(director().isEnding());
  // The size getters still answer after end(), and the centre is half of 960 x 640.
  EXPECT_EQ(director().getVisibleSize(), Size(960, 640));
  EXPECT_EQ(director().getVisibleOrigin(), Vec2(0, 0));
  EXPECT_EQ(director().getCenter(), Vec2(480, 320));
}

}  // namespace
