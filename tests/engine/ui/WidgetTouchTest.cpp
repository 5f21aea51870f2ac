// Which widget takes a tap, and the events a press delivers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/SceneFixture.h"
#include "engine/base/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TestTouch.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Sends touches through the director's dispatcher to buttons in a scene and checks which widget
// receives them and in what order its events arrive. makeButton adds a button whose listeners
// append event names to a log owned by the test; touch and the tap helpers then drive it. An empty
// log means the touch never reached the button. Some tests skip the dispatcher and ask a widget
// directly.
class WidgetTouchTest : public enginetest::SceneFixture {
 protected:
  // A 100 × 40 button centred at (x, y) in `parent`, recording its events.
  std::shared_ptr<Button> makeButton(Node& parent, float x, float y, std::vector<std::string>* log = nullptr) {
    auto button = Button::create();
    button->setContentSize(Size(100, 40));
    button->setPosition(x, y);
    if (log) {
      // The listeners keep a bare pointer, so the log must outlive every touch the button can
      // still receive. The names are indexed by the enum's value and must follow its order.
      button->addTouchEventListener([log](Widget*, TouchEventType type) {
        static const char* names[] = {"began", "moved", "ended", "cancelled"};
        log->push_back(names[static_cast<int>(type)]);
      });
      button->addClickEventListener([log](Widget*) { log->push_back("click"); });
    }
    parent.addChild(button);
    return button;
  }
  static void touch(TouchPhase phase, Vec2 at) { director().touchDispatcher().dispatchTouch(phase, at); }
};

TEST_F(WidgetTouchTest, IsWidgetAnswersForAnyNode) {
  EXPECT_TRUE(Widget::isWidget(Panel::create().get()));
  EXPECT_TRUE(Widget::isWidget(Text::create("a").get()));
  EXPECT_FALSE(Widget::isWidget(Node::create().get()));
  EXPECT_FALSE(Widget::isWidget(Sprite::create().get()));
  EXPECT_FALSE(Widget::isWidget(nullptr));
}

TEST_F(WidgetTouchTest, ButtonActsOnEndInsideAndCancelsOutside) {
  std::vector<std::string> log;
  auto button = makeButton(*scene, 200, 200, &log);
  button->loadTextures("n.png", "p.png", "d.png");

  // A press is followed step by step: the pressed image shows only while the finger is on the
  // button, and a release outside ends in "cancelled" with no click.
  touch(TouchPhase::Began, {200, 200});
  EXPECT_TRUE(button->isHighlighted());
  EXPECT_EQ(button->getCurrentImage(), "p.png");
  touch(TouchPhase::Moved, {400, 400});  // dragged off: normal look while outside
  EXPECT_EQ(button->getCurrentImage(), "n.png");
  touch(TouchPhase::Ended, {400, 400});
  EXPECT_EQ(log, (std::vector<std::string>{"began", "moved", "cancelled"}));

  log.clear();
  tapWidget(button.get());
  // A tap has no move between press and release, and the click follows "ended".
  EXPECT_EQ(log, (std::vector<std::string>{"began", "ended", "click"}));
  EXPECT_FALSE(button->isHighlighted());

  button->setEnabled(false);
  EXPECT_EQ(button->getCurrentImage(), "d.png");
}

