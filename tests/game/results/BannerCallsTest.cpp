// How the run controller drives the clear banners.
#include <gtest/gtest.h>

#include "app/combat/UICombatLayer.h"
#include "app/datas/MyConfig.h"
#include "app/results/BattleWin.h"
#include "engine/io/FileUtils.h"
#include "engine/ui/TextAtlas.h"
#include "game/combat/BattleFixture.h"

namespace {

class BannerCallsTest : public kxtest::BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    engine::FileUtils::instance().addSearchPath(MORV_SOURCE_DIR);
    put("res/juqingmoshi/fixture.csb", emptyStage(200000));
    put("res/wujinmoshi/awujin1.csb", emptyStage(200000));
    put("res/jiangliguanqia/1jiangli1.csb", emptyStage(200000, 684));
  }
};

TEST_F(BannerCallsTest, StageClearBannerIsBuiltHiddenAndFilledAtEachBossClear) {
  kx::Config.Mode = true;
  startBattle();
  auto banner = std::dynamic_pointer_cast<kx::BattleWin>(battle_->battle);
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->getParent(), battle_.get());
  EXPECT_EQ(banner->getLocalZOrder(), kx::BattleWin::kZOrder);
  EXPECT_FALSE(banner->isVisible());

  battle_->ostime = 100;
  battle_->ostime2 = 112;  // a 12 s boss fight
  battle_->setBattleWin(4);
  EXPECT_EQ(banner->guanqia->getString(), "4");
  EXPECT_EQ(banner->level, 2);
  EXPECT_EQ(banner->parent.lock().get(), battle_.get());
  EXPECT_FALSE(banner->isVisible());
}

TEST_F(BannerCallsTest, LevelClearBannerIsMadeOnceWithItsNumberAndPlays) {
  kx::Config.Mode = false;
  kx::Config.currentLevel = 2;
  startBattle();
  EXPECT_FALSE(battle_->mbattle);
  battle_->levelBanner(2);
  auto banner = std::dynamic_pointer_cast<kx::Mbattlewin>(battle_->mbattle);
  ASSERT_TRUE(banner);
  EXPECT_TRUE(banner->isVisible());
  EXPECT_EQ(banner->getLocalZOrder(), kx::Mbattlewin::kZOrder);
  advance(1.1);
  EXPECT_TRUE(banner->guanqia->isVisible());
  EXPECT_EQ(banner->guanqia->getString(), "2");
  battle_->levelBanner(5);
  EXPECT_EQ(battle_->mbattle, banner);
  EXPECT_EQ(banner->guanqia->getString(), "2");
}

}  // namespace
