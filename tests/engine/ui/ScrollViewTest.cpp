// Dragging a list: the inner container moves within bounds and the pressed row is cancelled.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/SceneFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TestTouch.h"

using namespace engine;

namespace {

// A 300 × 400 view at (100, 100) holding ten 100 px rows, each a button recording its events.
class ScrollViewTest : public enginetest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    view = ScrollView::create();
    view->setContentSize(Size(300, 400));
    view->setPosition(100, 100);
    view->setInnerContainerSize(Size(300, 1000));
    for (int i = 0; i < 10; ++i) {
      auto row = Button::create();
      row->setContentSize(Size(300, 100));
      row->setPosition(150, 1000 - 50 - 100 * i);  // i-th from the top
      row->setName("row" + std::to_string(i));
      row->addTouchEventListener([this, i](Widget*, TouchEventType type) {
        static const char* names[] = {"began", "moved", "ended", "cancelled"};
        log.push_back(std::to_string(i) + ":" + names[static_cast<int>(type)]);
      });
      row->addClickEventListener([this, i](Widget*) { log.push_back(std::to_string(i) + ":click"); });
      view->addChild(row);
    }
    view->jumpToTop();
    scene->addChild(view);
  }
  static void touch(TouchPhase phase, Vec2 at) { director().touchDispatcher().dispatchTouch(phase, at); }
  int countOf(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }

  std::shared_ptr<ScrollView> view;
  std::vector<std::string> log;
};

TEST_F(ScrollViewTest, RowsLiveInTheInnerContainerAtTheTop) {
  EXPECT_EQ(view->getChildrenCount(), 10u);
  EXPECT_EQ(view->getInnerContainer()->getChildrenCount(), 10u);
  EXPECT_EQ(view->getInnerContainerPosition().y, 400 - 1000);
  // The top row fills the top of the view: world y 400..500.
  EXPECT_EQ(worldCenterOf(*view->getChildByName("row0")).y, 450);
}

TEST_F(ScrollViewTest, InnerContainerIsNeverSmallerThanTheView) {
  view->setInnerContainerSize(Size(100, 150));
  EXPECT_EQ(view->getInnerContainerSize(), Size(300, 400));
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, DraggingARowScrollsAndCancelsItsPress) {
  touch(TouchPhase::Began, {250, 450});
  touch(TouchPhase::Moved, {250, 455});  // within the threshold: still a press
  EXPECT_EQ(log, (std::vector<std::string>{"0:began", "0:moved"}));
  EXPECT_EQ(view->getInnerContainerPosition().y, -600);
  touch(TouchPhase::Moved, {250, 530});
  touch(TouchPhase::Moved, {250, 560});
  touch(TouchPhase::Ended, {250, 560});
  EXPECT_EQ(countOf("0:cancelled"), 1);
  EXPECT_EQ(countOf("0:ended") + countOf("0:click"), 0);
  EXPECT_EQ(log.back(), "0:cancelled");
  // The whole drag counts, including the part below the threshold.
  EXPECT_EQ(view->getInnerContainerPosition().y, -600 + 110);
}

TEST_F(ScrollViewTest, SmallMovementStillClicks) {
  touch(TouchPhase::Began, {250, 450});
  touch(TouchPhase::Moved, {253, 444});
  touch(TouchPhase::Ended, {253, 444});
  EXPECT_EQ(countOf("0:click"), 1);
  EXPECT_EQ(view->getInnerContainerPosition().y, -600);
}

TEST_F(ScrollViewTest, DragStopsAtTheBoundsWithoutBounce) {
  dragTouch({250, 450}, {250, 2000});  // far past the bottom of the content
  EXPECT_EQ(view->getInnerContainerPosition().y, 0);
  dragTouch({250, 450}, {250, -2000});
  EXPECT_EQ(view->getInnerContainerPosition().y, -600);
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& e) { return e.find("click") != std::string::npos; }), 0);
}

TEST_F(ScrollViewTest, BounceOvershootsWhileDraggingAndReturnsAfterRelease) {
  view->setBounceEnabled(true);
  dragTouch({250, 450}, {250, 300});  // pulls the top of the content down past the top edge
  EXPECT_LT(view->getInnerContainerPosition().y, -600);
  step(30);
  EXPECT_EQ(view->getInnerContainerPosition().y, -600);
}

TEST_F(ScrollViewTest, RowsClippedOutOfTheViewTakeNoTaps) {
  // Row 5 sits below the view's bottom edge while the list is at the top.
  Node* row5 = view->getChildByName("row5");
  EXPECT_LT(worldCenterOf(*row5).y, 100);
  tapWidget(row5);
  EXPECT_TRUE(log.empty());
  view->setInnerContainerPosition(Vec2(0, -100));  // scrolled: row 5 now shows at the bottom
  tapWidget(row5);
  EXPECT_EQ(countOf("5:click"), 1);
}

TEST_F(ScrollViewTest, DragOnTheViewItselfScrolls) {
  view->removeAllChildren();
  EXPECT_EQ(view->getChildrenCount(), 0u);
  dragTouch({250, 300}, {250, 400});
  EXPECT_EQ(view->getInnerContainerPosition().y, -500);
}

TEST_F(ScrollViewTest, ScrollToTopMovesOverTime) {
  view->setInnerContainerPosition(Vec2(0, 0));
  view->scrollToTop(0.5f, false);
  step(15);
  EXPECT_NEAR(view->getInnerContainerPosition().y, -300, 1);
  step(15);
  EXPECT_EQ(view->getInnerContainerPosition().y, -600);
  EXPECT_FALSE(view->isAutoScrolling());
}

}  // namespace
