// The player level-up popup: its one-second build-up, the figures, the OK button and the
// close by the dim background.
#include <gtest/gtest.h>

#include "app/results/IdlevelUp.h"
#include "engine/base/LabelAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/TestTouch.h"
#include "game/results/ResultsFixture.h"
#include "kxcore/ClassRegistry.h"

namespace {

class IdlevelUpTest : public kxtest::ResultsFixture {
 protected:
  std::shared_ptr<kx::IdlevelUp> open() {
    auto popup = kx::UIBase::create<kx::IdlevelUp>();
    scene_->addChild(popup, 999);
    return popup;
  }
};

TEST_F(IdlevelUpTest, BuildsUpForOneSecondThenShowsTheFiguresAndTheOkButton) {
  auto popup = open();
  popup->setCYtxt(300, 5, 7);
  EXPECT_EQ(popup->levelLabel->getString(), "7");
  EXPECT_EQ(popup->goldLabel->getString(), "300");
  EXPECT_EQ(popup->strengthLabel->getString(), "5");
  EXPECT_EQ(popup->shengjiGold, 300);
  EXPECT_EQ(popup->zuanshinum, 5);
  ASSERT_NE(popup->konwBtn, nullptr);
  advance(0.5);
  EXPECT_FALSE(popup->konwBtn->isVisible());
  EXPECT_FALSE(popup->goldLabel->isVisible());
  EXPECT_FALSE(popup->levelLabel->isVisible());
  // The ribbon stands just below the screen centre, the circle at two thirds of its height.
  EXPECT_EQ(popup->getComponent("Image_caidai")->getPosition(), engine::Vec2(480, 290));
  EXPECT_EQ(popup->getComponent("Image_yuan")->getPosition(), engine::Vec2(480, 640.0f * 2 / 3));
  advance(0.1);
  EXPECT_TRUE(popup->levelLabel->isVisible());
  advance(0.45);
  EXPECT_TRUE(popup->konwBtn->isVisible());
  EXPECT_TRUE(popup->goldLabel->isVisible());
  EXPECT_TRUE(popup->strengthLabel->isVisible());
  // Figures given after the build-up change in place.
  popup->setCYtxt(40, 2, 8);
  EXPECT_EQ(popup->levelLabel->getString(), "8");
  EXPECT_EQ(popup->goldLabel->getString(), "40");
}

TEST_F(IdlevelUpTest, OkRunsTheCallbackOnceAndTheOpenerKeepsItsDataUntouched) {
  auto popup = open();
  int calls = 0;
  popup->setCYtxt(300, 5, 7, [&] { ++calls; });
  popup->setCYtxt(300, 5, 7);  // no callback given: the earlier one stays
  advance(1.1);
  ASSERT_TRUE(engine::tapWidget(popup->konwBtn));
  ASSERT_TRUE(engine::tapWidget(popup->konwBtn));  // a second tap before it goes
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(popup->getParent());
  advance(0.1);
  EXPECT_FALSE(popup->getParent());
  EXPECT_EQ(calls, 1);
}

TEST_F(IdlevelUpTest, TheDimBackgroundClosesItFromTheStartAndTheOpenersStepStillFollows) {
  auto popup = open();
  int calls = 0;
  popup->setCYtxt(10, 1, 2, [&] { ++calls; });
  advance(0.5);
  engine::tapAt({40, 600});
  EXPECT_EQ(calls, 1);  // a guide waiting on the popup goes on
  advance(0.2);         // the pop-out
  EXPECT_FALSE(popup->getParent());
  EXPECT_EQ(calls, 1);
}

TEST_F(IdlevelUpTest, ReachedByNameWithoutItsSparkleData) {
  kx::classRegistry.add("IdlevelUp", [] { return std::shared_ptr<engine::Node>(kx::UIBase::create<kx::IdlevelUp>()); });
  auto popup = std::dynamic_pointer_cast<kx::IdlevelUp>(kx::classRegistry.create("IdlevelUp"));
  ASSERT_TRUE(popup);
  scene_->addChild(popup);
  advance(1.2);  // the sparkle's file is not loaded here: an empty node, no failure
  EXPECT_TRUE(popup->konwBtn->isVisible());
}

}  // namespace
