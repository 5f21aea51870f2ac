// Handles, starting on entry, pause, and nodes that remove themselves, their parent or the
// scene from inside an action or a timer (run under the sanitizers).
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/actions/Actions.h"
#include "engine/base/SceneFixture.h"
#include "engine/io/Log.h"

using namespace engine;

namespace {

class ActionLifetimeTest : public enginetest::SceneFixture {};

// The callback receives its node as an argument, so a test need not capture a shared pointer to
// it. The node owns the action, and such a capture would keep the node alive for good. An interval
// of 0 fires once a frame.
ActionPtr timer(double seconds, std::function<void(Node*)> fn) {
  return RepeatForever::create(Sequence::create(DelayTime::create(seconds), CallFunc::create(std::move(fn))));
}

// A handle may outlive both its run and its node. DelayTime of 0.05 s is over after 3 frames, and
// stopping it then must leave the node's other action in place.
TEST_F(ActionLifetimeTest, StoppingAFinishedOrOrphanedHandleDoesNothing) {
  auto node = addNode();
  ActionPtr done = node->runAction(DelayTime::create(0.05));
  ActionPtr other = node->runAction(DelayTime::create(1));
  step(3);
  EXPECT_FALSE(done->isRunning());
  node->stopAction(done);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

  auto stranger = addNode();
  stranger->stopAction(other);  // not its action
  EXPECT_TRUE(other->isRunning());

  std::weak_ptr<Node> gone = node;
  // The test drops its own reference as well as the scene's, so the node can really go. The handle
  // kept in other must then report that it no longer runs, and stopping it must not reach for the
  // dead node.
  node->removeFromParent();
  node.reset();
  step(1);
  ASSERT_TRUE(gone.expired());
  EXPECT_FALSE(other->isRunning());
  stranger->stopAction(other);
  stranger->stopAction(nullptr);
}

TEST_F(ActionLifetimeTest, TagsCountsAndStopAll) {
  auto node = addNode();
  auto a = DelayTime::create(1);
  a->setTag(7);
  node->runAction(a);
  node->runAction(MoveBy::create(1, {1, 0}));
  EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
  // The lookup returns the very action that was passed in, not a copy, which is also why the
  // caller's pointer can be run a second time below.
  EXPECT_EQ(node->getActionByTag(7), a);
  node->stopActionByTag(7);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(node->getActionByTag(7), nullptr);
  node->stopAllActions();
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  // A stopped action may be run again from its start.
  node->runAction(a);
  step(60);
  EXPECT_FALSE(a->isRunning());
}

// Counts how its run ended: stopped after its first step, or discarded before it.
class EndProbe : public DelayTime {
 public:
  explicit EndProbe(double seconds) : DelayTime(seconds) {}
  int stops = 0;
  int discards = 0;

