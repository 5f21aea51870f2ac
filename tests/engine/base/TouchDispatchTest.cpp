// Touch order, claims, swallowing, listeners removed or added during a dispatch, the counted
// touch switch, and key and text events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/KeyListener.h"
#include "engine/base/SceneFixture.h"
#include "engine/base/TouchListener.h"

using namespace engine;

namespace {

// Listeners write their name and a phase letter (B, M, E or C) into one shared log, so a single
// string comparison checks who was called, in which phase and in what order.
class TouchDispatchTest : public enginetest::SceneFixture {
 protected:
  // `claim` is what onBegan returns, and it decides whether the listener gets the later phases.
  // The name and the flag are captured by value because the callbacks outlive this call.
  std::shared_ptr<TouchListener> listen(Node& node, const std::string& name, bool claim, bool swallow = false) {
    auto l = TouchListener::create();
    l->setSwallowTouches(swallow);
    l->onBegan = [this, name, claim](const Touch&) {
      log += name + "B ";
      return claim;
    };
    l->onMoved = [this, name](const Touch&) { log += name + "M "; };
    l->onEnded = [this, name](const Touch&) { log += name + "E "; };
    l->onCancelled = [this, name](const Touch&) { log += name + "C "; };
    return node.addTouchListener(l);
  }
  // Sends a whole touch straight to the dispatcher, with no frame step in between, so the log is
  // complete on return.
  void tap(Vec2 at = {10, 10}) {
    auto& d = director().touchDispatcher();
    d.dispatchTouch(TouchPhase::Began, at);
    d.dispatchTouch(TouchPhase::Moved, at + Vec2(3, 0));
    d.dispatchTouch(TouchPhase::Ended, at + Vec2(3, 0));
  }
  std::string log;
};

TEST_F(TouchDispatchTest, TopmostFirstInReverseDrawOrder) {
  auto parent = addNode(0);
  auto below = Node::create(), above = Node::create(), first = Node::create(), second = Node::create();
  parent->addChild(below, -1);
  parent->addChild(first, 2);
  parent->addChild(second, 2);  // same z, later: above `first`
  parent->addChild(above, 1);
  auto top = addNode(5);
  listen(*parent, "p", false);
  listen(*below, "n", false);
  listen(*above, "a", false);
  listen(*first, "f", false);
  listen(*second, "s", false);
  listen(*top, "t", false);
  listen(*scene, "S", false);
  tap();
  // A child with negative z draws below its parent and the others above it, so the draw order is S
  // n p a f s t and touches run through it backwards. Nobody claims, so there are no later phases.
  EXPECT_EQ(log, "tB sB fB aB pB nB SB ");
}

TEST_F(TouchDispatchTest, ClaimsGetLaterPhasesAndSwallowingStopsLowerListeners) {
  auto low = addNode(0), mid = addNode(1), high = addNode(2);
  listen(*low, "l", true);
  listen(*mid, "m", true, /*swallow=*/true);
  listen(*high, "h", true, /*swallow=*/false);
  tap();
  // h claims without swallowing, so m is asked too. m claims and swallows, so l never hears of the
  // touch, and both claimants get the later phases.
  EXPECT_EQ(log, "hB mB hM mM hE mE ");
  log.clear();
  // A swallowing listener that declines lets the touch go on.
  mid->removeAllTouchListeners();
  listen(*mid, "m", false, true);
  tap();
  EXPECT_EQ(log, "hB mB lB hM lM hE lE ");
}

TEST_F(TouchDispatchTest, InvisibleNodesStillGetTouchesAndDisabledListenersDoNot) {
  auto node = addNode();
  node->setVisible(false);
  listen(*node, "x", true);
  auto off = addNode(1);
  // This node lies above the other, so its listener would be the first in the log if it were
  // enabled.
  listen(*off, "o", true)->setEnabled(false);
  tap();
  EXPECT_EQ(log, "xB xM xE ");
}

TEST_F(TouchDispatchTest, ListenerRemovedDuringADispatchIsSkippedAndOneAddedDoesNotSeeIt) {
  auto target = addNode(0), guide = addNode(10);
  listen(*target, "t", true, true);
  auto late = addNode(20);
  auto g = TouchListener::create();
  g->onBegan = [&](const Touch&) {
    log += "gB ";
    // `late` is higher than everything else and swallows. If it joined the running dispatch, the
    // target would lose this touch; it takes over from the next tap on.
    listen(*late, "late", true, true);  // added during the dispatch
    guide->removeFromParent();          // the guide removes itself and passes the touch on
    return false;
  };
  guide->addTouchListener(g);
  tap();
  EXPECT_EQ(log, "gB tB tM tE ");
  log.clear();
  tap();
  EXPECT_EQ(log, "lateB lateM lateE ");
}

TEST_F(TouchDispatchTest, RemovedLowerListenerIsSkippedAtOnce) {
  auto low = addNode(0), high = addNode(1);
  auto lowListener = listen(*low, "l", true);
  auto h = TouchListener::create();
  h->onBegan = [&](const Touch&) {
    log += "hB ";
    // The lower listener was attached when the touch began but goes before its turn, so being
    // attached has to be judged right before each call. The tap's later phases then reach a
    // listener that sets nothing but onBegan.
    low->removeTouchListener(lowListener);
    return true;
  };
  high->addTouchListener(h);
  tap();
  EXPECT_EQ(log, "hB ");
}

TEST_F(TouchDispatchTest, ClaimantRemovedDuringALaterPhaseGetsNoMore) {
  auto a = addNode(1), b = addNode(0);
  auto la = TouchListener::create();
  la->onBegan = [](const Touch&) { return true; };
  la->onMoved = [&](const Touch&) {
    log += "aM ";
    // Both have claimed the touch. a is higher and moves first, so b must miss this very move as
    // well as the end.
    b->removeFromParent();
  };
  a->addTouchListener(la);
  listen(*b, "b", true);
  tap();
  EXPECT_EQ(log, "bB aM ");
}

TEST_F(TouchDispatchTest, CountedSwitchDropsTouchesUntilEveryLockIsGiven) {
  auto node = addNode();
  listen(*node, "n", true);
  auto& d = director().touchDispatcher();
  d.setEnabled(false);
  d.lockTouches();
  tap();
  // The disable and the lock each hold the switch, so enabling gives back one of two and the next
  // tap is still dropped.
  d.setEnabled(true);
  tap();
  EXPECT_EQ(log, "");
  d.unlockTouches();
  d.unlockTouches();  // extra unlocks do not go below zero
  EXPECT_TRUE(d.isEnabled());
  tap();
  EXPECT_EQ(log, "nB nM nE ");
}

TEST_F(TouchDispatchTest, ANewTouchCancelsTheOpenOneAndLocationsAreTracked) {
  auto node = addNode();
  std::vector<Vec2> deltas;
  auto l = listen(*node, "n", true);
  // This replaces the logging callback, so the moves leave no "nM" in the log.
  l->onMoved = [&](const Touch& t) {
    deltas.push_back(t.getDelta());
    EXPECT_EQ(t.getStartLocation(), Vec2(10, 10));
  };
  auto& d = director().touchDispatcher();
  d.dispatchTouch(TouchPhase::Began, {10, 10});
  d.dispatchTouch(TouchPhase::Moved, {15, 10});
  d.dispatchTouch(TouchPhase::Moved, {15, 4});
  // The first touch never ended, so its claimant gets a cancel before the new touch begins: "nB nC
  // nB". The deltas are per step: (10, 10) to (15, 10) is (5, 0), then to (15, 4) is (0, -6).
  d.dispatchTouch(TouchPhase::Began, {50, 50});
  EXPECT_EQ(deltas, (std::vector<Vec2>{{5, 0}, {0, -6}}));
  EXPECT_EQ(log, "nB nC nB ");
  d.dispatchTouch(TouchPhase::Cancelled, {50, 50});
  EXPECT_FALSE(d.isTouchActive());
}

TEST_F(TouchDispatchTest, TouchCallbackMayRemoveItsNodeParentOrScene) {
  for (int victim = 0; victim < 3; ++victim) {
    SCOPED_TRACE(victim);
    auto parent = addNode();
    auto child = Node::create();
    parent->addChild(child);
    std::weak_ptr<Node> weakChild = child;
    auto l = TouchListener::create();
    // The node is captured as a raw pointer. A shared one inside its own listener would keep the
    // child alive and spoil the expiry check below.
    l->onBegan = [&, victim, raw = child.get()](const Touch&) {
      if (victim == 0) raw->removeFromParent();
      if (victim == 1) raw->getParent()->removeFromParent();
      if (victim == 2) {
        director().replaceScene(Scene::create());
        scene.reset();
      }
      // The node has already been taken out here, yet it must stay alive until its callback has
      // returned.
      raw->setName("still alive");
      return true;
    };
    child->addTouchListener(l);
    // With the local owners dropped, the tree is what keeps the nodes. The frame step below then
    // releases what was removed.
    child.reset();
    parent.reset();
    tap();
    step(1);
    EXPECT_TRUE(weakChild.expired());
    // The scene case leaves the fixture without a scene, so it takes over the one now running.
    if (!scene) scene = director().getRunningScene();
  }
}

TEST_F(TouchDispatchTest, KeysAndTextReachListenersOfHiddenNodesEvenWhenTouchesAreLocked) {
  auto node = addNode();
  node->setVisible(false);
  std::vector<std::string> got;
  auto k = KeyListener::create();
  k->onKeyPressed = [&](KeyCode key) { got.push_back(key == KeyCode::Backspace ? "backspace" : "other"); };
  k->onKeyReleased = [&](KeyCode) { got.push_back("released"); };
  k->onTextInput = [&](const std::string& text) { got.push_back(text); };
  node->addKeyListener(k);
  auto& d = director().touchDispatcher();
  d.lockTouches();
  // handleKey and handleTextInput hold their events until the next frame and then deliver them in
  // order, while dispatchKey further down delivers at once.
  d.handleKey(KeyCode::Backspace, true);
  d.handleKey(KeyCode::Backspace, false);
  d.handleTextInput("名字");
  EXPECT_TRUE(got.empty());
  step(1);
  EXPECT_EQ(got, (std::vector<std::string>{"backspace", "released", "名字"}));
  node->removeFromParent();
  EXPECT_FALSE(k->isAttached());
  d.dispatchKey(KeyCode::Backspace, true);
  // The listener went with its node, so the count stays at the three events from before.
  EXPECT_EQ(got.size(), 3u);
}

}  // namespace
