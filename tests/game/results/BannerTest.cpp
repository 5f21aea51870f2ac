// The clear banners: the endless grade marks and the timings of both shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/combat/UICombatLayer.h"
#include "app/results/BattleWin.h"
#include "engine/anim/Armature.h"
#include "engine/io/FileUtils.h"
#include "engine/ui/TextAtlas.h"
#include "game/kxcore/SceneFixture.h"

namespace {

// Plays the banners directly, with no battle around them, and checks which pieces stand visible at
// given moments. Times in the tests count from showAction(), not from the previous step: to()
// turns them into clock steps and shown_ remembers the moment reached. A test that plays several
// shows must set shown_ back to 0 for each. Most checks come in pairs just before and just after a
// piece is due.
class BannerTest : public kxtest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::FileUtils::instance().addSearchPath(MORV_SOURCE_DIR);
  }

  // Steps to `seconds` after the show started.
  void to(double seconds) {
    // Going from 1.45 to 1.6 advances the clock by 0.15 s. The moments must rise within one show,
    // since an earlier one would give a negative step.
    advance(seconds - shown_);
    shown_ = seconds;
  }

  // The names come out in the fixed order of the list below, so expected marks must be written in
  // that order. A mark the layout lacks counts as hidden.
  std::vector<std::string> visibleMarks(const kx::BattleWin& banner) const {
    std::vector<std::string> out;
    for (const char* name : {"a", "b", "s", "s2_1", "s2_2", "s3_1", "s3_2", "s3_3"}) {
      engine::Node* mark = const_cast<kx::BattleWin&>(banner).getComponent(name);
      if (mark && mark->isVisible()) out.push_back(name);
    }
    return out;
  }

  double shown_ = 0;
};

