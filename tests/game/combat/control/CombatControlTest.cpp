// The run controller: the start wait and map tick, spawning, automatic fire, kill credit,
// monster bullets, the field freeze and tear-down, on a small adventure stage.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/combat/BulletLayer.h"
#include "app/combat/Combat.h"
#include "app/combat/InfiniteBG.h"
#include "app/combat/MonsterLayer.h"
#include "app/combat/UICombatLayer.h"
#include "app/datas/BulletEnum.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/objects/Monster.h"
#include "app/datas/objects/Role.h"
#include "engine/anim/ArmatureDataManager.h"
#include "game/combat/BattleFixture.h"

namespace {

// Panel 3000 px long: a monster whose left edge enters after 100 px of scroll, an item
// placeholder that never spawns and one far away.
constexpr const char* kStage = R"({"format":"morv-layout","version":1,"root":{"kind":"Node","children":[
  {"kind":"Panel","name":"Panel_1","tag":0,"size":[3000,640],"children":[
    {"kind":"Node","name":"a_1_1_0_0","position":[1110,400],"size":[100,100],"anchor":[0.5,0.5]},
    {"kind":"Node","name":"i_2_1_0_0","position":[1000,200],"size":[40,40],"anchor":[0.5,0.5]},
    {"kind":"Node","name":"b_1_1_0_0","position":[2900,300],"size":[100,100],"anchor":[0.5,0.5]}]}]}})";

class CombatControlTest : public kxtest::BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    put("res/juqingmoshi/fixture.csb", kStage);
    startBattle();
  }

  kx::StageMapLayer& map() { return *battle_->mapTab.front(); }

  // Lets the start wait pass: the first map tick comes one tick later.
  void startRun() { advance(3.0); }

  kx::MonsterPtr monsterAt(engine::Vec2 at) {
    kx::MapNodeRecord record = kx::findNodeData("t_1_1_0_0");
    return battle_->monsterLayer->createMonster2(&record, at, at);
  }

};

TEST_F(CombatControlTest, MapTickStartsAfterTheWaitAndSpawnsPlaceholdersAsTheyEnter) {
  advance(2.9);
  EXPECT_EQ(map().getPositionX(), 0);
  EXPECT_FALSE(battle_->isUpdateScheduled());
  advance(0.15);
  ASSERT_TRUE(battle_->isUpdateScheduled());
  const float afterStart = map().getPositionX();
  EXPECT_LT(afterStart, 0);
  EXPECT_EQ(std::fmod(-afterStart, 3.0f), 0);  // whole ticks of 3 px
  EXPECT_EQ(battle_->cantouch, 2);

  // 50 ticks a second: 100 px takes 34 ticks; the monster spawns in the frame it enters.
  size_t spawnedAt = 0;
  for (int frame = 0; frame < 60 && battle_->monsterLayer->monsterList.empty(); ++frame) {
    frames(1);
    spawnedAt = static_cast<size_t>(-map().getPositionX());
  }
  ASSERT_EQ(battle_->monsterLayer->monsterList.size(), 1u);
  EXPECT_GE(spawnedAt, 100u);
  EXPECT_LT(spawnedAt, 106u);
  const kx::MonsterPtr& monster = battle_->monsterLayer->monsterList.front();
  EXPECT_FLOAT_EQ(monster->getPositionX(), 960 + 50);
  EXPECT_FLOAT_EQ(monster->getPositionY(), 400);
  // The monster placeholder is consumed; the item stays listed, the far one waits.
  ASSERT_EQ(map().renTab.size(), 2u);
  EXPECT_EQ(map().renTab[0].kind(), kx::kMapNodeItem);
  frames(60);
  EXPECT_EQ(map().renTab.size(), 2u);
  EXPECT_EQ(battle_->killmeter, static_cast<long long>(std::ceil(-map().getPositionX() / 5)));
}

