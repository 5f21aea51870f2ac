// The four sprint kinds: what a start changes, ramming (without power-up drops) while it runs,
// each kind's end, and the stage-skip start of an endless run.
#include <gtest/gtest.h>

#include <functional>

#include "app/combat/InfiniteBG.h"
#include "app/datas/BulletEnum.h"
#include "app/datas/objects/Bullet.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "game/combat/laser/LaserFixture.h"

namespace {

using Start = std::function<void(kx::UICombatLayer&)>;

struct SprintCase {
  const char* name;
  int kind;
  Start start;
  double scroll;  // the factor on the map scroll
};

const SprintCase kSprints[] = {
    {"death", 1, [](kx::UICombatLayer& b) { b.deadChongci(2); }, 2},
    {"distance", 2, [](kx::UICombatLayer& b) { b.meterChongci(100); }, 2},
    {"timed", 3, [](kx::UICombatLayer& b) { b.timeChongci(2); }, 2},
    {"stage skip", 4, [](kx::UICombatLayer& b) { b.guanqiaChongci(8, 4); }, 6},
};

class SprintTest : public kxtest::LaserFixture {
 protected:
  void SetUp() override {
    LaserFixture::SetUp();
    // Every kill would drop power-up 2, but for the sprint.
    kx::DataManager.datas["drop"] =
        engine::Value::parse(R"([{"id":1,"itemId":2,"diamond":0,"badge":0,"item":100}])");
    startBattle();
    advance(3.1);
    battle_->bulletstate = false;  // no bursts of the hero in the way
  }