TEST_F(BannerTest, BossTimeGivesTheGradeMarks) {
  struct Case {
    long long seconds;
    std::vector<std::string> marks;
  };
  // The cases show where grades change: 15 seconds still earns b and 16 gives a, while 0 and 4
  // share the three-part mark.
  const std::vector<Case> cases = {{0, {"s3_1", "s3_2", "s3_3"}}, {4, {"s3_1", "s3_2", "s3_3"}},
                                   {7, {"s2_1", "s2_2"}},           {10, {"s"}},
                                   {15, {"b"}},                     {16, {"a"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    auto banner = kx::BattleWin::create();
    scene_->addChild(banner);
    banner->init();
    banner->setLevel(kx::UICombatLayer::clearGrade(c.seconds));
    banner->showAction(10);
    shown_ = 0;
    // No mark may show at 1.45 s, whatever the grade; by 1.6 s exactly the pieces of the earned
    // grade are up.
    to(1.45);
    EXPECT_TRUE(visibleMarks(*banner).empty());
    to(1.6);
    EXPECT_EQ(visibleMarks(*banner), c.marks);
    banner->removeFromParent();
  }
}

TEST_F(BannerTest, EndlessShowRollsTheScoreAndPlaysItsPiecesOnTime) {
  auto banner = kx::BattleWin::create();
  scene_->addChild(banner);
  banner->setVisible(false);
  banner->init();
  banner->setGuanqia(7);
  banner->setLevel(2);
  ASSERT_TRUE(banner->floor && banner->ribbon && banner->title && banner->guanqia && banner->scoreLabel);
  // The floor starts large and faint, then shrinks to scale 1 at full opacity within the first
  // 0.15 s.
  EXPECT_EQ(banner->floor->getOpacity(), 30);
  EXPECT_FLOAT_EQ(banner->floor->getScale(), 3);
  EXPECT_FALSE(banner->ribbon->isVisible());
  EXPECT_FALSE(banner->scoreLabel->isVisible());
  EXPECT_EQ(banner->guanqia->getString(), "7");

  banner->showAction(345);
  EXPECT_TRUE(banner->isVisible());
  to(0.15);
  EXPECT_FLOAT_EQ(banner->floor->getScale(), 1);
  EXPECT_EQ(banner->floor->getOpacity(), 255);
  // The ribbon and the first effect are due together between 0.28 and 0.32 s.
  to(0.28);
  EXPECT_FALSE(banner->ribbon->isVisible());
  EXPECT_FALSE(banner->effects[0]->isVisible());
  to(0.32);
  EXPECT_TRUE(banner->ribbon->isVisible());
  EXPECT_TRUE(banner->effects[0]->isVisible());
  EXPECT_FLOAT_EQ(banner->effects[0]->getAnimation()->getSpeedScale(), 0.5f);
  to(0.62);
  // Every digit spins: three digits, each one up per tick.
  ASSERT_TRUE(banner->scoreLabel->isVisible());
  const std::string rolling = banner->scoreLabel->getString();
  EXPECT_EQ(rolling.size(), 3u);
  EXPECT_NE(rolling, "345");
  to(0.98);
  EXPECT_FALSE(banner->title->isVisible());
  // The rolling digits must have settled on the real score by now. The second effect follows a
  // moment later, between 1.02 and 1.07 s.
  to(1.02);
  EXPECT_EQ(banner->scoreLabel->getString(), "345");
  EXPECT_TRUE(banner->title->isVisible());
  EXPECT_TRUE(banner->guanqia->isVisible());
  EXPECT_FALSE(banner->effects[1]->isVisible());
  to(1.07);
  EXPECT_TRUE(banner->effects[1]->isVisible());
  to(1.7);
  EXPECT_EQ(banner->scoreLabel->getString(), "345");
  EXPECT_EQ(visibleMarks(*banner), std::vector<std::string>{"b"});
  EXPECT_TRUE(banner->effects[2]->isVisible());
  // The whole banner is swollen while the grade mark lands and is back at its normal size by 1.9
  // s.
  EXPECT_GT(banner->root->getScale(), 1.0f);
  to(1.9);
  EXPECT_FLOAT_EQ(banner->root->getScale(), 1);

  // A reset puts the pieces back for the next stage without hiding the banner.
  banner->init();
  EXPECT_TRUE(banner->isVisible());
  EXPECT_FALSE(banner->ribbon->isVisible());
  EXPECT_TRUE(visibleMarks(*banner).empty());
  EXPECT_FALSE(banner->effects[2]->isVisible());
}

TEST_F(BannerTest, ScoreZeroRollsOneDigitAndSettlesOnZero) {
  auto banner = kx::BattleWin::create();
  scene_->addChild(banner);
  // Neither init() nor setLevel() is called first: the show must also run from the state create()
  // leaves.
  banner->showAction(0);
  to(0.6);
  std::vector<std::string> seen;
  for (int i = 0; i < 3; ++i) {
    // One frame per step, so two neighbouring texts must differ if the digit turns on each tick.
    to(shown_ + engine::Director::kFrameSeconds);
    seen.push_back(banner->scoreLabel->getString());
  }
  EXPECT_EQ(seen.size(), 3u);
  for (const auto& text : seen) EXPECT_EQ(text.size(), 1u);
  EXPECT_NE(seen[0], seen[1]);
  to(1.02);
  EXPECT_EQ(banner->scoreLabel->getString(), "0");
}

TEST_F(BannerTest, AdventureShowAndTheTeachingBannerWithoutNumber) {
  // Level 0 stands for a banner without a number: its title and number stay hidden while the other
  // pieces play on the same times as for level 3.
  for (long long level : {3LL, 0LL}) {
    SCOPED_TRACE(level);
    auto banner = kx::Mbattlewin::create();
    scene_->addChild(banner);
    banner->setVisible(false);
    banner->setGuanqia(level);
    ASSERT_TRUE(banner->mark);
    banner->showAction(456);
    shown_ = 0;
    EXPECT_TRUE(banner->isVisible());
    to(0.32);
    EXPECT_TRUE(banner->ribbon->isVisible());
    to(1.02);
    EXPECT_EQ(banner->title->isVisible(), level != 0);
    EXPECT_EQ(banner->guanqia->isVisible(), level != 0);
    if (level != 0) {
      EXPECT_EQ(banner->guanqia->getString(), "3");
    }
    EXPECT_FALSE(banner->effects[1]->isVisible());
    to(1.62);
    EXPECT_TRUE(banner->effects[1]->isVisible());
    EXPECT_FALSE(banner->mark->isVisible());
    to(2.02);
    EXPECT_TRUE(banner->mark->isVisible());
    EXPECT_FALSE(banner->effects[2]->isVisible());
    to(2.12);
    EXPECT_TRUE(banner->effects[2]->isVisible());
    // Looks once more after the last effect, so that no late step brings the title back for level
    // 0.
    to(2.5);
    EXPECT_EQ(banner->title->isVisible(), level != 0);
    banner->removeFromParent();
  }
}

}  // namespace