TEST_F(CombatControlTest, AutoFireBurstsByPowerLevel) {
  // The hero's entrance ends at 2.7 s; bursts follow every 0.7 s. The bullet layer stands still
  // so every shot stays listed: a shot at power level L is L + 2 hero bullets.
  const int expectedShots[4] = {4, 4, 5, 7};
  advance(2.7);
  battle_->bulletLayer->unscheduleUpdate();
  auto& list = battle_->bulletLayer->bulletList;
  for (int level = 0; level < 4; ++level) {
    // Set between bursts; the next burst begins within 0.7 s.
    battle_->xkq_bulletState = level;
    for (const auto& bullet : std::vector(list)) bullet->setDead();
    while (list.empty()) frames(1);
    const size_t perShot = static_cast<size_t>(level + 2);
    EXPECT_EQ(list.size(), perShot) << "first shot, level " << level;
    advance(0.05);
    EXPECT_EQ(list.size(), perShot) << "shots are 0.1 s apart";
    advance(0.05);
    EXPECT_EQ(list.size(), 2 * perShot);
    // The last shot of the longest burst leaves 0.6 s after the first; the next burst is due
    // 0.7 s after it.
    advance(0.52);
    EXPECT_EQ(list.size(), static_cast<size_t>(expectedShots[level]) * perShot) << "level " << level;
  }

  // While the laser holds the fire, the timer runs but no burst fires.
  battle_->bulletstate = false;
  for (const auto& bullet : std::vector(list)) bullet->setDead();
  advance(1.5);
  EXPECT_TRUE(list.empty());
}

TEST_F(CombatControlTest, HeroShotKillIsCreditedOnce) {
  startRun();
  battle_->bulletstate = false;  // only the shots made here
  auto monster = monsterAt({600, 320});
  const auto atk = std::make_shared<kx::BulletData>();
  atk->atk = 60;
  // Two shots of two bullets each, one frame apart: 60 + 60 kills the 100 HP monster.
  for (int shot = 0; shot < 2; ++shot) {
    for (int i = 0; i < 2; ++i) {
      battle_->bulletLayer->createOneBullet2(kx::BulletEnum.HERO_BULLET, atk, {578, 320.0f + i * 4}, 0, 0, {});
    }
    frames(1);
  }
  EXPECT_EQ(monster->getState(), kx::MonsterDying);
  EXPECT_EQ(battle_->score, 20);
  EXPECT_EQ(battle_->combonum, 1);
  EXPECT_EQ(battle_->maxCombo, 1);
  EXPECT_EQ(battle_->combat->currentCloseMonsterNum, 1);
  EXPECT_EQ(battle_->combat->currentScore, 20);
  EXPECT_TRUE(battle_->bulletLayer->bulletList.empty());
  // A dying monster is not credited again.
  battle_->bulletLayer->createOneBullet2(kx::BulletEnum.HERO_BULLET, atk, {578, 320}, 0, 0, {});
  frames(5);
  EXPECT_EQ(battle_->score, 20);
  EXPECT_EQ(battle_->combat->currentCloseMonsterNum, 1);
}

TEST_F(CombatControlTest, MonsterBulletsHurtTheHeroOncePerFrameAndSpendShieldCharges) {
  startRun();
  battle_->bulletstate = false;
  const auto shot = std::make_shared<kx::BulletData>();
  shot->atk = 10;
  auto fire = [&](int bullets) {
    const engine::Vec2 at = hero().getWorldPosition();
    for (int i = 0; i < bullets; ++i) {
      battle_->bulletLayer->createOneBullet2(kx::BulletEnum.MONSTER_BULLET, shot, at, 0, 0, {});
    }
    frames(1);
  };
  const double full = hero().hp;
  fire(3);
  EXPECT_DOUBLE_EQ(hero().hp, full - 10);
  EXPECT_TRUE(battle_->bulletLayer->monsterBulletList.empty());

  // Two shield charges: the first hit is absorbed, the second ends the shield and hurts.
  battle_->pra.count = 2;
  hero().Hundun = true;
  fire(1);
  EXPECT_DOUBLE_EQ(hero().hp, full - 10);
  EXPECT_EQ(battle_->hudunAckCount, 1);
  fire(1);
  EXPECT_EQ(battle_->pra.count, 0);
  EXPECT_FALSE(hero().Hundun);
  EXPECT_DOUBLE_EQ(hero().hp, full - 20);
}

