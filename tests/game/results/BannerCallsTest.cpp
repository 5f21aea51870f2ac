// How the run controller drives the clear banners.
#include <gtest/gtest.h>

#include "app/combat/MonsterLayer.h"
#include "app/combat/UICombatLayer.h"
#include "app/datas/DataManager.h"
#include "app/datas/objects/Monster.h"
#include "app/datas/MyConfig.h"
#include "app/results/BattleWin.h"
#include "engine/io/FileUtils.h"
#include "engine/ui/TextAtlas.h"
#include "game/combat/BattleFixture.h"

namespace {

// Battles run here on empty stages of the test's own, while the banners' real layouts come from
// the source tree through the search path. The tests read the banner objects the battle holds in
// battle (endless mode) and mbattle (level mode), then step the game clock and look at what is
// visible. The mode and guide flags in kx::Config are global, so each test sets those it needs
// before startBattle().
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
  // With Mode on, the banner exists as a hidden child as soon as the battle starts; setBattleWin()
  // later fills that same object.
  auto banner = std::dynamic_pointer_cast<kx::BattleWin>(battle_->battle);
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->getParent(), battle_.get());
  EXPECT_EQ(banner->getLocalZOrder(), kx::BattleWin::kZOrder);
  EXPECT_FALSE(banner->isVisible());

  battle_->ostime = 100;
  battle_->ostime2 = 112;  // a 12 s boss fight
  // The fight's length is ostime2 - ostime, 112 - 100 = 12 seconds, which gives grade 2. Filling
  // in the number and grade must not show the banner yet.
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
  // Unlike the endless banner, this one is not there until the first levelBanner() call.
  EXPECT_FALSE(battle_->mbattle);
  battle_->levelBanner(2);
  auto banner = std::dynamic_pointer_cast<kx::Mbattlewin>(battle_->mbattle);
  ASSERT_TRUE(banner);
  EXPECT_TRUE(banner->isVisible());
  EXPECT_EQ(banner->getLocalZOrder(), kx::Mbattlewin::kZOrder);
  advance(1.1);
  EXPECT_TRUE(banner->guanqia->isVisible());
  EXPECT_EQ(banner->guanqia->getString(), "2");
  // A second call with another number neither replaces the banner nor changes its text: it still
  // reads 2, not 5.
  battle_->levelBanner(5);
  EXPECT_EQ(battle_->mbattle, banner);
  EXPECT_EQ(banner->guanqia->getString(), "2");
}

TEST_F(BannerCallsTest, EndlessBossClearPlaysTheBannerAfterATimeAndAHalfAndHidesItTwoAndAHalfLater) {
  // A stage whose big boss comes in at once, as the endless stage and as the teaching stage.
  const std::string stage = R"({"format":"morv-layout","version":1,"root":{"kind":"Node","children":[
    {"kind":"Panel","name":"Panel_1","tag":0,"size":[20000,640],"children":[
      {"kind":"Node","name":"bb_5_1_1_56","position":[700,320],"size":[100,100],"anchor":[0.5,0.5]}]}]}})";
  put("res/wujinmoshi/awujin1.csb", stage);
  put("res/jiaoxueguanqia/jiaoxueguanqia.csb", stage);
  kx::DataManager.datas["boss_big"] = engine::Value::parse(
      R"([{"id":1,"hp":100,"atk":0,"speedCoefficient":1,"animateName":"wanxingren","point":20,"dropgroupid":0}])");
  for (bool guideOne : {false, true}) {
    SCOPED_TRACE(guideOne ? "guide one" : "endless");
    kx::Config.Mode = true;
    kx::Config.isOpenGuide = guideOne;
    // The teaching battle's opening steps are behind the player.
    kx::Config.guide.guideData[1].isGuide = true;
    kx::Config.guide.propAbout = false;
    startBattle();
    auto banner = std::dynamic_pointer_cast<kx::BattleWin>(battle_->battle);
    ASSERT_TRUE(banner);
    kx::MonsterPtr boss;
    // The boss comes in through the running map, so the wait is bounded at 600 frames and ends at
    // the first big boss found.
    for (int i = 0; i < 600 && !boss; ++i) {
      frames(1);
      for (const auto& monster : battle_->monsterLayer->monsterList) {
        if (monster->kind() == kx::kMapNodeBigBoss) boss = monster;
      }
    }
    ASSERT_TRUE(boss);
    battle_->score = 4321;
    boss->setHurtHp(boss->getMaxHP());
    frames(2);  // the map tick sees the boss dying

    // The clear is due 1.5 s after the dying boss is noticed. The checks at 1.45 and 1.55 s stand
    // on either side of it.
    advance(1.45);
    EXPECT_FALSE(banner->isVisible());
    EXPECT_EQ(kx::Config.currentCombatMapCount, 1);
    advance(0.1);
    // The stage is cleared either way; only outside guide one does the banner play.
    EXPECT_EQ(kx::Config.currentCombatMapCount, 2);
    // The map count has already moved on to 2, but the banner names the stage just cleared, 1.
    EXPECT_EQ(banner->guanqia->getString(), "1");
    ASSERT_EQ(banner->isVisible(), !guideOne);
    advance(1.0);
    if (!guideOne) {
      EXPECT_EQ(banner->scoreLabel->getString(), "4321");
    }
    // This reaches 3.95 s and the next step 4.05 s, around the hiding at 1.5 + 2.5 = 4 s.
    advance(1.4);
    EXPECT_EQ(banner->isVisible(), !guideOne);
    advance(0.1);
    EXPECT_FALSE(banner->isVisible());
    // The second pass needs a battle built under its own guide flag, so the first is cleared,
    // detached and released here.
    battle_->clearData();
    battle_->removeFromParent();
    battle_.reset();
  }
}

}  // namespace
