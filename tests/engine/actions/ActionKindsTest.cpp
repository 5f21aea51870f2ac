// End values and timing of each action kind, and time carried through sequences and repeats.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/SceneFixture.h"
#include "engine/io/Log.h"

using namespace engine;

namespace {

class ActionKindsTest : public enginetest::SceneFixture {};

// Starts at 10 rather than 0, so a test can tell an action that begins at the current value from
// one that begins at nothing. Being both a Node and a ProgressTarget lets it sit in the scene and
// still be driven by percentage.
class Gauge : public Node, public ProgressTarget {
 public:
  void setPercentage(float p) override { percent = p; }
  float getPercentage() const override { return percent; }
  float percent = 10;
};

// Each 0.1 s action must still run after frame 5 and be done on frame 6 with its end state.
TEST_F(ActionKindsTest, EndValuesAfterSixFramesOfATenth) {
  // The action comes from a factory so that it is built only when its case runs. The name feeds
  // the trace that tells which row failed.
  struct Case {
    std::string name;
    std::function<void(Node&)> prepare;
    std::function<ActionPtr()> make;
    std::function<void(const Node&)> check;
  };
  auto none = [](Node&) {};
  // The "To" kinds end on the given value and the "By" kinds add to what prepare set: BezierTo
  // from (10, 10) ends at x 200, BezierBy at 10 + 200 = 210. ScaleBy multiplies, so (2, -1) by
  // (1.5, 2) gives (3, -2). RotateTo from 350 to 10 goes 20 degrees forward and rests at 370, not
  // at 10. TintBy stops at the channel limit: 100 - 120 gives 0. Spawn lasts as long as its longer
  // child, and four repeats of 0.025 s make up the same 0.1 s.
  const std::vector<Case> cases = {
      {"MoveTo", none, [] { return MoveTo::create(0.1, {100, 50}); },
       [](const Node& n) { EXPECT_NEAR(n.getPositionX(), 100, 1e-3); EXPECT_NEAR(n.getPositionY(), 50, 1e-3); }},
      {"MoveBy", [](Node& n) { n.setPosition(5, 5); }, [] { return MoveBy::create(0.1, {10, -20}); },
       [](const Node& n) { EXPECT_NEAR(n.getPositionX(), 15, 1e-3); EXPECT_NEAR(n.getPositionY(), -15, 1e-3); }},
      {"BezierTo", [](Node& n) { n.setPosition(10, 10); },
       [] { return BezierTo::create(0.1, {{0, 100}, {100, 100}, {200, 0}}); },
       [](const Node& n) { EXPECT_NEAR(n.getPositionX(), 200, 1e-3); EXPECT_NEAR(n.getPositionY(), 0, 1e-3); }},
      {"BezierBy", [](Node& n) { n.setPosition(10, 10); },
       [] { return BezierBy::create(0.1, {{0, 100}, {100, 100}, {200, 0}}); },
       [](const Node& n) { EXPECT_NEAR(n.getPositionX(), 210, 1e-3); EXPECT_NEAR(n.getPositionY(), 10, 1e-3); }},
      {"CatmullRomTo", [](Node& n) { n.setPosition(0, 0); },
       [] { return CatmullRomTo::create(0.1, {{0, 0}, {150, 80}, {-50, 20}}); },
       [](const Node& n) { EXPECT_NEAR(n.getPositionX(), -50, 1e-3); EXPECT_NEAR(n.getPositionY(), 20, 1e-3); }},
      {"CatmullRomBy", [](Node& n) { n.setPosition(100, 100); },
       [] { return CatmullRomBy::create(0.1, {{0, 0}, {50, 50}, {100, 0}}); },
       [](const Node& n) { EXPECT_NEAR(n.getPositionX(), 200, 1e-3); EXPECT_NEAR(n.getPositionY(), 100, 1e-3); }},
      {"ScaleTo", none, [] { return ScaleTo::create(0.1, 1.5f); },
       [](const Node& n) { EXPECT_FLOAT_EQ(n.getScaleX(), 1.5f); EXPECT_FLOAT_EQ(n.getScaleY(), 1.5f); }},
      {"ScaleTo per axis", none, [] { return ScaleTo::create(0.1, 1.1f, 1.4f); },
       [](const Node& n) { EXPECT_FLOAT_EQ(n.getScaleX(), 1.1f); EXPECT_FLOAT_EQ(n.getScaleY(), 1.4f); }},
      {"ScaleBy", [](Node& n) { n.setScale(2, -1); }, [] { return ScaleBy::create(0.1, 1.5f, 2.0f); },
       [](const Node& n) { EXPECT_FLOAT_EQ(n.getScaleX(), 3.0f); EXPECT_FLOAT_EQ(n.getScaleY(), -2.0f); }},
      {"FadeIn from current", [](Node& n) { n.setOpacity(30); }, [] { return FadeIn::create(0.1); },
       [](const Node& n) { EXPECT_EQ(n.getOpacity(), 255); }},
      {"FadeOut", none, [] { return FadeOut::create(0.1); }, [](const Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
      {"FadeTo", none, [] { return FadeTo::create(0.1, 123); }, [](const Node& n) { EXPECT_EQ(n.getOpacity(), 123); }},
      {"RotateTo", [](Node& n) { n.setRotation(10); }, [] { return RotateTo::create(0.1, 90); },
       [](const Node& n) { EXPECT_NEAR(n.getRotation(), 90, 1e-3); }},
      {"RotateTo the short way", [](Node& n) { n.setRotation(350); }, [] { return RotateTo::create(0.1, 10); },
       [](const Node& n) { EXPECT_NEAR(n.getRotation(), 370, 1e-3); }},
      {"RotateBy", none, [] { return RotateBy::create(0.1, -360); },
       [](const Node& n) { EXPECT_NEAR(n.getRotation(), -360, 1e-3); }},
      {"TintTo", none, [] { return TintTo::create(0.1, 106, 106, 106); },
       [](const Node& n) { EXPECT_EQ(n.getColor(), Color3B(106, 106, 106)); }},
      {"TintBy clamps", [](Node& n) { n.setColor({100, 200, 50}); }, [] { return TintBy::create(0.1, -120, 40, 10); },
       [](const Node& n) { EXPECT_EQ(n.getColor(), Color3B(0, 240, 60)); }},
      {"Blink ends as it began", [](Node& n) { n.setVisible(false); }, [] { return Blink::create(0.1, 3); },
       [](const Node& n) { EXPECT_FALSE(n.isVisible()); }},
      {"DelayTime", none, [] { return DelayTime::create(0.1); }, [](const Node&) {}},
      {"Spawn of two lengths", none,
       [] { return Spawn::create(MoveBy::create(0.05, {10, 0}), FadeOut::create(0.1)); },
       [](const Node& n) { EXPECT_NEAR(n.getPositionX(), 10, 1e-3); EXPECT_EQ(n.getOpacity(), 0); }},
      {"Repeat", none, [] { return Repeat::create(MoveBy::create(0.025, {1, 0}), 4); },
       [](const Node& n) { EXPECT_NEAR(n.getPositionX(), 4, 1e-3); }},
      {"EaseIn", none, [] { return EaseIn::create(MoveBy::create(0.1, {100, 0}), 2); },
       [](const Node& n) { EXPECT_NEAR(n.getPositionX(), 100, 1e-3); }},
      {"EaseOut", none, [] { return EaseOut::create(RotateBy::create(0.1, 30), 1.5f); },
       [](const Node& n) { EXPECT_NEAR(n.getRotation(), 30, 1e-3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto node = addNode();
    // The start state has to be set before the action runs, because the relative kinds and the
    // fades work from the node's values at that time.
    c.prepare(*node);
    ActionPtr action = node->runAction(c.make());
    // Five frames of 1/60 s are 0.083 s, short of the 0.1 s. The sixth reaches 6/60 = 0.1 exactly,
    // so a rounding error in the summed time would show up here as an action that ends a frame
    // late.
    step(5);
    EXPECT_TRUE(action->isRunning());
    step(1);
    EXPECT_FALSE(action->isRunning());
    // The finished action must also have left the node's list, not just report that it is done.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    c.check(*node);
    node->removeFromParent();
  }
}

// Three of six frames are half the time, so the gauge stands at 10 + (100 - 10) * 0.5 = 55. A run
// that started from 0 would give 50 instead.
TEST_F(ActionKindsTest, ProgressToDrivesThePercentageFromItsValue) {
  auto gauge = std::make_shared<Gauge>();
  scene->addChild(gauge);
  gauge->runAction(ProgressTo::create(0.1, 100));
  step(3);
  EXPECT_NEAR(gauge->percent, 55, 1e-3);
  step(3);
  EXPECT_FLOAT_EQ(gauge->percent, 100);
  // On a node without a percentage it only takes its time.
  LogCapture log;
  auto plain = addNode();
  ActionPtr a = plain->runAction(ProgressTo::create(0.1, 100));
  step(6);
  EXPECT_FALSE(a->isRunning());
  // The missing percentage is reported as an error, yet the action above still ran its 0.1 s and
  // finished, so a sequence around it would keep its timing.
  EXPECT_TRUE(log.hasError("percentage"));
}

// Instant actions use up none of the frame, so a sequence of them gets through both Hide and Place
// in a single step.
TEST_F(ActionKindsTest, InstantActionsActOnTheirFirstFrame) {
  auto node = addNode();
  node->runAction(Sequence::create(Hide::create(), Place::create({7, 8})));
  step(1);
  EXPECT_FALSE(node->isVisible());
  EXPECT_EQ(node->getPosition(), Vec2(7, 8));
  node->runAction(Show::create());
  step(1);
  EXPECT_TRUE(node->isVisible());
  // This form of callback is handed the node that runs the action, which the pointer comparison
  // below confirms.
  Node* seen = nullptr;
  node->runAction(CallFunc::create([&](Node* n) { seen = n; }));
  step(1);
  EXPECT_EQ(seen, node.get());
}

// With rate 2, EaseIn squares the progress and EaseOut takes its root: 0.5 becomes 0.25, so x is
// 25, and 0.707, so y is about 70.7. The two moves use different axes so that one node can show
// both. Half of 255 is 127.5, which the fade shows as 128.
TEST_F(ActionKindsTest, MidwayValues) {
  auto node = addNode();
  node->runAction(EaseIn::create(MoveBy::create(0.1, {100, 0}), 2));
  node->runAction(EaseOut::create(MoveBy::create(0.1, {0, 100}), 2));
  node->runAction(FadeOut::create(0.1));
  step(3);  // t = 0.5
  EXPECT_NEAR(node->getPositionX(), 25, 1e-2);
  EXPECT_NEAR(node->getPositionY(), 100 * std::sqrt(0.5), 1e-2);
  EXPECT_EQ(node->getOpacity(), 128);

  // From (0, 0) the four curve points weigh 1/8, 3/8, 3/8 and 1/8 at the midpoint: x is 100 * 3/8
  // + 100 * 1/8 = 50 and y is 100 * 3/8 + 100 * 3/8 = 75.
  auto bezier = addNode();
  bezier->runAction(BezierTo::create(0.1, {{0, 100}, {100, 100}, {100, 0}}));
  auto spline = addNode();
  spline->runAction(CatmullRomTo::create(0.1, {{0, 0}, {150, 80}, {-50, 20}}));
  step(3);
  // Bezier at 0.5 is (50, 75); the spline passes its middle point at 0.5.
  EXPECT_NEAR(bezier->getPositionX(), 50, 1e-2);
  EXPECT_NEAR(bezier->getPositionY(), 75, 1e-2);
  EXPECT_NEAR(spline->getPositionX(), 150, 1e-2);
  EXPECT_NEAR(spline->getPositionY(), 80, 1e-2);
}

TEST_F(ActionKindsTest, StoppingABlinkRestoresItsStartVisibility) {
  // Both start states are tried, since a blink that just showed the node at the end would pass
  // with a visible one.
  for (bool start : {true, false}) {
    auto node = addNode();
    node->setVisible(start);
    ActionPtr blink = node->runAction(Blink::create(1.0, 5));
    std::vector<bool> seen;
    // Five blinks in 1 s take 12 frames each, so 20 frames cover more than one whole blink and
    // must show the node both visible and hidden, while the action is still far from its end.
    for (int i = 0; i < 20; ++i) {
      step(1);
      seen.push_back(node->isVisible());
    }
    EXPECT_NE(std::count(seen.begin(), seen.end(), true), 0);
    EXPECT_NE(std::count(seen.begin(), seen.end(), false), 0);
    node->stopAllActions();
    EXPECT_EQ(node->isVisible(), start);
  }
  // A blink inside a sequence is restored when the sequence is stopped.
  auto node = addNode();
  // Only the sequence is stopped here, so it has to pass the stop on to the child that is running
  // at that moment.
  ActionPtr seq = node->runAction(Sequence::create(Blink::create(1.0, 5), DelayTime::create(1)));
  step(5);
  node->stopAction(seq);
  EXPECT_TRUE(node->isVisible());
}

// The delay of 0.025 s is one and a half frames long. Frame 2 ends at 0.0333 s and leaves 0.0083 s
// of the 0.05 s move, a sixth of it, hence 60 / 6 = 10.
TEST_F(ActionKindsTest, SequenceHandsTheRestOfAFrameToTheNextAction) {
  auto node = addNode();
  node->runAction(Sequence::create(DelayTime::create(0.025), MoveBy::create(0.05, {60, 0})));
  step(1);
  EXPECT_FLOAT_EQ(node->getPositionX(), 0);
  step(1);  // the delay ended 1/120 s into the frame: the move got that much
  EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
  // After frame 4 the move has had 0.0667 - 0.025 = 0.0417 s of its 0.05 s, so the sequence is
  // still counted as running.
  step(2);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  step(1);  // 0.075 s end inside frame 5
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
}

TEST_F(ActionKindsTest, RepeatCarriesTimeAndHandsTheRestOn) {
  std::vector<long long> fired;
  auto node = addNode();
  node->runAction(Repeat::create(
      Sequence::create(DelayTime::create(0.025), CallFunc::create([&] { fired.push_back(director().frameCount()); })), 4));
  // Without the carry it would fire on frames 2, 4, 6, 8.
  step(10);
  // The rounds end at 0.025, 0.05, 0.075 and 0.1 s, and each call lands on the first frame that
  // reaches its time: 0.0333 s is frame 2, 0.05 s is frame 3, 0.0833 s is frame 5 and 0.1 s is
  // frame 6. These are absolute frame numbers, so nothing may be stepped before the action starts.
  EXPECT_EQ(fired, (std::vector<long long>{2, 3, 5, 6}));

  auto mover = addNode();
  mover->runAction(Sequence::create(Repeat::create(DelayTime::create(0.03), 2), MoveBy::create(0.05, {60, 0})));
  step(4);  // the repeat ends 1/150 s into frame 4
  // Two rounds take 0.06 s and frame 4 ends at 0.0667 s. The move gets the 0.00667 s left over,
  // which is 0.133 of its length, and 60 * 0.133 = 8.
  EXPECT_NEAR(mover->getPositionX(), 8, 1e-3);
}

// A child without duration leaves the frame's time untouched, so without the limit of one round a
// frame the three calls would land in the first step. The five further frames also show that the
// count stops at 3.
TEST_F(ActionKindsTest, RepeatOfInstantActionsRunsOncePerFrame) {
  int calls = 0;
  auto node = addNode();
  node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 3));
  step(1);
  EXPECT_EQ(calls, 1);
  step(5);
  EXPECT_EQ(calls, 3);
}

// A move must add its change since the last frame to the position, not write its start plus an
// offset, or the last one to run would wipe out the others. After 0.5 s the two upward legs give 5
// + 3 = 8, and after 1 s both have come back to 0 while x has reached 100.
TEST_F(ActionKindsTest, ConcurrentMovesAddUp) {
  auto node = addNode();
  node->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5, {0, 5}), MoveBy::create(0.5, {0, -5}))));
  node->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5, {0, 3}), MoveBy::create(0.5, {0, -3}))));
  node->runAction(MoveBy::create(1, {100, 0}));
  step(30);
  EXPECT_NEAR(node->getPositionY(), 8, 1e-3);
  step(30);
  EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
  EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
}

