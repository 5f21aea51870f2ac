/*
 * Checks the loading overlay and the retry prompt for their effect on touches. A button in the
 * middle of the screen lies beneath them and counts the clicks that get through. Tests add
 * overlays or a prompt to the running scene, tap, and compare the count before and after removal.
 */
#include "app/loading/LodingLayer.h"

#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/base/Label.h"
#include "engine/base/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/TestTouch.h"
#include "kxcore/manager/RetryPrompt.h"

namespace {

class LodingLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The director is shared by the whole process, so it is reset before and after the test to
    // keep scenes from leaking into the next one.
    engine::Director::instance().reset();
    scene_ = engine::Scene::create();
    engine::Director::instance().runWithScene(scene_);
    button_ = engine::Button::create();
    button_->setContentSize(engine::Size(200, 200));
    button_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    button_->setPosition(engine::Director::instance().getCenter());
    button_->addClickEventListener([this](engine::Widget*) { ++clicks_; });
    scene_->addChild(button_);
  }
  void TearDown() override { engine::Director::instance().reset(); }

  std::shared_ptr<engine::Scene> scene_;
  std::shared_ptr<engine::Button> button_;
  int clicks_ = 0;
};

TEST_F(LodingLayerTest, DotsCycleEveryHalfSecond) {
  auto overlay = kx::LodingLayer::create();
  scene_->addChild(overlay);
  EXPECT_EQ(overlay->getLabel()->getString(), "疯狂加载中");
  // Thirty frames are half a second at 60 frames a second. The text without dots appears just at
  // the start: after three dots the cycle returns to one.
  for (const char* expected : {"疯狂加载中.", "疯狂加载中..", "疯狂加载中...", "疯狂加载中."}) {
    engine::Director::instance().stepFrames(30);
    EXPECT_EQ(overlay->getLabel()->getString(), expected);
  }
}

TEST_F(LodingLayerTest, SwallowsEveryTouchUntilRemoved) {
  auto overlay = kx::LodingLayer::create();
  scene_->addChild(overlay);
  engine::tapWidget(button_.get());
  engine::tapAt(engine::Vec2(5, 5));
  EXPECT_EQ(clicks_, 0);

  // The same tap now counts, which proves that the overlay and not a misplaced button stopped the
  // earlier one.
  overlay->removeFromParent();
  engine::tapWidget(button_.get());
  EXPECT_EQ(clicks_, 1);
}

TEST_F(LodingLayerTest, RetryPromptIsModalAboveOverlaysAndRetriesOnce) {
  scene_->addChild(kx::LodingLayer::create());
  int retries = 0;
  // The prompt finds the running scene by itself. The pointer is kept so that its parent can still
  // be read after it has closed.
  auto prompt = kx::RetryPrompt::show([&] { ++retries; });
  ASSERT_TRUE(prompt);
  scene_->addChild(kx::LodingLayer::create());  // a later request's overlay stays below it

  engine::tapAt(engine::Vec2(5, 5));  // outside the box: swallowed, the prompt stays
  EXPECT_EQ(clicks_, 0);
  EXPECT_NE(prompt->getParent(), nullptr);

  EXPECT_EQ(prompt->getButton()->getTitleText(), "重试");
  engine::tapWidget(prompt->getButton());
  EXPECT_EQ(retries, 1);
  EXPECT_EQ(prompt->getParent(), nullptr);
  // The retry tap must not fall through to the button beneath either.
  EXPECT_EQ(clicks_, 0);
}

}  // namespace
