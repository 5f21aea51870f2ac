// The laser: the field freeze, the show's timeline, beams following the hero, and the beams
// against monster bullets and monsters.
#include <gtest/gtest.h>

#include "app/datas/BulletEnum.h"
#include "app/datas/objects/Bullet.h"
#include "engine/base/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/TestTouch.h"
#include "game/combat/laser/LaserFixture.h"

namespace {

class LaserSkillTest : public kxtest::LaserFixture {
 protected:
  void SetUp() override {
    LaserFixture::SetUp();
    startBattle();
    advance(3.1);  // the start wait is over: the laser freezes the field
    ASSERT_EQ(battle_->cantouch, 2);
    ASSERT_NE(battle_->combat->skillBtn, nullptr);
    ASSERT_TRUE(engine::tapWidget(battle_->combat->skillBtn));
  }

  kx::BulletLayer::BulletList& beams() { return battle_->bulletLayer->jiguangbulletList; }

  void fireMonsterBullets(engine::Vec2 at, int n) {
    auto shot = std::make_shared<kx::BulletData>();
    shot->atk = 10;
    for (int i = 0; i < n; ++i) {
      battle_->bulletLayer->createOneBullet2(kx::BulletEnum.MONSTER_BULLET, shot, at, 0, 0, {});
    }
  }
};

TEST_F(LaserSkillTest, FreezesTheFieldForThreeSecondsAndRunsTheShow) {
  EXPECT_EQ(kx::Config.jinengNum, 1);
  EXPECT_FALSE(battle_->bulletstate);
  ASSERT_TRUE(battle_->jiguangdiaodu);
  ASSERT_TRUE(battle_->Menban);
  const float frozenAt = map().getPositionX();
  EXPECT_FALSE(battle_->isUpdateScheduled());

  advance(1.0);
  EXPECT_TRUE(beams().empty());
  advance(0.3);
  ASSERT_EQ(beams().size(), 3u);
  EXPECT_EQ(battle_->Menban->getOpacity(), 123);
  advance(1.6);
  EXPECT_EQ(map().getPositionX(), frozenAt) << "the map stands still for 3 s";

  advance(0.2);
  EXPECT_LT(map().getPositionX(), frozenAt);
  EXPECT_TRUE(battle_->isUpdateScheduled());
  EXPECT_FALSE(battle_->bulletstate);

  advance(2.0);  // 5.1 s
  EXPECT_TRUE(battle_->bulletstate);
  advance(1.0);  // 6.1 s
  EXPECT_FALSE(battle_->Menban);
  EXPECT_FALSE(battle_->jiguangdiaodu);
  EXPECT_FALSE(beams().empty());
  advance(1.6);  // 7.7 s
  EXPECT_TRUE(beams().empty());
}

TEST_F(LaserSkillTest, TheClosingShowsTheFlashButLeavesTheFireSwitchAlone) {
  // Fire switched off during the show (a boss warning, a guide pause) stays off after it.
  hero().playQiangkouAni();
  ASSERT_TRUE(hero().armatureQiangkou);
  hero().playQiangkouAni(false);
  advance(5.1);
  EXPECT_TRUE(hero().armatureQiangkou->isVisible());
  EXPECT_FALSE(hero().isbullet);
}

TEST_F(LaserSkillTest, BeamsFollowTheHero150PxApart) {
  advance(3.3);
  ASSERT_EQ(beams().size(), 3u);
  hero().setRolePosition(hero().getPosition() + engine::Vec2(40, -60));
  frames(1);
  const engine::Vec2 gun = hero().getGunPos();
  const float offsets[3] = {0, -150, 150};
  for (size_t i = 0; i < 3; ++i) {
    const engine::Vec2 at = beams()[i]->getWorldPosition();
    EXPECT_NEAR(at.x, gun.x, 0.5) << "beam " << i + 1;
    EXPECT_NEAR(at.y, gun.y + offsets[i], 0.5) << "beam " << i + 1;
  }
}

TEST_F(LaserSkillTest, BeamsDestroyMonsterBulletsAndEachRaisesTheCombo) {
  // Before the hitting time the bullets stay.
  advance(1.5);
  fireMonsterBullets(hero().getGunPos() + engine::Vec2(300, 0), 1);
  frames(1);
  EXPECT_EQ(battle_->bulletLayer->monsterBulletList.size(), 1u);
  for (const auto& bullet : std::vector(battle_->bulletLayer->monsterBulletList)) bullet->setDead();

  advance(1.8);  // 3.3 s: the beams hit
  fireMonsterBullets(hero().getGunPos() + engine::Vec2(300, 0), 2);
  fireMonsterBullets(hero().getGunPos() + engine::Vec2(300, 75), 1);  // between the beams
  frames(1);
  EXPECT_EQ(battle_->bulletLayer->monsterBulletList.size(), 1u);
  EXPECT_EQ(battle_->combonum, 2);
}

TEST_F(LaserSkillTest, AMonsterKilledByTheBeamsIsCreditedOnce) {
  advance(3.3);
  // Beam 1's two boxes both cover the monster: 90 + 90 kills its 100 HP in one frame. The
  // hero moves right so that both boxes are on the screen.
  hero().setRolePosition({500, 320});
  frames(1);
  const std::vector<kx::CollisionRect> rects = beams().front()->getRects();
  ASSERT_EQ(rects.size(), 2u);
  const kx::CollisionRect& box = rects[0].height > rects[1].height ? rects[0] : rects[1];
  auto monster = monsterAt({box.x + box.width / 2 - 40, box.y});
  frames(1);
  EXPECT_EQ(monster->getState(), kx::MonsterDying);
  EXPECT_EQ(battle_->score, 20);
  EXPECT_EQ(battle_->combonum, 1);
  EXPECT_EQ(battle_->combat->currentCloseMonsterNum, 1);
  frames(10);
  EXPECT_EQ(battle_->score, 20);
  EXPECT_EQ(battle_->combat->currentCloseMonsterNum, 1);
}

}  // namespace