  bool skillEnabled() { return battle_->combat->skillBtn->isEnabled(); }
};

TEST_F(SprintTest, EverySprintSpeedsTheFieldUpRamsAndIgnoresMonsterBullets) {
  for (const SprintCase& sprint : kSprints) {
    SCOPED_TRACE(sprint.name);
    TearDown();
    SetUp();
    ASSERT_EQ(battle_->add, 3);
    sprint.start(*battle_);
    EXPECT_EQ(battle_->getChongciID(), sprint.kind);
    EXPECT_DOUBLE_EQ(battle_->add, 3 * sprint.scroll);
    EXPECT_EQ(kx::Config.allMonsterSpeed, 6);
    EXPECT_EQ(battle_->infiniteBg->add, 22);
    EXPECT_EQ(hero().getState(), kx::RoleActionState::SprintHold);
    EXPECT_FALSE(hero().isbullet);
    EXPECT_FALSE(skillEnabled());

    // Only one sprint at a time.
    battle_->timeChongci(2);
    battle_->meterChongci(50);
    EXPECT_EQ(battle_->getChongciID(), sprint.kind);
    EXPECT_DOUBLE_EQ(battle_->add, 3 * sprint.scroll);

    // A monster the hero touches is destroyed and credited; monster bullets do no harm.
    advance(0.4);  // at the sprint place
    const double hp = hero().hp;
    auto monster = monsterAt(hero().getWorldPosition());
    auto shot = std::make_shared<kx::BulletData>();
    shot->atk = 10;
    battle_->bulletLayer->createOneBullet2(kx::BulletEnum.MONSTER_BULLET, shot, hero().getWorldPosition(), 0, 0, {});
    frames(1);
    EXPECT_EQ(monster->getState(), kx::MonsterDying);
    EXPECT_EQ(battle_->score, 20);
    EXPECT_TRUE(battle_->Daoju.empty()) << "no power-up drops while sprinting";
    EXPECT_DOUBLE_EQ(hero().hp, hp);
  }
}

struct EndCase {
  const char* name;
  Start start;
  Start end;  // what ends it, run before the time passes
  double wait;
};

TEST_F(SprintTest, TheEndRestoresTheFieldAndClearsNonBossMonstersWithoutScore) {
  const EndCase cases[] = {
      // 60 m a second at sprint scroll: 30 m end about 0.5 s after the start.
      {"distance reached", [](kx::UICombatLayer& b) { b.meterChongci(30); }, [](kx::UICombatLayer&) {}, 0.2},
      {"timer", [](kx::UICombatLayer& b) { b.timeChongci(0.5); }, [](kx::UICombatLayer&) {}, 0.15},
      {"after the reward run", [](kx::UICombatLayer& b) { b.guanqiaChongci(8, 4); },
       [](kx::UICombatLayer& b) { b.guanqiaChongciEnd(); }, 0},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.start(*battle_);
    advance(0.4);
    const auto monster = monsterAt({800, 560});
    const auto boss = monsterAt({900, 80});
    boss->isBoss = true;
    boss->bossGod = true;  // still on its way in: it does not switch the hero's fire on
    c.end(*battle_);
    advance(c.wait);
    EXPECT_EQ(battle_->getChongciID(), 0);
    EXPECT_EQ(battle_->pra.meter, 0);
    EXPECT_EQ(battle_->pra.guanqia, 0);
    EXPECT_EQ(battle_->add, 5);
    EXPECT_EQ(kx::Config.allMonsterSpeed, 1);
    EXPECT_EQ(battle_->infiniteBg->add, 0);
    EXPECT_EQ(hero().getState(), kx::RoleActionState::SprintEnd);
    EXPECT_FALSE(hero().isbullet);

    advance(0.55);
    EXPECT_EQ(monster->getState(), kx::MonsterDying);
    EXPECT_NE(boss->getState(), kx::MonsterDying);
    EXPECT_EQ(battle_->score, 0);
    EXPECT_TRUE(hero().isbullet);
    EXPECT_TRUE(skillEnabled());
    EXPECT_EQ(hero().getState(), kx::RoleActionState::IdleAfterMove);

    // The normal scroll after a sprint is 5 px a tick.
    const float x = map().getPositionX();
    frames(3);  // one to three ticks
    EXPECT_EQ(std::fmod(x - map().getPositionX(), 5.0f), 0);
  }
}

TEST_F(SprintTest, ADeathSprintCoversItsMetresThenTheHeroDiesAgain) {
  // A stand-in revive offer, shown when the run reaches it.
  battle_->revive = engine::Node::create();
  battle_->revive->setVisible(false);
  battle_->add = 5;
  const long long start = battle_->killmeter;
  battle_->deadChongci(2);
  EXPECT_DOUBLE_EQ(battle_->pra.meter, static_cast<double>(start) + 200);
  EXPECT_TRUE(battle_->combat->panel->isSwallowTouches());

  advance(1.9);
  EXPECT_EQ(battle_->getChongciID(), 1);
  advance(0.2);
  EXPECT_EQ(battle_->getChongciID(), 0);
  EXPECT_GE(battle_->killmeter, start + 200);
  EXPECT_EQ(battle_->add, 5);
  EXPECT_EQ(hero().getState(), kx::RoleActionState::SprintEnd);
  const auto monster = monsterAt({800, 560});
  advance(0.55);
  EXPECT_EQ(hero().getState(), kx::RoleActionState::Dead);
  EXPECT_FALSE(hero().isbullet);
  EXPECT_NE(monster->getState(), kx::MonsterDying);
  advance(1.5);
  EXPECT_TRUE(battle_->revive->isVisible());
  EXPECT_FALSE(battle_->combat->panel->isSwallowTouches());
  EXPECT_FALSE(skillEnabled());
}

TEST_F(SprintTest, AnEarlyEndedTimedSprintsTimerDoesNotEndTheNextOne) {
  battle_->timeChongci(2);
  advance(0.5);
  battle_->timeChongciEnd();  // as the boss warning does
  EXPECT_EQ(battle_->getChongciID(), 0);
  advance(0.6);
  battle_->timeChongci(2);
  advance(1.0);  // past the first sprint's 2 s
  EXPECT_EQ(battle_->getChongciID(), 3);
  advance(1.1);
  EXPECT_EQ(battle_->getChongciID(), 0);
}

class StageSkipTest : public kxtest::LaserFixture {};

TEST_F(StageSkipTest, PortalIntroGivesTheBonusAndTheStartTimerStartsTheSprint) {
  put("res/jiangliguanqia/1jiangli4.csb", stage("684"));
  kx::Config.Mode = true;
  kx::DataManager.guanqiachongci = true;
  startBattle();
  EXPECT_EQ(battle_->pra.guanqia, 8);
  EXPECT_EQ(kx::Config.currentCombatMapCount, 7);
  advance(4.2);
  EXPECT_EQ(battle_->score, 0);
  advance(0.2);
  EXPECT_GE(battle_->score, 9000);
  EXPECT_LE(battle_->score, 10000);
  EXPECT_GE(battle_->count, 200);
  EXPECT_LE(battle_->count, 300);
  EXPECT_EQ(battle_->getChongciID(), 0);

  advance(1.4);  // 5.8 s
  EXPECT_EQ(battle_->getChongciID(), 4);
  EXPECT_DOUBLE_EQ(battle_->add, 18);
  EXPECT_GE(battle_->killmeter, 3500 * 7);
  kx::DataManager.guanqiachongci = false;
}

}  // namespace
