// The endless stage cycle: a big boss's death, the clear sequence with its banner, the reward
// run with its slow-down and end, and the next boss stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/combat/BulletLayer.h"
#include "app/combat/Combat.h"
#include "app/combat/InfiniteBG.h"
#include "app/combat/MonsterLayer.h"
#include "app/combat/UICombatLayer.h"
#include "app/datas/BulletEnum.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/objects/Bullet.h"
#include "app/datas/objects/Monster.h"
#include "app/datas/objects/Role.h"
#include "app/results/BattleWin.h"
#include "engine/base/LayerColor.h"
#include "engine/io/FileUtils.h"
#include "game/combat/BattleFixture.h"

namespace {

constexpr int kRewardWidth = 4000;

class StageFlowTest : public kxtest::BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    engine::FileUtils::instance().addSearchPath(MORV_SOURCE_DIR);  // the HUD and banner layouts
    kx::Config.Mode = true;
    kx::DataManager.datas["boss_big"] = engine::Value::parse(
        R"([{"id":1,"hp":1000,"atk":10,"speedCoefficient":1,"animateName":"wanxingren","point":500}])");
    // The big boss enters 30 px after the start, far from the hero's row.
    put("res/wujinmoshi/awujin1.csb", R"({"format":"morv-layout","version":1,"root":{"kind":"Node","children":[
      {"kind":"Panel","name":"Panel_1","tag":0,"size":[20000,640],"children":[
        {"kind":"Node","name":"z_5_1_0_0","position":[1040,560],"size":[100,100],"anchor":[0.5,0.5]}]}]}})");
    put("res/wujinmoshi/awujin2.csb", emptyStage(20000));
    put("res/jiangliguanqia/1jiangli1.csb", emptyStage(kRewardWidth, 684));
    put("res/jiangliguanqia/1jiangli2.csb", emptyStage(kRewardWidth, 684));
    clock_ = 100;
    startBattle();
    advance(3.5);
  }

  kx::MonsterPtr boss() {
    for (const auto& monster : battle_->monsterLayer->monsterList) {
      if (monster->kind() == kx::kMapNodeBigBoss) return monster;
    }
    return nullptr;
  }

  kx::BattleWin& banner() { return dynamic_cast<kx::BattleWin&>(*battle_->battle); }

  void killBoss() {
    kx::MonsterPtr big = boss();
    ASSERT_NE(big, nullptr);
    big->setHurtHp(big->getMaxHP());
    frames(2);
  }

  void fireMonsterBullet(engine::Vec2 at) {
    auto shot = std::make_shared<kx::BulletData>();
    battle_->bulletLayer->createOneBullet2(kx::BulletEnum.MONSTER_BULLET, shot, at, 0, 0, {});
  }

  // Scrolls the current map to `distance` px.
  void scrollTo(double distance) { battle_->currentMap()->setPositionX(static_cast<float>(-distance)); }
};

TEST_F(StageFlowTest, BossDeathRunsTheClearSequenceOnItsTimings) {
  ASSERT_NE(boss(), nullptr);
  EXPECT_FALSE(battle_->meterCount) << "distance counting stops while the boss stands";
  EXPECT_EQ(battle_->ostime, 100);  // the boss's start clock
  clock_ = 102;
  killBoss();
  // While the boss is dying: reward phase on, monster bullets removed every tick.
  EXPECT_TRUE(battle_->combat->jiangli);
  ASSERT_TRUE(battle_->addMapAct);
  fireMonsterBullet({700, 500});
  frames(2);
  EXPECT_TRUE(battle_->bulletLayer->monsterBulletList.empty());
  // The death is seen at the first map tick after the kill; the checks allow a tick or two.
  advance(1.3);
  EXPECT_FALSE(battle_->battle->isVisible());

  advance(0.2);  // 1.5 s after the death was seen: the banner with its grade
  EXPECT_TRUE(battle_->battle->isVisible());
  EXPECT_EQ(banner().level, 5);
  EXPECT_EQ(battle_->bosstime, 2);
  EXPECT_EQ(kx::Config.currentCombatMapCount, 2);
  EXPECT_EQ(battle_->mapTab.size(), 3u);
  EXPECT_TRUE(battle_->bossGod);
  EXPECT_DOUBLE_EQ(battle_->add, 3);
  const auto& calls = audio_->calls();
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const auto& c) {
    return c.op == "playMusic" && c.path == kx::Config.MusicType.BGMusic1 && !c.loop;
  }));

  advance(2.5);  // 4.1 s: banner hidden, full speed
  EXPECT_FALSE(battle_->battle->isVisible());
  EXPECT_DOUBLE_EQ(battle_->add, kx::UICombatLayer::kBossClearAdd);
  EXPECT_EQ(battle_->coinState, 0);

  advance(0.2);  // 4.3 s: the white flash and the hero's run to its sprint place
  EXPECT_EQ(battle_->coinState, 1);
  EXPECT_FALSE(hero().isbullet);
  const auto oldBackdrop = battle_->infiniteBg;
  EXPECT_EQ(battle_->currentMapCount, 1);

  advance(2.05);  // 6.35 s: the reward map with its backdrop, no stage backdrop
  EXPECT_EQ(battle_->currentMapCount, 2);
  EXPECT_FALSE(battle_->currentMap()->isCombatMap);
  EXPECT_TRUE(battle_->currentMap()->isVisible());
  EXPECT_FALSE(battle_->mapTab.front()->isVisible());
  EXPECT_NE(battle_->infiniteBg, oldBackdrop);
  EXPECT_FALSE(battle_->infiniteBg->isVisible());
  EXPECT_EQ(battle_->bg2->getOpacity(), 255);
  EXPECT_TRUE(battle_->suduxianNew);
  EXPECT_EQ(hero().getState(), kx::RoleActionState::SprintHold);
}

