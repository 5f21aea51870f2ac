/*
 * Drives a bullet layer frame by frame and checks movement, culling, hit tests, pooling and reset.
 * A placed bullet joins the list of its kind; a frame moves it and files its rectangle in a tree;
 * isCollision then asks the rectangles of one kind and takes the bullets it hits out of their list
 * and into the pool. A hit test therefore needs a frame after the placing, and it sees the
 * positions after that step.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/combat/bullets/BulletFixture.h"

namespace kxtest {
namespace {

using engine::Vec2;
using kx::BulletEnum;

class BulletLayerTest : public BulletFixture {
 protected:
  void SetUp() override {
    BulletFixture::SetUp();
    // From here on frame() also runs the layer's update; without it the bullets would stay where
    // they were placed.
    layer_->startSchedule();
  }
  static bool listed(const kx::BulletLayer::BulletList& list, const std::shared_ptr<kx::Bullet>& b) {
    return std::find(list.begin(), list.end(), b) != list.end();
  }
};

// One shot and where it must be after one frame. A step is a hundredth of the speed, times f for
// monster bullets: 700 with f 6 gives 42, so 500 becomes 458. With a velocity of (-700, 100) the
// same factor gives -42 and +6.
struct StepCase {
  const char* name;
  std::string kind;
  int type;
  double speed;
  double f;
  Vec2 velocity;
  Vec2 expected;
};

class BulletStep : public BulletLayerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(BulletStep, MovesOneStepPerFrame) {
  const StepCase& c = GetParam();
  // Set before the frame that reads it; the fixture puts it back to 1 for the next test.
  kx::Config.allMonsterSpeed = c.f;
  auto bullet = layer_->createOneBullet2(c.kind, table(1, c.type, c.speed), Vec2(500, 300), c.velocity.x,
                                         c.velocity.y, std::nullopt);
  frame();
  EXPECT_NEAR(bullet->getPositionX(), c.expected.x, 1e-3);
  EXPECT_NEAR(bullet->getPositionY(), c.expected.y, 1e-3);
  // The rectangle used for hit tests must move along with the node.
  EXPECT_NEAR(bullet->rect.x, c.expected.x, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BulletStep,
    ::testing::Values(StepCase{"hero", "HERO_BULLET", 1, 2250, 1, {}, {522.5f, 300}},
                      StepCase{"pet_straight", "PET_BULLET", 2, 2250, 1, {}, {522.5f, 300}},
                      StepCase{"monster_straight", "MONSTER_BULLET", 5, 700, 1, {}, {493, 300}},
                      StepCase{"monster_straight_sprint", "MONSTER_BULLET", 5, 700, 6, {}, {458, 300}},
                      StepCase{"monster_aimed_sprint", "MONSTER_BULLET", 38, 700, 6, {-700, 100}, {458, 306}},
                      StepCase{"hero_ignores_monster_speed", "HERO_BULLET", 1, 2250, 6, {}, {522.5f, 300}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BulletLayerTest, PetBulletKeepsTheMovementOfItsShot) {
  auto data = table(1, 2, 2250);
  layer_->createBullet2("PET_BULLET", data, Vec2(100, 300), Vec2(), false, 1);
  ASSERT_EQ(layer_->petBulletList.size(), 1u);
  auto straight = layer_->petBulletList[0];
  layer_->createBullet2("PET_BULLET", data, Vec2(100, 300), Vec2(), false, 2);
  // Both shots share one table and the second has just written its state there, so the first
  // bullet must keep flying by what it took at its own shot.
  ASSERT_EQ(data->bulletState, 2);
  frame();
  EXPECT_NEAR(straight->getPositionX(), 122.5, 1e-3);
  EXPECT_NEAR(straight->getPositionY(), 300, 1e-3);
  // Index 0 is the straight bullet, so the fan starts at 1. At 3° a step of 22.5 splits into 22.5
  // × cos 3° = 22.469 and 22.5 × sin 3° = 1.178; the rotation has the opposite sign to the angle
  // of flight.
  auto up = layer_->petBulletList[2];  // the +3° bullet of the fan
  EXPECT_NEAR(up->getPositionX() - 100, 22.469, 1e-2);
  EXPECT_NEAR(up->getPositionY() - 300, 1.178, 1e-2);
  EXPECT_FLOAT_EQ(up->getRotation(), -3);
}

TEST_F(BulletLayerTest, CullsOnThePositionBeforeTheStep) {
  auto data = table(1, 1, 2250);
  // The limit lies between these two: 970 is taken out before it moves, while 969 is kept and
  // steps to 991.5. The second frame then finds that one beyond the limit.
  auto gone = place("HERO_BULLET", data, 970, 300);
  auto edge = place("HERO_BULLET", data, 969, 300);
  frame();
  EXPECT_FALSE(listed(layer_->bulletList, gone));
  EXPECT_FALSE(gone->isVisible());  // kept by the pool
  ASSERT_TRUE(listed(layer_->bulletList, edge));
  EXPECT_NEAR(edge->getPositionX(), 991.5, 1e-3);
  // At 991.5 with a width of 20 the left side is at 981.5, past the tree's edge at 960, so the
  // bullet is still listed but lies in no leaf.
  EXPECT_TRUE(layer_->QuadTree->getCollidableObjects({480, 320, 4000, 4000}).empty());
  frame();
  EXPECT_TRUE(layer_->bulletList.empty());
}

TEST_F(BulletLayerTest, CullsNeighbouringOffScreenBulletsInOnePass) {
  auto data = table(2, 5, 700);
  auto keepA = place("MONSTER_BULLET", data, 400, 300);
  // This bullet and the next are neighbours in the list and both off screen, so a pass that
  // stepped on after a removal would skip the second.
  place("MONSTER_BULLET", data, -20, 300);
  place("MONSTER_BULLET", data, 300, -10);
  auto keepB = place("MONSTER_BULLET", data, 200, 300);
  place("MONSTER_BULLET", data, 300, 700);
  frame();
  ASSERT_EQ(layer_->monsterBulletList.size(), 2u);
  EXPECT_EQ(layer_->monsterBulletList[0], keepA);
  EXPECT_EQ(layer_->monsterBulletList[1], keepB);
  EXPECT_EQ(layer_->bulletPool->size(), 3u);
}

TEST_F(BulletLayerTest, HitRemovesExactlyTheOverlappingBullets) {
  auto data = table(1, 1, 2250);
  std::vector<std::shared_ptr<kx::Bullet>> hitting, others;
  for (int i = 0; i < 3; ++i) hitting.push_back(place("HERO_BULLET", data, 470 + i * 5, 300));
  for (int i = 0; i < 4; ++i) others.push_back(place("HERO_BULLET", data, 100, 100 + i * 100));
  frame();  // bullets now at 492.5 .. 502.5 and 122.5
  // The target spans x 500 to 540. The furthest left of the three bullets reaches 492.5 + 10 =
  // 502.5, so all three overlap, and the reported position may be that of any of them.
  std::vector<kx::CollisionRect> monster{{520, 300, 40, 40}};
  auto result = layer_->isCollision(monster, "HERO_BULLET");
  EXPECT_TRUE(result.hit);
  ASSERT_TRUE(result.hasExtra);
  const float x = result.position.x;
  EXPECT_TRUE(x == 492.5f || x == 497.5f || x == 502.5f) << x;
  EXPECT_EQ(result.position.y, 300);
  EXPECT_EQ(layer_->bulletList.size(), 4u);
  for (const auto& b : others) EXPECT_TRUE(listed(layer_->bulletList, b));

  // The rectangles stay filed: a second target the same frame still counts the hits,
  // and removes nothing more.
  auto again = layer_->isCollision({{500, 300, 10, 10}}, "HERO_BULLET");
  EXPECT_TRUE(again.hit);
  EXPECT_EQ(layer_->bulletList.size(), 4u);
}

// Hit tests close the list up without rewriting the places of the bullets that move: every
// later removal in the same frame must still take exactly its own bullet, in a list that keeps
// its order.
TEST_F(BulletLayerTest, RemovalsAfterSeveralHitTestsTakeTheirOwnBullets) {
  // Speed 0 keeps the bullets where they were placed, so the model can repeat the hit test on its
  // stored coordinates.
  auto data = table(1, 1, 0);
  struct Placed {
    std::shared_ptr<kx::Bullet> bullet;
    float x, y;
  };
  std::vector<Placed> model;
  auto add = [&](float x, float y) { model.push_back({place("HERO_BULLET", data, x, y), x, y}); };
  // Ten columns 90 apart and four rows 100 apart: i = 13 stands at 290, 200. The gaps are wider
  // than a bullet, so a small target takes one bullet.
  for (int i = 0; i < 40; ++i) add(20.0f + float(i % 10) * 90, 100.0f + float(i / 10) * 100);
  frame();
  auto expectListed = [&] {
    ASSERT_EQ(layer_->bulletList.size(), model.size());
    for (size_t i = 0; i < model.size(); ++i) EXPECT_EQ(layer_->bulletList[i], model[i].bullet) << i;
  };
  auto hit = [&](kx::CollisionRect target) {
    EXPECT_TRUE(layer_->isCollision({target}, "HERO_BULLET").hit);
    // The model applies the same overlap test with the 20 × 10 size that place gives, and erase_if
    // keeps the order of the rest.
    std::erase_if(model, [&](const Placed& p) { return kx::checkCollsion({p.x, p.y, 20, 10}, target); });
  };
  // Three closings in one frame: near the front, a row in the middle, near the back.
  hit({110, 100, 10, 10});
  hit({470, 200, 200, 10});  // x 380, 470, 560
  hit({830, 400, 10, 10});
  expectListed();

  // Bullets that moved down through every closing leave by their own hand, a new one joins.
  for (size_t at : {model.size() - 1, size_t{25}, size_t{3}}) {
    model[at].bullet->setDead();
    model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
    expectListed();
  }
  add(300, 500);
  hit({740, 300, 10, 10});
  // The last place belongs to the bullet just added; this takes the one before it, which has moved
  // down through the hit as well.
  model[model.size() - 2].bullet->setDead();
  model.erase(model.end() - 2);
  expectListed();

  frame();  // the next frame's pass writes every place again
  model.front().bullet->setDead();
  model.erase(model.begin());
  expectListed();
}

TEST_F(BulletLayerTest, StaleRectangleNeverRemovesTheBulletThatReusedItsNode) {
  auto data = table(1, 1, 2250);
  auto first = place("HERO_BULLET", data, 480, 300);
  frame();
  ASSERT_TRUE(layer_->isCollision({{502.5f, 300, 10, 10}}, "HERO_BULLET").hit);
  // A shot made before the next update takes the same node from the pool.
  auto reused = place("HERO_BULLET", data, 100, 300);
  ASSERT_EQ(reused, first);
  EXPECT_TRUE(layer_->isCollision({{502.5f, 300, 10, 10}}, "HERO_BULLET").hit);
  // The second hit came from the rectangle filed at 502.5 for the node's earlier flight. The same
  // node now stands at x 100 as a new bullet, so removal must not go by the node alone.
  EXPECT_TRUE(listed(layer_->bulletList, reused));
}

TEST_F(BulletLayerTest, MonsterBulletOverTwoHeroRectsIsRemovedOnceWithItsAtk) {
  auto bullet = place("MONSTER_BULLET", table(2, 5, 700, 37), 300, 300);
  auto other = place("MONSTER_BULLET", table(2, 5, 700, 5), 700, 500);
  frame();
  // After its step the bullet is at x 293, inside both rectangles. It must be given back once,
  // which the pool size of 1 shows.
  std::vector<kx::CollisionRect> hero{{290, 295, 30, 20}, {295, 305, 30, 20}};
  auto result = layer_->isCollision(hero, "MONSTER_BULLET");
  EXPECT_TRUE(result.hit);
  ASSERT_TRUE(result.hasExtra);
  EXPECT_EQ(result.atk, 37);
  ASSERT_EQ(layer_->monsterBulletList.size(), 1u);
  EXPECT_EQ(layer_->monsterBulletList[0], other);
  EXPECT_EQ(layer_->bulletPool->size(), 1u);
}

TEST_F(BulletLayerTest, NoHitForEmptyRectsOrOtherKindsOrMisses) {
  auto data = table(1, 1, 2250);
  place("HERO_BULLET", data, 300, 300);
  place("PET_BULLET", data, 300, 300);
  frame();
  EXPECT_FALSE(layer_->isCollision({}, "HERO_BULLET").hit);
  // The target covers the place where the hero and pet bullets now are, 300 + 22.5, so the miss is
  // down to the kind asked for.
  EXPECT_FALSE(layer_->isCollision({{322.5f, 300, 50, 50}}, "HERO_BOOM_BULLET").hit);
  EXPECT_FALSE(layer_->isCollision({{322.5f, 300, 50, 50}}, "HERO_JG").hit);
  EXPECT_FALSE(layer_->isCollision({{700, 600, 10, 10}}, "HERO_BULLET").hit);
  EXPECT_EQ(layer_->bulletList.size(), 1u);
  EXPECT_EQ(layer_->petBulletList.size(), 1u);
  // Each kind asks only its own tree.
  EXPECT_TRUE(layer_->isCollision({{322.5f, 300, 50, 50}}, "PET_BULLET").hit);
  EXPECT_EQ(layer_->bulletList.size(), 1u);
  EXPECT_TRUE(layer_->petBulletList.empty());
}

TEST_F(BulletLayerTest, RemovingByWalkingACopyEmptiesTheList) {
  auto data = table(2, 5, 700);
  for (int i = 0; i < 6; ++i) place("MONSTER_BULLET", data, 100 + i * 50, 300);
  // setDead takes a bullet out of the list, so a loop over the list itself would have it change
  // underneath. The copy also keeps the bullets alive.
  auto copy = layer_->monsterBulletList;
  for (const auto& b : copy) b->setDead();
  EXPECT_TRUE(layer_->monsterBulletList.empty());
  copy[0]->setDead();  // no longer listed: nothing happens
  EXPECT_EQ(layer_->bulletPool->size(), 6u);
}

TEST_F(BulletLayerTest, StartingTwiceKeepsOneUpdatePerFrame) {
  layer_->startSchedule();
  auto bullet = place("HERO_BULLET", table(1, 1, 2250), 100, 300);
  frame();
  // Two updates in the frame would have moved it by 45, to 145.
  EXPECT_NEAR(bullet->getPositionX(), 122.5, 1e-3);
}

TEST_F(BulletLayerTest, GetInstanceWithResetGivesAFreshLayer) {
  auto data = table(1, 1, 2250);
  place("HERO_BULLET", data, 300, 300);
  place("MONSTER_BULLET", table(2, 5, 700), 300, 300);
  layer_->id = 3;
  frame();
  EXPECT_EQ(kx::BulletLayer::getInstance(), layer_);

  // The reset changes what getInstance returns from now on; layer_ still holds the old layer with
  // its bullets.
  auto fresh = kx::BulletLayer::getInstance(true);
  ASSERT_NE(fresh, layer_);
  EXPECT_EQ(kx::BulletLayer::getInstance(), fresh);
  EXPECT_TRUE(fresh->bulletList.empty());
  EXPECT_TRUE(fresh->monsterBulletList.empty());
  EXPECT_EQ(fresh->id, 1);
  EXPECT_EQ(fresh->bulletPool->capacity(), 300u);
  EXPECT_EQ(fresh->QuadTree->leafCount(), 64u);
  EXPECT_TRUE(fresh->QuadTree->getCollidableObjects({480, 320, 960, 640}).empty());
  // The old layer has a bullet filed at this very place, so a miss shows that the two layers share
  // no tree.
  EXPECT_FALSE(fresh->isCollision({{322.5f, 300, 50, 50}}, "HERO_BULLET").hit);
  EXPECT_EQ(layer_->bulletList.size(), 1u);  // the old layer is left to its owner
}

TEST_F(BulletLayerTest, ClearLayerStopsTheUpdateAndRemovesEveryBullet) {
  auto data = table(1, 1, 2250);
  auto listedBullet = place("HERO_BULLET", data, 300, 300);
  place("HERO_BULLET", data, 400, 300)->setDead();  // kept in the pool, still a child
  // The pooled bullet counts as a child too, so clearLayer has to take off more than the listed
  // ones.
  ASSERT_EQ(layer_->getChildrenCount(), 2u);
  layer_->clearLayer();
  EXPECT_EQ(layer_->getChildrenCount(), 0u);
  EXPECT_FALSE(layer_->isUpdateScheduled());
  EXPECT_TRUE(layer_->bulletList.empty());
  frame();
  // No frame ran before the clearing, so the bullet is still at its starting place if the update
  // has really stopped.
  EXPECT_EQ(listedBullet->getPositionX(), 300);
}

}  // namespace
}  // namespace kxtest