 protected:
  // A run reports just one of the two endings. Which one depends on whether it ever stepped, so
  // the pair of counters shows both a missed and a doubled notice.
  void onStop() override { ++stops; }
  void onDiscard() override { ++discards; }
};

// There are two ways for the node to go. Plain removal cleans up and ends the actions at once.
// Removal with false leaves them on the node, so they end only when the last reference is dropped.
// The probe is held by the test so that its counters can be read after the node is gone.
TEST_F(ActionLifetimeTest, AnActionEndsWithItsNodeHoweverEarlyTheNodeGoes) {
  enum class Ending { CleanedUpBeforeItsFirstStep, CleanedUpAfterIt, DestroyedBeforeItsFirstStep, DestroyedAfterIt };
  for (Ending ending : {Ending::CleanedUpBeforeItsFirstStep, Ending::CleanedUpAfterIt,
                        Ending::DestroyedBeforeItsFirstStep, Ending::DestroyedAfterIt}) {
    SCOPED_TRACE(static_cast<int>(ending));
    auto probe = std::make_shared<EndProbe>(1);
    auto node = addNode();
    node->runAction(probe);
    // An action that has had its first step must be stopped; one that has not must be discarded.
    const bool stepped = ending == Ending::CleanedUpAfterIt || ending == Ending::DestroyedAfterIt;
    if (stepped) step(1);
    if (ending == Ending::CleanedUpBeforeItsFirstStep || ending == Ending::CleanedUpAfterIt) {
      node->removeFromParent();
    } else {
      node->removeFromParent(false);
    }
    node.reset();
    step(1);
    EXPECT_EQ(probe->stops, stepped ? 1 : 0);
    EXPECT_EQ(probe->discards, stepped ? 0 : 1);
    EXPECT_FALSE(probe->isRunning());
  }
}

// Having a parent is not enough: until the holder is in the scene no time is counted. The 20
// frames outside would have covered the 0.1 s three times over, yet the call still comes on the
// sixth frame after entry.
TEST_F(ActionLifetimeTest, ActionsOnANodeOutsideTheSceneStartWhenItEnters) {
  auto node = Node::create();
  int calls = 0;
  node->runAction(Sequence::create(DelayTime::create(0.1), CallFunc::create([&] { ++calls; })));
  auto holder = Node::create();
  holder->addChild(node);
  step(20);
  EXPECT_EQ(calls, 0);
  scene->addChild(holder);
  step(5);
  EXPECT_EQ(calls, 0);
  step(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(ActionLifetimeTest, PauseFreezesActionsTimersAndUpdatesButNotHiddenNodes) {
  auto node = addNode();
  node->setVisible(false);  // hidden nodes keep running
  int ticks = 0, updates = 0;
  node->runAction(timer(0.1, [&](Node*) { ++ticks; }));
  node->scheduleUpdate([&](float) { ++updates; });
  node->runAction(MoveBy::create(1, {60, 0}));
  // Half a second gives fires on frames 6, 12, 18, 24 and 30, one update a frame, and half of the
  // 60 units of movement.
  step(30);
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(updates, 30);
  director().pause();
  step(30);
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(updates, 30);
  EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
  director().resume();
  // The paused half second is not caught up: the counts go on from where they stood, so 60
  // unpaused frames give 10 ticks and the full 60 units.
  step(30);
  EXPECT_EQ(ticks, 10);
  EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
}

TEST_F(ActionLifetimeTest, ActionRunInsideACallRunsOnItsOwnFromTheNextFrame) {
  auto node = addNode();
  long long innerAt = 0;
  node->runAction(Sequence::create(DelayTime::create(0.05), CallFunc::create([&](Node* n) {
    // This stops the very sequence that is making the call, so the action added next must not be
    // swept away with it. The call comes on frame 3 and the new 0.05 s starts with frame 4, which
    // gives frame 6; counting frame 3 as well would give 5.
    n->stopAllActions();
    n->runAction(Sequence::create(DelayTime::create(0.05), CallFunc::create([&] { innerAt = director().frameCount(); })));
  })));
  step(10);
  EXPECT_EQ(innerAt, 6);
}

// A throwing call counts as done, so the sequence moves on to its next child. The timer on the
// same node still ticks on each of the 3 frames although the update throws.
TEST_F(ActionLifetimeTest, CallbacksThatThrowAreLoggedAndTheFrameGoesOn) {
  LogCapture log;
  auto node = addNode();
  int after = 0, ticks = 0;
  node->runAction(Sequence::create(CallFunc::create([] { throw std::runtime_error("boom"); }),
                                   CallFunc::create([&] { ++after; })));
  node->runAction(timer(0, [&](Node*) { ++ticks; }));
  node->scheduleUpdate([](float) { throw std::runtime_error("update boom"); });
  step(3);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(log.hasError("boom"));
  EXPECT_TRUE(log.hasError("update boom"));
}

// Removal of the node itself, its parent or the whole scene from a callback.
enum class Victim { Self, Parent, Scene };

class RemovalFromCallbacks : public enginetest::SceneFixture, public ::testing::WithParamInterface<Victim> {
 protected:
  // For the scene case the fixture's own reference has to be dropped too, or the old scene and its
  // nodes would stay alive and nothing would be tested.
  void removeFrom(Node* node) {
    switch (GetParam()) {
      case Victim::Self: node->removeFromParent(); break;
      case Victim::Parent: node->getParent()->removeFromParent(); break;
      case Victim::Scene:
        director().replaceScene(Scene::create("next"));
        scene.reset();  // the director held the last other reference
        break;
    }
  }
  // A parent in the scene with the child under test; returns the child.
  std::shared_ptr<Node> makeChild() {
    // Only weak references are kept in the fixture. A test has to let go of the returned pointer
    // before it steps, hence the inner blocks in the tests below.
    auto parent = addNode();
    auto child = Node::create();
    parent->addChild(child);
    weakParent = parent;
    weakChild = child;
    return child;
  }
  // The extra frame gives the engine time to release what it held during the callback. When the
  // child removes only itself, the parent stays in the scene and is not expected to expire.
  void expectGone() {
    step(1);
    EXPECT_TRUE(weakChild.expired());
    EXPECT_TRUE(weakParent.expired() || GetParam() == Victim::Self);
  }
  std::weak_ptr<Node> weakParent, weakChild;
};

TEST_P(RemovalFromCallbacks, InsideASequenceTheRestDoesNotRun) {
  int after = 0;
  {
    auto child = makeChild();
    child->runAction(Sequence::create(DelayTime::create(0.05), CallFunc::create([this](Node* n) {
      removeFrom(n);
      n->setPosition(1, 2);  // still alive until the callback returns
    }), CallFunc::create([&] { ++after; })));
    auto sibling = Node::create();
    child->getParent()->addChild(sibling);
    // This gives the parent a second child with a running action, so removing the parent or the
    // scene takes away a node that the current frame may not have reached yet.
    sibling->runAction(DelayTime::create(10));
  }
  step(3);
  expectGone();
  step(5);
  EXPECT_EQ(after, 0);
}

TEST_P(RemovalFromCallbacks, InsideARepeatingTimer) {
  int calls = 0;
  {
    auto child = makeChild();
    // The interval is shorter than a frame, so the timer fires in the first step. Its repeat must
    // then end with the node, which the single call confirms.
    child->runAction(timer(0.01, [&](Node* n) {
      ++calls;
      removeFrom(n);
    }));
    child->runAction(RemoveSelf::create());  // a second removal later in the same frame
  }
  step(1);
  expectGone();
  step(3);
  EXPECT_EQ(calls, 1);
}

TEST_P(RemovalFromCallbacks, InsideAFrameUpdate) {
  int calls = 0;
  {
    auto child = makeChild();
    // The raw pointer is deliberate: the node holds this function, so a shared pointer in it would
    // form a cycle and the node would never expire. The pointer is used after the removal, so the
    // node has to live until the update returns.
    child->scheduleUpdate([&, raw = child.get()](float) {
      ++calls;
      removeFrom(raw);
      raw->setVisible(false);
    });
  }
  step(1);
  expectGone();
  step(2);
  EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Victims, RemovalFromCallbacks, ::testing::Values(Victim::Self, Victim::Parent, Victim::Scene));

}  // namespace
