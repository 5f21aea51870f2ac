// The collision pass: the hero touching monsters by case, the guided battle's HP floor and
// skill step, and a boss that lets the hero fire once it stands.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/combat/BulletLayer.h"
#include "app/combat/Combat.h"
#include "app/combat/DropCoin.h"
#include "app/combat/MonsterLayer.h"
#include "app/combat/UICombatLayer.h"
#include "app/datas/BulletEnum.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/objects/Bullet.h"
#include "app/datas/objects/Monster.h"
#include "app/datas/objects/Role.h"
#include "app/newbieGuide/GVutil.h"
#include "app/newbieGuide/NewGuildeLayer.h"
#include "app/tools/Common.h"
#include "engine/io/FileUtils.h"
#include "engine/ui/Button.h"
#include "game/combat/BattleFixture.h"

namespace {

// Starts a running battle for each test. The tests put monsters and shots at exact points, step a
// frame so that the battle's update makes its collision pass, and then read hero, monster and
// battle state.
class CollisionTest : public kxtest::BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    engine::FileUtils::instance().addSearchPath(MORV_SOURCE_DIR);  // the HUD's layout
    put("res/juqingmoshi/fixture.csb", emptyStage(200000));
    kx::DataManager.datas["boss_big"] = engine::Value::parse(
        R"([{"id":1,"hp":100,"atk":10,"speedCoefficient":1,"animateName":"wanxingren","point":50,"dropgroupid":1}])");
    // Every kill drops a medal, which shows where the drop was placed.
    kx::DataManager.datas["drop"] = engine::Value::parse(R"([{"id":1,"itemId":0,"diamond":0,"badge":100,"item":0}])");
    // Fixes the random draws, so a run can be repeated.
    engine::Director::instance().seed(7);
    startBattle();
    // Gets past the 3 s start wait, before which the battle's update is not scheduled and no
    // collision would be seen.
    advance(3.1);
    battle_->bulletstate = false;  // no bursts of the hero in the way
  }

  void TearDown() override {
    BattleFixture::TearDown();
    kx::GVutil::resetTouchLock();
  }

  // The flags are global and are set once the battle is already running, so the collision code has
  // to read them at the time of contact.
  void guided() {
    kx::Config.Mode = true;
    kx::Config.isOpenGuide = true;
  }

  kx::MonsterPtr spawn(const char* name, engine::Vec2 at) {
    // The record is a local, so the pointer to it is good only for the duration of the call.
    kx::MapNodeRecord record = kx::findNodeData(name);
    return battle_->monsterLayer->createMonster2(&record, at, at);
  }
  kx::MonsterPtr monsterAt(engine::Vec2 at) { return spawn("t_1_1_0_0", at); }
  kx::MonsterPtr bossAt(engine::Vec2 at) { return spawn("z_5_1_0_0", at); }

  void fire(const std::string& kind, engine::Vec2 at, double atk) {
    auto shot = std::make_shared<kx::BulletData>();
    shot->atk = atk;
    // With both speeds at 0 the shot stays where it was put, and the next frame's pass finds it
    // there.
    battle_->bulletLayer->createOneBullet2(kind, shot, at, 0, 0, {});
  }
};