TEST_F(StageFlowTest, RewardRunSlowsDownEndsAndLeadsToTheNextBossStage) {
  killBoss();
  advance(6.3);
  ASSERT_EQ(battle_->currentMapCount, 2);
  const double length = battle_->currentMapLength;
  ASSERT_EQ(length, kRewardWidth - 960);

  // The slow-down over the last two screen widths: 36.5 to 5 px a tick in 100 ticks.
  battle_->add = kx::UICombatLayer::kBossClearAdd;
  scrollTo(length - 2 * 960 - 10);
  battle_->chongciDiaoyong();
  EXPECT_DOUBLE_EQ(battle_->add, kx::UICombatLayer::kBossClearAdd) << "not yet in the slow-down";
  scrollTo(length - 2 * 960);
  for (int tick = 0; tick < 100; ++tick) battle_->chongciDiaoyong();
  EXPECT_NEAR(battle_->add, 5, 1e-9);
  battle_->chongciDiaoyong();
  EXPECT_NEAR(battle_->add, 5, 1e-9) << "never below the run speed";

  // 300 px before its end the reward run ends, once.
  scrollTo(length - 300);
  frames(2);
  EXPECT_EQ(battle_->coinState, 2);
  EXPECT_FALSE(battle_->suduxianNew);
  EXPECT_FALSE(battle_->combat->jiangli);
  EXPECT_TRUE(battle_->infiniteBg->isVisible());
  EXPECT_EQ(hero().getState(), kx::RoleActionState::SprintEnd);
  EXPECT_DOUBLE_EQ(battle_->add, 5);
  advance(1.15);  // 0.6 s + 0.5 s: the hero fires again
  EXPECT_TRUE(hero().isbullet);
  EXPECT_EQ(hero().getState(), kx::RoleActionState::IdleAfterMove);

  // The reward map scrolls out: the next boss stage with the stage backdrop.
  const long long runs = kx::Config.wujinCishu;
  scrollTo(kRewardWidth);
  frames(2);
  EXPECT_EQ(battle_->currentMapCount, 3);
  EXPECT_TRUE(battle_->currentMap()->isCombatMap);
  EXPECT_TRUE(battle_->currentMap()->isVisible());
  EXPECT_TRUE(battle_->infiniteBg->isVisible());
  EXPECT_EQ(kx::Config.currentRewardsMapCount, 2);
  EXPECT_EQ(kx::Config.wujinCishu, runs + 1);
  EXPECT_EQ(battle_->mapTab.size(), 4u) << "the next reward map is appended";
  EXPECT_FALSE(battle_->addMapAct);
  EXPECT_FALSE(battle_->combat->isPlay);
  EXPECT_TRUE(battle_->meterCount);
}

TEST_F(StageFlowTest, ASprintPastTheBossKillsItWithoutScoreAndTheStageClears) {
  kx::MonsterPtr big = boss();
  ASSERT_NE(big, nullptr);
  battle_->meterChongci(100000);
  ASSERT_EQ(battle_->getChongciID(), 2);
  const long long score = battle_->score;
  big->setPosition(hero().getPositionX() - 10, 600);  // behind the hero, out of its reach
  frames(2);
  EXPECT_EQ(big->getState(), kx::MonsterDying);
  EXPECT_EQ(battle_->score, score);
  EXPECT_TRUE(battle_->addMapAct) << "the clear sequence runs as usual";
}

TEST_F(StageFlowTest, AHeroDeadWithinTheFirstStepStillGetsTheNextStage) {
  killBoss();
  advance(0.5);
  hero().setHurtHp(hero().maxHp);
  advance(1.1);
  EXPECT_EQ(kx::Config.currentCombatMapCount, 2);
  ASSERT_EQ(battle_->mapTab.size(), 3u);
  EXPECT_TRUE(battle_->mapTab.back()->isCombatMap);
  EXPECT_FALSE(battle_->battle->isVisible()) << "no banner for a dead hero";
}

}  // namespace