TEST_F(CombatControlTest, ContactWhileFiringKillsTheHeroAndStopsTheFieldInTwoSteps) {
  startRun();
  monsterAt(hero().getWorldPosition());
  frames(1);
  EXPECT_EQ(hero().getState(), kx::RoleActionState::Dead);
  // The next frame's update sees the death and stops the controller's clocks at once.
  frames(1);
  EXPECT_FALSE(battle_->isUpdateScheduled());
  const float stoppedAt = map().getPositionX();
  advance(1.0);
  EXPECT_EQ(map().getPositionX(), stoppedAt);
  EXPECT_TRUE(battle_->bulletLayer->isUpdateScheduled());
  EXPECT_TRUE(battle_->monsterLayer->isUpdateScheduled());
  advance(0.3);
  EXPECT_FALSE(battle_->bulletLayer->isUpdateScheduled());
  EXPECT_FALSE(battle_->monsterLayer->isUpdateScheduled());
}

TEST_F(CombatControlTest, FreezeStopsTheFieldAndResumeRestartsItAtOneTickRate) {
  startRun();
  battle_->freezeField();
  EXPECT_FALSE(battle_->isUpdateScheduled());
  EXPECT_FALSE(battle_->bulletLayer->isUpdateScheduled());
  EXPECT_FALSE(battle_->monsterLayer->isUpdateScheduled());
  const float frozenAt = map().getPositionX();
  advance(1.0);
  EXPECT_EQ(map().getPositionX(), frozenAt);

  battle_->resumeField();
  battle_->mapAction();  // a second start replaces the tick instead of doubling it
  EXPECT_TRUE(battle_->isUpdateScheduled());
  EXPECT_TRUE(battle_->bulletLayer->isUpdateScheduled());
  EXPECT_TRUE(battle_->monsterLayer->isUpdateScheduled());
  advance(1.0);
  EXPECT_NEAR(frozenAt - map().getPositionX(), 150, 3);

  // The controller's update runs after the layers': a monster bullet moved onto the hero by
  // this frame's bullet-layer update is caught in the same frame.
  battle_->bulletstate = false;
  const auto shot = std::make_shared<kx::BulletData>();
  shot->atk = 10;
  const double hp = hero().hp;
  const engine::Vec2 at = hero().getWorldPosition();
  battle_->bulletLayer->createOneBullet2(kx::BulletEnum.MONSTER_BULLET, shot, {at.x + 300, at.y}, -30000, 0, {});
  frames(1);
  EXPECT_DOUBLE_EQ(hero().hp, hp - 10);
}

TEST_F(CombatControlTest, ClearDataTearsTheBattleDown) {
  startRun();
  monsterAt({700, 320});
  auto bullets = battle_->bulletLayer;
  auto monsters = battle_->monsterLayer;
  battle_->clearData();
  EXPECT_FALSE(battle_->isUpdateScheduled());
  EXPECT_EQ(battle_->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(battle_->getChildrenCount(), 0u);
  EXPECT_TRUE(monsters->monsterList.empty());
  EXPECT_EQ(bullets->getChildrenCount(), 0u);
  EXPECT_FALSE(bullets->isUpdateScheduled());
  frames(120);  // nothing left runs
  EXPECT_EQ(battle_->getChildrenCount(), 0u);
}

TEST_F(CombatControlTest, ComboChainsKillsAtMostThreeSecondsApart) {
  // (seconds since the previous kill, chain after the kill)
  const std::pair<int, long long> kills[] = {{0, 1}, {1, 2}, {3, 3}, {4, 0}, {0, 1}, {2, 2}};
  for (const auto& [gap, chain] : kills) {
    clock_ += gap;
    battle_->Combo();
    EXPECT_EQ(battle_->combonum, chain) << "gap " << gap;
  }
  EXPECT_EQ(battle_->maxCombo, 3);
  EXPECT_EQ(battle_->combat->currentComboNum, 3);
  clock_ += 4;
  battle_->combomove();
  EXPECT_EQ(battle_->combonum, 0);
}

TEST(CombatControlRules, BossGradeByBossTime) {
  const std::pair<long long, int> grades[] = {{2, 5}, {4, 5}, {5, 4}, {7, 4}, {10, 3}, {15, 2}, {16, 1}};
  for (const auto& [seconds, grade] : grades) EXPECT_EQ(kx::UICombatLayer::clearGrade(seconds), grade) << seconds;
}

}  // namespace
