/*
 * Checks the pool that bullets are drawn from and given back to: its order, what it resets and
 * what happens at its limit. getTargetForPool hands out a kept object or makes one when none is
 * left. pushPool hides and resets an object it has room for, and otherwise just detaches it from
 * its parent.
 */
#include <gtest/gtest.h>

#include "app/datas/ObjectPool.h"
#include "app/datas/objects/Bullet.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "game/combat/bullets/BulletFixture.h"

namespace kxtest {
namespace {

using Pool = kx::ObjectPool<kx::Bullet>;

class PoolTest : public BulletFixture {};

TEST_F(PoolTest, HandsOutLastKeptFirstThenMakesNew) {
  Pool pool(10);
  auto a = pool.getTargetForPool();
  auto b = pool.getTargetForPool();
  ASSERT_NE(a, b);
  EXPECT_EQ(a->getParent(), nullptr);
  pool.pushPool(a);
  pool.pushPool(b);
  // Last in, first out: b was pushed after a.
  EXPECT_EQ(pool.getTargetForPool(), b);
  EXPECT_EQ(pool.getTargetForPool(), a);
  auto fresh = pool.getTargetForPool();
  EXPECT_NE(fresh, a);
  EXPECT_NE(fresh, b);
}

TEST_F(PoolTest, KeptObjectIsHiddenAndResetAndShownWhenHandedOut) {
  Pool pool(10);
  auto bullet = pool.getTargetForPool();
  layer_->addChild(bullet);
  auto data = table(1, 1, 2250);
  data->isRotation = true;
  bullet->initBullet(data);
  frame();
  // The bullet must be turned and have a child before the push, or the resets checked below would
  // show nothing.
  ASSERT_NE(bullet->getRotation(), 0);
  ASSERT_EQ(bullet->getChildrenCount(), 1u);

  pool.pushPool(bullet);
  EXPECT_FALSE(bullet->isVisible());
  EXPECT_EQ(bullet->getChildrenCount(), 0u);
  EXPECT_EQ(bullet->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(bullet->getRotation(), 0);
  EXPECT_EQ(bullet->data, nullptr);
  EXPECT_EQ(bullet->getParent(), layer_.get());  // kept objects stay attached

  auto again = pool.getTargetForPool();
  EXPECT_EQ(again, bullet);
  EXPECT_TRUE(again->isVisible());
  frame();
  EXPECT_EQ(again->getRotation(), 0);  // no spin until a new table asks for it
}

TEST_F(PoolTest, FullPoolDetachesWithoutReset) {
  Pool pool(10);
  for (int i = 0; i < 10; ++i) pool.pushPool(std::make_shared<kx::Bullet>());
  // Leaves nine in the pool, and the next push fills it to ten again, so extra is a bullet outside
  // a full pool.
  auto extra = pool.getTargetForPool();  // one of the kept ten
  pool.pushPool(std::make_shared<kx::Bullet>());
  ASSERT_EQ(pool.size(), 10u);

  layer_->addChild(extra);
  extra->initBullet(table(1, 1, 2250));
  // Marks the bullet, so that a reset would be noticed.
  extra->bulletType = "HERO_BULLET";
  pool.pushPool(extra);
  EXPECT_EQ(pool.size(), 10u);
  EXPECT_EQ(extra->getParent(), nullptr);
  EXPECT_EQ(extra->getChildrenCount(), 1u);  // not reset
  EXPECT_EQ(extra->bulletType, "HERO_BULLET");
  EXPECT_TRUE(extra->isVisible());
}

TEST_F(PoolTest, DefaultCapacityIsFifty) {
  auto pool = Pool::create();
  // Ten more than the limit: the last ten pushes find the pool full.
  for (int i = 0; i < 60; ++i) pool->pushPool(std::make_shared<kx::Bullet>());
  EXPECT_EQ(pool->size(), 50u);
}

TEST_F(PoolTest, BulletKindsAreTheirNames) {
  EXPECT_EQ(kx::BulletEnum.HERO_BULLET, "HERO_BULLET");
  EXPECT_EQ(kx::BulletEnum.PET_BULLET, "PET_BULLET");
  EXPECT_EQ(kx::BulletEnum.MONSTER_BULLET, "MONSTER_BULLET");
  EXPECT_EQ(kx::BulletEnum.HERO_BOOM_BULLET, "HERO_BOOM_BULLET");
}

}  // namespace
}  // namespace kxtest