// Three points make two segments of equal time, so 0.5 falls on the middle point. The two ends are
// compared exactly because the curve has to meet them without rounding error.
TEST_F(ActionKindsTest, SplineThroughItsPointsWithTimeSplitBySegments) {
  std::vector<Vec2> pts{{0, 0}, {100, 200}, {-50, 0}};
  EXPECT_EQ(CatmullRomTo::splineAt(pts, 0), pts[0]);
  EXPECT_NEAR(CatmullRomTo::splineAt(pts, 0.5f).x, 100, 1e-3);
  EXPECT_NEAR(CatmullRomTo::splineAt(pts, 0.5f).y, 200, 1e-3);
  EXPECT_EQ(CatmullRomTo::splineAt(pts, 1), pts[2]);
  // With tension 0.5 the tangent at the middle point is (P2 - P0) / 4 per segment; two segments.
  Vec2 a = CatmullRomTo::splineAt(pts, 0.499f), b = CatmullRomTo::splineAt(pts, 0.501f);
  // The two samples lie on either side of the joint, so this is the mean slope across it, and a
  // kink there would pull it away from the tangent. Time runs over two segments, which doubles the
  // per-segment tangent: 2 * 0.25 * -50 = -25. The wide tolerance allows for the finite step.
  Vec2 slope = (b - a) / 0.002f;
  EXPECT_NEAR(slope.x, 2 * 0.25f * (-50 - 0), 0.5);
  EXPECT_NEAR(slope.y, 0, 0.5);
}

}  // namespace