// Each case changes one thing about the button or its ancestors and says whether a tap at the
// button's centre still reaches it.
TEST_F(WidgetTouchTest, HitTestHonoursFlagsVisibilityAndClipping) {
  struct Case {
    const char* name;
    std::function<void(Panel& outer, Panel& inner, Button& b)> change;
    bool reached;
  };
  // The two cases that shrink the outer panel to 50 × 50 differ only in clipping, which shows that
  // a panel's size alone does not block touches to its descendants.
  const std::vector<Case> cases = {
      {"plain", [](Panel&, Panel&, Button&) {}, true},
      {"touch disabled", [](Panel&, Panel&, Button& b) { b.setTouchEnabled(false); }, false},
      {"disabled", [](Panel&, Panel&, Button& b) { b.setEnabled(false); }, false},
      {"hidden itself", [](Panel&, Panel&, Button& b) { b.setVisible(false); }, false},
      {"hidden grandparent", [](Panel& o, Panel&, Button&) { o.setVisible(false); }, false},
      {"clipping parent covers it", [](Panel&, Panel& i, Button&) { i.setClippingEnabled(true); }, true},
      {"clipping grandparent misses it",
       [](Panel& o, Panel&, Button&) {
         o.setClippingEnabled(true);
         o.setContentSize(Size(50, 50));  // the button sits at (300, 300) in the world
       },
       false},
      {"clipping off: outside the parent still hits", [](Panel& o, Panel&, Button&) { o.setContentSize(Size(50, 50)); },
       true},
      {"scaled parent moves it",
       [](Panel&, Panel& i, Button&) { i.setScale(2); },  // the centre goes to (500, 500)
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto outer = Panel::create();
    outer->setContentSize(Size(960, 640));
    scene->addChild(outer);
    auto inner = Panel::create();
    // The inner panel at (100, 100) plus the button at (200, 200) puts the button's centre at
    // (300, 300) in the world. With the inner panel scaled by 2 it goes to 100 + 2 × 200 = 500 on
    // both axes.
    inner->setContentSize(Size(400, 400));
    inner->setPosition(100, 100);
    outer->addChild(inner);
    std::vector<std::string> log;
    auto button = makeButton(*inner, 200, 200, &log);
    c.change(*outer, *inner, *button);
    // The tap goes to a fixed world point, so a button that a case has moved away is missed.
    tapAt({300, 300});
    EXPECT_EQ(!log.empty(), c.reached);
    // Without this, the panels of one case would still be in the scene for the next case's tap.
    outer->removeFromParent();
  }
}

TEST_F(WidgetTouchTest, HitTestFollowsRotation) {
  auto button = Button::create();
  button->setContentSize(Size(200, 20));
  button->setPosition(480, 320);
  button->setRotation(90);  // now 20 wide, 200 tall
  scene->addChild(button);
  // Both points are 80 px from the centre. The first is inside only after the rotation, as half
  // the height is then 100; the second would be inside only without it.
  EXPECT_TRUE(button->hitTest({480, 400}));
  EXPECT_FALSE(button->hitTest({560, 320}));
}

TEST_F(WidgetTouchTest, SwallowFlagDecidesWhetherTheWidgetBelowSeesTheTouch) {
  for (bool swallow : {true, false}) {
    SCOPED_TRACE(swallow);
    std::vector<std::string> below, above;
    auto low = makeButton(*scene, 200, 200, &below);
    auto high = makeButton(*scene, 200, 200, &above);  // added later: drawn above
    high->setSwallowTouches(swallow);
    tapAt({200, 200});
    EXPECT_FALSE(above.empty());
    // The upper button gets the touch either way; the lower one stays silent exactly when the
    // upper one swallows it.
    EXPECT_EQ(below.empty(), swallow);
    // Both buttons leave the scene before the logs they write to go out of scope at the end of
    // this pass.
    low->removeFromParent();
    high->removeFromParent();
  }
}

TEST_F(WidgetTouchTest, ButtonMayRemoveItselfFromItsListener) {
  std::vector<std::string> log;
  auto button = makeButton(*scene, 200, 200, &log);
  // Takes the place of the touch listener from makeButton; with both in force "began" would be
  // logged twice.
  button->addTouchEventListener([&](Widget* w, TouchEventType type) {
    log.push_back(type == TouchEventType::Began ? "began" : "other");
    if (type == TouchEventType::Began) w->removeFromParent();
  });
  std::weak_ptr<Node> weak = button;
  // Drops the test's own reference, so the removal inside the listener can free the button while
  // its touch is being delivered.
  button.reset();
  tapAt({200, 200});
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"began"}));
  EXPECT_TRUE(weak.expired());
  // The freed button must no longer be found at this spot, so the log does not grow.
  tapAt({200, 200});
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(WidgetTouchTest, WidgetAddedAfterRemovalTakesTouchesAgain) {
  std::vector<std::string> log;
  auto button = makeButton(*scene, 200, 200, &log);
  button->removeFromParent();  // cleanup drops its listener
  scene->addChild(button);
  tapWidget(button.get());
  // The callbacks set before the removal survive it; only the registration for touches had to be
  // renewed.
  EXPECT_EQ(log, (std::vector<std::string>{"began", "ended", "click"}));
}

TEST(WidgetLoadingBar, PercentIsClampedAndNaNCountsAsZero) {
  const float inf = std::numeric_limits<float>::infinity();
  // NaN fails every ordered comparison, so it needs its own expectation beside the plain range
  // limits.
  const std::vector<std::pair<float, float>> cases = {
      {42.5f, 42.5f}, {-5, 0}, {150, 100}, {std::nanf(""), 0}, {inf, 100}, {-inf, 0}};
  auto bar = LoadingBar::create();
  bar->setContentSize(Size(200, 10));
  for (auto [in, out] : cases) {
    bar->setPercent(in);
    EXPECT_EQ(bar->getPercent(), out) << in;
  }
  bar->setPercent(25);
  bar->setDirection(LoadingBar::Direction::Right);
  // 25 % of 200 px is 50 px, and filling from the right starts it at 200 - 50 = 150.
  EXPECT_EQ(bar->getFilledRect(), Rect(150, 0, 50, 10));
}

}  // namespace