TEST_F(CollisionTest, ContactByCase) {
  struct Case {
    const char* name;
    bool guided, boss, firing, invulnerable;
    int charges;
    bool monsterDies, heroDies;
    // Added to both x and y of the contact point: 50 in the guided battle, 70 otherwise. It is 0
    // where nothing dies and no drop exists.
    float dropOffset;
    // A contact costs one charge. With two charges the shield stays up, with one it ends, and the
    // monster dies either way.
    int chargesSpent;
    bool shieldLeft;
    int closeCounted;  // the adventure star counter of destroyed enemies
  };
  const Case cases[] = {
      {"guided battle, small monster", true, false, true, false, 0, true, false, 50, 0, false, 0},
      {"guided battle, boss", true, true, true, false, 0, false, false, 0, 0, false, 0},
      {"one of two shield charges", false, true, true, false, 2, true, false, 70, 1, true, 0},
      {"the last shield charge", false, false, true, false, 1, true, false, 70, 1, false, 0},
      {"invulnerable", false, false, true, true, 0, true, false, 70, 0, true, 0},
      {"firing, unprotected", false, false, true, false, 0, false, true, 0, 0, false, 0},
      {"not firing, boss", false, true, false, false, 0, true, false, 70, 0, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp once, so the loop first closes that battle and then
    // opens a new one. A dead hero, spent charges or score from one row thus stay out of the next,
    // and the framework's own TearDown closes the last battle.
    TearDown();
    SetUp();
    if (c.guided) guided();
    hero().isbullet = c.firing;
    hero().Hundun = c.invulnerable || c.charges > 0;
    battle_->pra.count = c.charges;
    const engine::Vec2 at = hero().getWorldPosition();
    kx::MonsterPtr monster = c.boss ? bossAt(at) : monsterAt(at);
    frames(1);
    EXPECT_EQ(monster->getState() == kx::MonsterDying, c.monsterDies);
    EXPECT_EQ(hero().getState() == kx::RoleActionState::Dead, c.heroDies);
    EXPECT_EQ(battle_->hudunAckCount, c.chargesSpent);
    EXPECT_EQ(hero().Hundun, c.shieldLeft);
    EXPECT_EQ(battle_->combat->currentCloseMonsterNum, c.closeCounted);
    // Has to be an ASSERT, since front() on an empty list is undefined.
    ASSERT_EQ(battle_->shuijingMoveTab.size(), c.monsterDies ? 1u : 0u);
    if (c.monsterDies) {
      const engine::Vec2 drop = battle_->shuijingMoveTab.front()->getPosition() - at;
      EXPECT_NEAR(drop.x, c.dropOffset, 5.5);
      EXPECT_NEAR(drop.y, c.dropOffset, 5.5);
    }
    if (c.monsterDies) EXPECT_GT(battle_->score, 0);
  }
}

TEST_F(CollisionTest, GuidedMonsterBulletsStopAtHalfTheHerosHp) {
  guided();
  const engine::Vec2 at = hero().getWorldPosition();
  // The half is a gate on taking damage and not a clamp. With a maximum of 100 the hero starts at
  // 55, the first hit of 10 takes him to 45, and the second, starting below half, takes nothing
  // although its bullet is still used up.
  hero().hp = hero().maxHp / 2 + 5;
  fire(kx::BulletEnum.MONSTER_BULLET, at, 10);
  frames(1);
  EXPECT_DOUBLE_EQ(hero().hp, hero().maxHp / 2 - 5) << "above half, a hit still hurts";
  fire(kx::BulletEnum.MONSTER_BULLET, at, 10);
  frames(1);
  EXPECT_DOUBLE_EQ(hero().hp, hero().maxHp / 2 - 5);
  EXPECT_TRUE(battle_->bulletLayer->monsterBulletList.empty());
}

TEST_F(CollisionTest, GuidedBossAtHalfHpShowsTheSkillAndItsGuideStep) {
  guided();
  // The step's mark and the button's visibility are both switched off first, so that finding them
  // on later proves that this hit did it.
  kx::Config.guide.guideData[3].isGuide = false;
  auto* skill = battle_->combat->skillBtn;
  ASSERT_NE(skill, nullptr);
  skill->setVisible(false);
  const engine::Vec2 at(700, 500);
  kx::MonsterPtr boss = bossAt(at);
  fire(kx::BulletEnum.HERO_BULLET, at, 0);  // the hero's shot damage (60 of 100) counts
  frames(1);
  // The boss has to survive: 100 - 60 leaves 40, which is above 0 and at or below the half of 50.
  ASSERT_GT(boss->getCurrentHp(), 0);
  ASSERT_LE(boss->getCurrentHp(), boss->maxHp / 2);
  EXPECT_TRUE(skill->isVisible());
  EXPECT_TRUE(kx::Config.guide.guideData[3].isGuide);
  EXPECT_FALSE(battle_->isUpdateScheduled()) << "the battle waits for the step";
  // The overlay is looked for a little later than the stop of the battle, leaving time for it to
  // be added to the scene.
  advance(0.2);
  EXPECT_NE(scene_->getChildByName(kx::NewGuildeLayer::kOverlayName), nullptr);
}

TEST_F(CollisionTest, ABossThatStandsLetsTheHeroFireOnce) {
  hero().playQiangkouAni();  // the flash exists after the first burst
  hero().isbullet = false;    // the boss warning stopped the fire
  kx::MonsterPtr boss = bossAt({800, 560});
  boss->bossGod = true;  // still on its way in
  frames(2);
  EXPECT_FALSE(hero().isbullet);
  // The battle's flag follows the boss's: set while the boss is on its way in, and cleared in the
  // frame that finds it standing.
  EXPECT_TRUE(battle_->bossGod);

  boss->bossGod = false;
  frames(1);
  EXPECT_TRUE(hero().isbullet);
  EXPECT_FALSE(battle_->bossGod);
  // Stops the fire by hand while the boss still stands. If the release were repeated on later
  // frames, the flag would come back on.
  hero().isbullet = false;
  frames(2);
  EXPECT_FALSE(hero().isbullet) << "once per boss";
}

}  // namespace
