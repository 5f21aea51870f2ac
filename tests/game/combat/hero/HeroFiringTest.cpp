/*
 * Checks how the hero shoots, shows its effects, leaves the screen and leads its pair of pets, and
 * how the shield bubble sits on it. createBullet puts the hero's shots and the pets' shots into
 * separate lists of the shared bullet layer, and the tests count and place them there. Timed
 * effects are stepped with advance, so the checks sit just before and just after a delay runs out.
 * Pets are optional, and the hero's methods must also work without them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/datas/DataManager.h"
#include "app/datas/objects/xkq_Hudun.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "game/combat/hero/HeroFixture.h"

namespace {

using engine::Vec2;
using kx::RoleActionState;

class HeroFiringTest : public kxtest::HeroFixture {
 protected:
  void SetUp() override {
    HeroFixture::SetUp();
    // The pet animation must be loaded before a test creates a pet, because a pet builds its
    // armature on creation.
    ASSERT_TRUE(engine::ArmatureDataManager::getInstance().addArmatureFileInfo(kx::Pet::kAnimationFile));
  }
};

TEST_F(HeroFiringTest, EachPowerLevelFiresItsBullets) {
  struct Case {
    int power;
    size_t hero;
    size_t perPet;
  };
  // The pet figure counts for one pet, so level 3 gives 5 hero bullets and, with both pets, 6
  // more.
  const std::vector<Case> cases = {{0, 2, 1}, {1, 3, 1}, {2, 4, 3}, {3, 5, 3}};
  for (bool withPets : {false, true}) {
    for (const auto& c : cases) {
      // A new layer for each case keeps bullets of the previous case out of the counts.
      layer_->removeFromParent();
      layer_ = kx::BulletLayer::getInstance(true);
      scene_->addChild(layer_, 5);
      auto hero = makeHero(Vec2(300, 320));
      if (withPets) givePets(*hero);
      hero->createBullet(c.power);
      EXPECT_EQ(layer_->bulletList.size(), c.hero) << c.power;
      EXPECT_EQ(layer_->petBulletList.size(), withPets ? 2 * c.perPet : 0u) << c.power;
      EXPECT_EQ(hero->bulletState, c.power);
      for (const auto& b : layer_->bulletList) {
        EXPECT_EQ(b->data, hero->bulletRoleData);
        EXPECT_NEAR(b->getPositionX(), hero->getGunPos().x, 60);
      }
      if (withPets) {
        // Each pet's bullets start at its own gun: half near the upper pet, half near the lower.
        int upper = 0;
        for (const auto& b : layer_->petBulletList) {
          // The pets fly well apart in height, so a bullet within 20 px of the upper gun is the
          // upper pet's.
          if (std::fabs(b->getPositionY() - hero->pet->getGunPos().y) < 20) {
            ++upper;
            EXPECT_EQ(b->data, hero->pet->bulletPetData);
          } else {
            EXPECT_NEAR(b->getPositionY(), hero->pet2->getGunPos().y, 20);
            EXPECT_EQ(b->data, hero->pet2->bulletPetData);
          }
        }
        // The total is already known to be twice perPet, so this also fixes the lower pet's share.
        EXPECT_EQ(upper, static_cast<int>(c.perPet));
      }
      hero->removeFromParent();
    }
  }
}

TEST_F(HeroFiringTest, RisingPowerPlaysTheUpgradeAnimations) {
  auto hero = makeHero();
  hero->createBullet(0);
  EXPECT_FALSE(hero->armatureCapacity);
  // The animation compares with the level fired before, so the first shot at 0 shows nothing and
  // the rise to 2 does.
  hero->createBullet(2);
  ASSERT_TRUE(hero->armatureCapacity);
  EXPECT_FALSE(hero->armatureCapacity2);
  EXPECT_EQ(movement(hero->armatureCapacity), "wuqishengji");
  EXPECT_FLOAT_EQ(hero->armatureCapacity->getPositionX(), 20);
  EXPECT_FLOAT_EQ(hero->armatureCapacity->getPositionY(), hero->Size.height * 2 / 3);
  // Lets the animation finish, so that a wrong replay would be seen as no longer complete.
  advance(1);
  ASSERT_TRUE(hero->armatureCapacity->getAnimation()->isComplete());
  hero->createBullet(2);  // same level: nothing
  EXPECT_TRUE(hero->armatureCapacity->getAnimation()->isComplete());

  hero->createBullet(3);
  ASSERT_TRUE(hero->armatureCapacity2);
  EXPECT_EQ(movement(hero->armatureCapacity2), "baozou");
  advance(1);
  hero->createBullet(2);  // falling: nothing
  EXPECT_TRUE(hero->armatureCapacity->getAnimation()->isComplete());
  EXPECT_TRUE(hero->armatureCapacity2->getAnimation()->isComplete());
  // The drop to 2 was remembered, so going back to 3 counts as a new rise and plays again.
  hero->createBullet(3);
  EXPECT_TRUE(hero->armatureCapacity2->getAnimation()->isPlaying());
}

TEST_F(HeroFiringTest, GunPositionFollowsTheHeroAndItsScale) {
  auto hero = makeHero(Vec2(400, 300));
  Vec2 gun = hero->getGunPos();
  EXPECT_GT(gun.x, 400 + 30);
  EXPECT_NEAR(gun.y, 300, 1);
  hero->setPosition(640, 365);
  hero->setScale(0.6f);
  Vec2 small = hero->getGunPos();
  // The gun lies a fixed 30 px ahead plus a part that scales with the hero. Only that second part
  // shrinks to 0.6.
  EXPECT_NEAR(small.x - 30 - 640, (gun.x - 30 - 400) * 0.6, 0.01);
  EXPECT_NEAR(small.y, 365, 1);
}

TEST_F(HeroFiringTest, MuzzleFlashIsCreatedFirstThenSwitchesFiring) {
  auto hero = makeHero();
  hero->isbullet = false;
  // The first call builds the flash and leaves isbullet as it was. Code that relies on this call
  // to start the firing must have set the flag itself.
  hero->playQiangkouAni(true, 0.7);  // only creates the flash
  ASSERT_TRUE(hero->armatureQiangkou);
  EXPECT_FALSE(hero->isbullet);
  EXPECT_TRUE(hero->armatureQiangkou->isVisible());
  EXPECT_FLOAT_EQ(hero->armatureQiangkou->getRotation(), 90);
  EXPECT_FLOAT_EQ(hero->armatureQiangkou->getScale(), 0.6f);
  EXPECT_FLOAT_EQ(hero->armatureQiangkou->getAnimation()->getSpeedScale(), 2);
  EXPECT_EQ(hero->armatureQiangkou->getPosition(), Vec2(110, 8));
  EXPECT_EQ(movement(hero->armatureQiangkou), "qiangkoupenshe_lan");

  hero->playQiangkouAni(false);
  EXPECT_FALSE(hero->isbullet);
  EXPECT_FALSE(hero->armatureQiangkou->isVisible());

  hero->playQiangkouAni(true, 0.7);
  EXPECT_TRUE(hero->isbullet);  // at once
  // The 0.7 s holds back only the flash: it is hidden at 0.6 s and visible at 0.75 s, while firing
  // was on from the start.
  advance(0.6);
  EXPECT_FALSE(hero->armatureQiangkou->isVisible());
  advance(0.15);
  EXPECT_TRUE(hero->armatureQiangkou->isVisible());

  hero->playQiangkouAni(false);
  hero->playQiangkouAni();  // no choice: nothing
  EXPECT_FALSE(hero->isbullet);
  hero->playQiangkouAni(true);
  EXPECT_TRUE(hero->armatureQiangkou->isVisible());
}

TEST_F(HeroFiringTest, CoinAnimationShowsForHalfASecondAfterTheLastCoin) {
  auto hero = makeHero();
  hero->playGoldAni();
  advance(1.0 / 60);
  ASSERT_TRUE(hero->armatureChijinbi);
  EXPECT_TRUE(hero->armatureChijinbi->isVisible());
  EXPECT_FLOAT_EQ(hero->armatureChijinbi->getScale(), 1.3f);
  EXPECT_EQ(movement(hero->armatureChijinbi), "Animation1");
  advance(0.3);
  // The second coin starts the half second again. At 0.35 s after it the animation still shows,
  // and at 0.55 s it is gone.
  hero->playGoldAni();
  advance(0.35);  // past the first coin's 0.5 s
  EXPECT_TRUE(hero->armatureChijinbi->isVisible());
  advance(0.2);
  EXPECT_FALSE(hero->armatureChijinbi->isVisible());
}

TEST_F(HeroFiringTest, RunOffCutsABurstAndFliesOffScreen) {
  auto hero = makeHero(Vec2(400, 300));
  givePets(*hero);
  hero->addRoleTouch();
  hero->playQiangkouAni();
  hero->setRoleActionState(RoleActionState::Forward);
  // A fire burst as the run controller runs it on the hero.
  int shots = 0;
  std::vector<engine::ActionPtr> burst;
  // Shots fall at 0, 0.1, 0.2 s and so on, so two have been fired after 0.15 s and three are left
  // to be cut.
  for (int i = 0; i < 5; ++i) {
    burst.push_back(engine::CallFunc::create([&] {
      ++shots;
      hero->createBullet(0);
    }));
    burst.push_back(engine::DelayTime::create(0.1));
  }
  hero->runAction(engine::Sequence::create(std::move(burst)));
  advance(0.15);
  ASSERT_EQ(shots, 2);

  // The hero's running actions have to be stopped here, or the rest of the burst would go on
  // firing during the run-off.
  hero->winAction();
  EXPECT_FALSE(hero->rune_touch_lis);
  EXPECT_FALSE(hero->isbullet);
  EXPECT_EQ(hero->getState(), RoleActionState::IdleAfterMove);
  EXPECT_FALSE(hero->armatureQiangkou->isVisible());
  advance(0.9);
  EXPECT_EQ(shots, 2);
  EXPECT_FLOAT_EQ(hero->getPositionX(), 400);

  // After 1 s: to x 1160 at 600 px/s, i.e. (1160 - 400) / 600 s; the pets to x 1260.
  advance(0.1 + (1160.0 - 400) / 600 / 2);
  // Half of the flight is 380 px, so 400 + 380 = 780. The tolerance of 12 px is 0.02 s at this
  // speed.
  EXPECT_NEAR(hero->getPositionX(), 780, 12);
  advance(2);
  EXPECT_FLOAT_EQ(hero->getPositionX(), 1160);
  EXPECT_FLOAT_EQ(hero->getPositionY(), 300);
  // The pets end 100 px beyond the hero, which is their usual offset in x.
  EXPECT_FLOAT_EQ(hero->pet->getPositionX(), 1260);
  EXPECT_FLOAT_EQ(hero->pet2->getPositionX(), 1260);
  EXPECT_EQ(movement(hero->armature), "daiji");
}

class PetTest : public HeroFiringTest {};

TEST_F(PetTest, PetsTakeTheirOffsetsAndFollowTheDrag) {
  auto hero = makeHero(Vec2(-100, 320));
  // The pets fly 100 px ahead, one above and one below by two thirds of the hero's height.
  const float lift = hero->Size.height * 2 / 3;
  givePets(*hero);
  EXPECT_EQ(hero->petAddPos, Vec2(100, lift));
  EXPECT_EQ(hero->pet->getPosition(), Vec2(0, 320 + lift));
  EXPECT_EQ(hero->pet2->getPosition(), Vec2(0, 320 - lift));

  // A direct placement takes the pets along at once, unlike a drag.
  hero->setRolePosition(Vec2(300, 300));
  EXPECT_EQ(hero->pet->getPosition(), Vec2(400, 300 + lift));
  EXPECT_EQ(hero->pet2->getPosition(), Vec2(400, 300 - lift));

  // Pets trail a drag by 0.1 s.
  hero->addRoleTouch();
  dragBy(Vec2(50, 20));
  EXPECT_EQ(hero->pet->getPosition(), Vec2(400, 300 + lift));
  advance(0.1);
  EXPECT_EQ(hero->pet->getPosition(), Vec2(400 + 50, 320 + lift));
  EXPECT_EQ(hero->pet2->getPosition(), Vec2(400 + 50, 320 - lift));
  ended(Vec2());

  // Removing the drag draws them back to formation in 0.1 s.
  hero->pet->setPosition(0, 0);
  hero->setTouchFalse();
  advance(0.1);
  EXPECT_EQ(hero->pet->getPosition(), Vec2(450, 320 + lift));
  hero->pet->setPosition(0, 0);
  hero->setTouchFalse();  // no listener: the pets stay
  advance(0.1);
  EXPECT_EQ(hero->pet->getPosition(), Vec2(0, 0));
}

TEST_F(PetTest, OnlyAPairOfPetsIsTaken) {
  auto hero = makeHero();
  auto one = kx::Pet::create();
  one->setPosition(5, 5);
  // A single pet is refused as a whole: the hero keeps no pet and the one passed in is not moved.
  hero->setPet(one, nullptr);
  EXPECT_FALSE(hero->pet);
  EXPECT_EQ(one->getPosition(), Vec2(5, 5));
  // Every pet step is skipped without pets.
  hero->setRolePosition(Vec2(200, 200));
  hero->addRoleTouch();
  dragBy(Vec2(10, 0));
  advance(0.2);
  hero->createBullet(1);
  EXPECT_TRUE(layer_->petBulletList.empty());
}

TEST_F(PetTest, SprintPlaceMovesHeroAndPetsAndReinstallsTheDrag) {
  auto hero = makeHero(Vec2(600, 500));
  const float lift = hero->Size.height * 2 / 3;
  givePets(*hero);
  hero->addRoleTouch();
  hero->setSprintPreparePos();
  // The drag is taken away during the move, since a touch would pull the hero off its target. It
  // is back when the move ends.
  EXPECT_FALSE(hero->rune_touch_lis);
  advance(0.31);
  EXPECT_EQ(hero->getPosition(), Vec2(320, 320));
  EXPECT_TRUE(hero->rune_touch_lis);
  EXPECT_EQ(hero->pet->getPosition(), Vec2(420, 320 + lift));
  EXPECT_EQ(hero->pet2->getPosition(), Vec2(420, 320 - lift));

  // A hero already in a sprint must not be pulled to the starting place, and its drag stays
  // installed.
  hero->setRoleActionState(RoleActionState::SprintHold);
  hero->setPosition(500, 500);
  hero->setSprintPreparePos();  // in a sprint: nothing
  advance(0.4);
  EXPECT_EQ(hero->getPosition(), Vec2(500, 500));
  EXPECT_TRUE(hero->rune_touch_lis);
}

TEST_F(PetTest, EntranceMovesThePetsToo) {
  auto hero = makeHero(Vec2(-100, 320));
  givePets(*hero);
  hero->initAction({});
  advance(2.7);
  // With the hero starting at -100 the pets start at 0, so they have moved 200 px along with it.
  EXPECT_NEAR(hero->pet->getPositionX(), 200, 0.01);
  EXPECT_NEAR(hero->pet2->getPositionX(), 200, 0.01);
}

TEST_F(PetTest, EachPetHasItsOwnTableAndFixedDamage) {
  // Attack is read when a pet is created, so it must be set before the two calls below.
  kx::DataManager.petData["attack"] = 40;
  auto a = kx::Pet::create();
  auto b = kx::Pet::create();
  kx::DataManager.petData["attack"] = 99;  // an upgrade during the battle changes nothing
  EXPECT_DOUBLE_EQ(a->atk, 40);
  EXPECT_DOUBLE_EQ(a->data.atk, 40);
  // Separate bullet tables keep a change to one pet's shots from reaching the other.
  EXPECT_NE(a->bulletPetData, b->bulletPetData);
  EXPECT_EQ(a->bulletPetData->type, 2);
  EXPECT_DOUBLE_EQ(a->bulletPetData->speed, 2250);
  EXPECT_EQ(a->state, 1);
  EXPECT_FLOAT_EQ(a->armature->getScale(), 0.7f);
  EXPECT_EQ(movement(a->armature), "jm_zhujuechongwu");

  scene_->addChild(a);
  a->setPosition(200, 100);
  EXPECT_NEAR(a->getGunPos().x, 230, 0.01);
  EXPECT_NEAR(a->getGunPos().y, 100, 0.01);
}

class ShieldTest : public kxtest::HeroFixture {};

TEST_F(ShieldTest, OneBubbleOnTheHeroWithItsRect) {
  auto hero = makeHero();
  auto bubble = kx::xkq_Hudun::create();
  scene_->addChild(bubble);
  // There is no rectangle until a bubble has been put on a hero, so callers must test the result
  // before using it.
  EXPECT_FALSE(bubble->getRect());

  bubble->addHundun(hero.get(), 1);
  ASSERT_TRUE(bubble->armature);
  EXPECT_EQ(bubble->armature->getParent(), hero.get());
  const size_t children = hero->getChildrenCount();
  advance(0.3);
  // The frame reached is kept to prove the restart: after the second call the animation must stand
  // at an earlier one.
  double playedTo = bubble->armature->getAnimation()->getCurrentFrame();
  ASSERT_GT(playedTo, 0);
  bubble->addHundun(hero.get(), 2);  // restarts, no second bubble
  EXPECT_EQ(hero->getChildrenCount(), children);
  EXPECT_LT(bubble->armature->getAnimation()->getCurrentFrame(), playedTo);
  EXPECT_EQ(movement(bubble->armature), "hudunxin");

  auto rect = bubble->getRect();
  ASSERT_TRUE(rect);
  engine::Rect box = bubble->armature->getBoundingBox();
  // The rectangle is 10 px smaller than the drawn bubble in both directions.
  EXPECT_FLOAT_EQ(rect->size.width, box.size.width - 10);
  EXPECT_FLOAT_EQ(rect->size.height, box.size.height - 10);
  EXPECT_GT(rect->size.width, 100);

  // Takes the bubble off the hero, and with it the rectangle.
  bubble->addHudunVisible();
  EXPECT_FALSE(bubble->getRect());
  EXPECT_EQ(hero->getChildrenCount(), children - 1);
  bubble->addHudunVisible();  // twice is harmless
}

}  // namespace
