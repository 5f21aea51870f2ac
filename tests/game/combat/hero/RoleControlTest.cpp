/*
 * Drives a hero in a live scene and checks how touches, state changes, damage and timed actions
 * show up in its position, state, animation and visibility. Touches mostly travel through the
 * dispatcher to the listener that addRoleTouch installs, which moves the hero by the finger's
 * offset and picks a state. Time moves on through advance, so delayed steps such as hold
 * animations or the hiding after death are caught by sampling just before and just after they are
 * due. Loops that need several heroes remove each one from the scene before making the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/datas/DataManager.h"
#include "game/combat/hero/HeroFixture.h"

namespace {

using engine::Vec2;
using kx::RoleActionState;

class RoleControlTest : public kxtest::HeroFixture {};

TEST_F(RoleControlTest, CreationAndInitViewSetTheFields) {
  auto hero = kx::Role::create();
  // actorData hp 160 + petData hp 115 by default.
  EXPECT_DOUBLE_EQ(hero->hp, 275);
  EXPECT_EQ(hero->state, RoleActionState::Idle);
  EXPECT_TRUE(hero->isbullet);
  EXPECT_FALSE(hero->Hundun);
  EXPECT_DOUBLE_EQ(hero->bulletRoleData->atk, 10);
  EXPECT_FALSE(hero->armature1->isVisible());
  EXPECT_FALSE(hero->guangquan3->isVisible());

  // The first number becomes the bullet attack, 10 to 70, while HP stays at 275. The call also
  // moves the state from Idle to IdleAfterMove, so heroes from makeHero start there.
  hero->initView({70, 1, 1});
  EXPECT_DOUBLE_EQ(hero->maxHp, 275);
  EXPECT_EQ(hero->getState(), RoleActionState::IdleAfterMove);
  EXPECT_DOUBLE_EQ(hero->bulletRoleData->atk, 70);
  EXPECT_FLOAT_EQ(hero->Size.width, 200);
  EXPECT_FLOAT_EQ(hero->Size.height, hero->armature->getContentSize().height);
  EXPECT_FLOAT_EQ(hero->getContentSize().height, hero->Size.height);
  EXPECT_EQ(hero->collisionNodes.size(), 3u);
}

TEST_F(RoleControlTest, DragMovesRelativelyAndSetsTheMoveState) {
  auto hero = makeHero();
  hero->addRoleTouch();

  began(Vec2(50, 50));  // far from the hero: a touch anywhere drags
  moved(Vec2(80, 60));
  // From (50, 50) to (80, 60) is +30, +10, which takes (480, 320) to (510, 330). The positive x
  // step is what selects Forward.
  EXPECT_EQ(hero->getPosition(), Vec2(510, 330));
  EXPECT_EQ(hero->getState(), RoleActionState::Forward);
  // Offsets count from the previous touch point, not from where the touch began: 70 - 80 = -10, so
  // x goes from 510 to 500.
  moved(Vec2(70, 60));
  EXPECT_EQ(hero->getPosition(), Vec2(500, 330));
  EXPECT_EQ(hero->getState(), RoleActionState::Back);
  moved(Vec2(70, 90));  // purely vertical counts as back
  EXPECT_EQ(hero->getPosition(), Vec2(500, 360));
  EXPECT_EQ(hero->getState(), RoleActionState::Back);
  ended(Vec2(70, 90));
  EXPECT_EQ(hero->getState(), RoleActionState::IdleAfterMove);
}

// The bound looks at where the hero stands before the move, not only at where it would land. A
// hero strictly inside may therefore be carried past an edge in one step, and the next move that
// still proposes a place beyond the edge puts it back on it.
TEST_F(RoleControlTest, BoundsHoldOnlyOnceTheHeroTouchesAnEdge) {
  auto probe = makeHero();
  // The vertical limits depend on the loaded body, so a throwaway hero supplies its half height
  // before the table is built.
  const float half = probe->halfHeight();
  probe->removeFromParent();

  struct Case {
    Vec2 start;
    Vec2 delta;
    Vec2 expected;
  };
  // The x limits are 100 and 860. From x = 30, a step of 20 proposes 50 and is set to 100, while a
  // step of 100 proposes 130, which is back inside and is kept.
  const std::vector<Case> cases = {
      {{100, 320}, {-50, 0}, {100, 320}},                     // at the left edge
      {{150, 320}, {-120, 0}, {30, 320}},                     // from inside: carried past it
      {{30, 320}, {20, 0}, {100, 320}},                       // beyond it, proposing x <= 100
      {{30, 320}, {100, 0}, {130, 320}},                      // beyond it, proposing x > 100
      {{860, 320}, {50, 0}, {860, 320}},                      // right edge
      {{480, 640 - half}, {0, 30}, {480, 640 - half}},        // top
      {{480, half}, {0, -30}, {480, half}},                   // bottom
      {{480, 320}, {600, 0}, {1080, 320}},                    // from inside to the right: no bound
  };
  for (const auto& c : cases) {
    auto hero = makeHero(c.start);
    hero->addRoleTouch();
    dragBy(c.delta);
    EXPECT_FLOAT_EQ(hero->getPositionX(), c.expected.x) << c.start.x << "," << c.start.y;
    EXPECT_FLOAT_EQ(hero->getPositionY(), c.expected.y) << c.start.x << "," << c.start.y;
    // Lifting the finger ends this drag before the next hero's touch begins.
    ended(Vec2());
    hero->removeFromParent();
  }
}

TEST_F(RoleControlTest, SprintStatesMoveOnlyVerticallyAndKeepTheirState) {
  for (auto s : {RoleActionState::SprintStart, RoleActionState::SprintHold, RoleActionState::SprintEnd}) {
    auto hero = makeHero(Vec2(320, 320));
    hero->addRoleTouch();
    hero->isbullet = false;  // firing is off in sprints
    hero->setRoleActionState(s);
    // The x offset of 200 is dropped, and y becomes 320 + 500 = 820, beyond the 640 high scene.
    dragBy(Vec2(200, 500));
    EXPECT_FLOAT_EQ(hero->getPositionX(), 320);
    EXPECT_FLOAT_EQ(hero->getPositionY(), 820);  // from inside, the bound waits for the edge
    // dragBy left the finger at (900, 600), so this is another 100 upwards. The hero now starts
    // beyond the top edge, and the bound pulls it back to 640 minus its half height.
    moved(Vec2(900, 700));
    EXPECT_FLOAT_EQ(hero->getPositionY(), 640 - hero->halfHeight());
    ended(Vec2());
    EXPECT_EQ(hero->getState(), s);
    hero->removeFromParent();
  }
}

// isbullet gates the state changes but not the movement: the hero still follows the finger by 40.
TEST_F(RoleControlTest, WithoutFiringDragAndLiftChangeNoState) {
  auto hero = makeHero();
  hero->addRoleTouch();
  hero->isbullet = false;
  dragBy(Vec2(40, 0));
  EXPECT_FLOAT_EQ(hero->getPositionX(), 520);
  ended(Vec2());
  EXPECT_EQ(hero->getState(), RoleActionState::IdleAfterMove);
  // The hero was already in IdleAfterMove above, so a lift that wrongly set that state would go
  // unnoticed. Starting from Idle tells the two apart.
  hero->setRoleActionState(RoleActionState::Idle);
  dragBy(Vec2(40, 0));
  ended(Vec2());
  EXPECT_EQ(hero->getState(), RoleActionState::Idle);
}

TEST_F(RoleControlTest, CancelledTouchEndsTheDragWithoutAStateChange) {
  auto hero = makeHero();
  hero->addRoleTouch();
  dragBy(Vec2(30, 0), Vec2(100, 100));
  ASSERT_EQ(hero->getState(), RoleActionState::Forward);
  // Unlike a normal lift, which would give IdleAfterMove here, a cancel leaves Forward in place.
  cancelled(Vec2(130, 100));
  EXPECT_EQ(hero->getState(), RoleActionState::Forward);

  // The next touch drags from its own start point.
  began(Vec2(800, 500));
  moved(Vec2(790, 500));
  // The cancelled drag left the hero at 480 + 30 = 510, and the new one adds 790 - 800 = -10. An
  // offset taken from the old finger position would give a far larger jump.
  EXPECT_EQ(hero->getPosition(), Vec2(500, 320));
}

TEST_F(RoleControlTest, ASecondTouchIsRefusedWhileDragging) {
  auto hero = makeHero();
  hero->addRoleTouch();
  engine::Touch t;
  t.location = Vec2(10, 10);
  // The callbacks are called directly so that the result of onBegan, which tells whether the touch
  // is taken, can be checked.
  ASSERT_TRUE(hero->rune_touch_lis->onBegan(t));
  t.location = Vec2(500, 500);
  EXPECT_FALSE(hero->rune_touch_lis->onBegan(t));
  t.location = Vec2(20, 10);
  // 20 - 10 = +10 from the first finger gives x = 490. Had the refused touch replaced the start
  // point, the offset would be (-480, -490).
  hero->rune_touch_lis->onMoved(t);  // still relative to the first finger
  EXPECT_EQ(hero->getPosition(), Vec2(490, 320));
  hero->rune_touch_lis->onEnded(t);
  t.location = Vec2(500, 500);
  EXPECT_TRUE(hero->rune_touch_lis->onBegan(t));
}

TEST_F(RoleControlTest, DragListenerDoesNotSwallowAndIsInstalledOnce) {
  auto hero = makeHero();
  hero->addRoleTouch();
  auto first = hero->rune_touch_lis;
  // A second listener would apply every drag twice, so a repeated call must keep the one already
  // installed.
  hero->addRoleTouch();
  EXPECT_EQ(hero->rune_touch_lis, first);
  EXPECT_EQ(hero->touchListeners().size(), 1u);
  EXPECT_FALSE(first->isSwallowTouches());

  // A listener below the hero still sees the touch.
  auto below = engine::Node::create();
  scene_->addChild(below, -1);
  bool seen = false;
  auto other = engine::TouchListener::create();
  // The assignment also yields true, so this listener claims the touch it records.
  other->onBegan = [&](const engine::Touch&) { return seen = true; };
  below->addTouchListener(other);
  began(Vec2(10, 10));
  EXPECT_TRUE(seen);
  ended(Vec2(10, 10));

  // Both the hero's own pointer and the node's listener list must be emptied; the drag that
  // follows then has no effect on the hero.
  hero->setTouchFalse();
  EXPECT_FALSE(hero->rune_touch_lis);
  EXPECT_TRUE(hero->touchListeners().empty());
  dragBy(Vec2(50, 0));
  EXPECT_EQ(hero->getPosition(), Vec2(480, 320));
}

// Forward and Back play a short opening movement and then change to a holding one, which is why
// two names are needed. For the other states both names are equal.
struct StateCase {
  RoleActionState state;
  const char* first;
  const char* after;  // 0.6 s later
};

TEST_F(RoleControlTest, EachStatePlaysItsAnimation) {
  const std::vector<StateCase> cases = {
      {RoleActionState::Idle, "daiji", "daiji"},
      {RoleActionState::Forward, "qianjin", "qianjinbaochi"},
      {RoleActionState::Back, "houtui", "houtuibaochi"},
      {RoleActionState::IdleAfterMove, "daiji", "daiji"},
      {RoleActionState::SprintStart, "chongci", "chongci"},
      {RoleActionState::SprintHold, "chongcibaochi", "chongcibaochi"},
      {RoleActionState::SprintEnd, "chongcifanxiang", "chongcifanxiang"},
  };
  for (const auto& c : cases) {
    auto hero = makeHero();
    hero->setRoleActionState(c.state);
    advance(1.0 / 60);
    EXPECT_EQ(movement(hero->armature), c.first) << static_cast<int>(c.state);
    advance(0.6);
    EXPECT_EQ(movement(hero->armature), c.after) << static_cast<int>(c.state);
    EXPECT_EQ(hero->getState(), c.state);
    hero->removeFromParent();
  }
  // Without an argument the state is Idle. The hero starts in IdleAfterMove, so the check sees a
  // real change.
  auto hero = makeHero();
  hero->setRoleActionState();
  EXPECT_EQ(hero->getState(), RoleActionState::Idle);
}

TEST_F(RoleControlTest, ANewStateStopsThePendingHoldAnimation) {
  auto hero = makeHero();
  hero->setRoleActionState(RoleActionState::Forward);
  advance(0.2);
  hero->setRoleActionState(RoleActionState::IdleAfterMove);
  // By now 0.8 s have passed since Forward, beyond the point where its hold animation would start.
  // Were that delayed step still alive, "qianjinbaochi" would have replaced "daiji".
  advance(0.6);
  EXPECT_EQ(movement(hero->armature), "daiji");
}

TEST_F(RoleControlTest, SprintHoldShowsEffectsAndStartsTheRingsInPairs) {
  auto hero = makeHero();
  hero->setRoleActionState(RoleActionState::SprintHold);
  EXPECT_TRUE(hero->armature1->isVisible());
  EXPECT_TRUE(hero->armature2->isVisible());
  EXPECT_EQ(movement(hero->armature1), "zhujuechongci");
  EXPECT_EQ(hero->armature1->getLocalZOrder(), 1);
  EXPECT_EQ(hero->armature2->getLocalZOrder(), -1);
  for (const auto& ring : {hero->guangquan1, hero->guangquan2, hero->guangquan3, hero->guangquan4,
                           hero->guangquan5, hero->guangquan6})
    EXPECT_TRUE(ring->isVisible());

  // Rings rest at x = 110 and move left. At 0.15 s only the first pair has left; at 0.45 s the
  // second has too, while ring 5 still waits.
  advance(0.15);
  EXPECT_LT(hero->guangquan1->getPositionX(), 110);
  EXPECT_LT(hero->guangquan2->getPositionX(), 110);
  EXPECT_FLOAT_EQ(hero->guangquan3->getPositionX(), 110);
  advance(0.3);
  EXPECT_LT(hero->guangquan4->getPositionX(), 110);
  EXPECT_FLOAT_EQ(hero->guangquan5->getPositionX(), 110);

  // One cycle is 0.8 s: grow over 0.3 s to 1.3 while 150 px left, then 200 px more, then home.
  hero->setRoleActionState(RoleActionState::SprintHold);  // restart the cycles
  advance(0.3);
  EXPECT_NEAR(hero->guangquan1->getScale(), 1.3, 0.01);
  // 110 - 150 = -40 at the end of the growing part.
  EXPECT_NEAR(hero->guangquan1->getPositionX(), -40, 0.5);
  advance(0.45);
  // The further 200 px take 0.5 s. After 0.45 s of them the ring has gone 180 px, so it stands at
  // -40 - 180 = -220.
  EXPECT_NEAR(hero->guangquan1->getPositionX(), -220, 2);
  advance(0.1);  // back home at 0.8 s and 0.05 s into the next cycle
  // 0.05 s of the first 0.3 s part covers 150 / 6 = 25 px, hence 110 - 25 = 85.
  EXPECT_NEAR(hero->guangquan1->getPositionX(), 85, 3);

  // Leaving the sprint hold hides nothing: that is the sprint code's job.
  hero->setRoleActionState(RoleActionState::SprintEnd);
  EXPECT_TRUE(hero->armature1->isVisible());
}

// setHurtHp returns whether the hero is dead after the hit, so it gives true both for the killing
// blow and for later hits.
TEST_F(RoleControlTest, LethalDamageKillsOnceAndTheSlowSpeedStays) {
  auto hero = makeHero();
  hero->addRoleTouch();
  // Creates the muzzle flash, so that the death has one to hide.
  hero->playQiangkouAni();
  EXPECT_FALSE(hero->setHurtHp(100));
  EXPECT_DOUBLE_EQ(hero->hp, 175);

  EXPECT_TRUE(hero->setHurtHp(175));  // exactly the remaining HP
  EXPECT_DOUBLE_EQ(hero->hp, 0);
  EXPECT_EQ(hero->getState(), RoleActionState::Dead);
  EXPECT_FALSE(hero->rune_touch_lis);
  advance(1.0 / 60);
  EXPECT_EQ(movement(hero->armature), "siwang");
  EXPECT_FLOAT_EQ(hero->armature->getAnimation()->getSpeedScale(), 0.55f);
  EXPECT_FALSE(hero->armatureQiangkou->isVisible());
  // Kept to show that a hit on the dead hero does not start a second death sequence.
  size_t running = hero->getNumberOfRunningActions();

  EXPECT_TRUE(hero->setHurtHp(50));  // a dead hero: nothing more
  EXPECT_DOUBLE_EQ(hero->hp, 0);
  EXPECT_EQ(hero->getNumberOfRunningActions(), running);
  advance(1.1);
  EXPECT_TRUE(hero->isVisible());
  advance(0.15);  // 1.2 s after the death
  EXPECT_FALSE(hero->isVisible());

  // A revive as the revive screens do it: the idle animation plays at the death speed.
  hero->hp = hero->maxHp;
  hero->setRoleActionState(RoleActionState::IdleAfterMove);
  hero->setVisible(true);
  EXPECT_EQ(movement(hero->armature), "daiji");
  EXPECT_FLOAT_EQ(hero->armature->getAnimation()->getSpeedScale(), 0.55f);
}

TEST_F(RoleControlTest, DeathWithoutAMuzzleFlashIsFine) {
  // playQiangkouAni is not called, so the muzzle flash pointer is null when the death sequence
  // runs and must be tested before use.
  auto hero = makeHero();
  EXPECT_TRUE(hero->setHurtHp(1000));
  advance(1.3);
  EXPECT_FALSE(hero->armatureQiangkou);
  EXPECT_FALSE(hero->isVisible());
}

TEST_F(RoleControlTest, RectsFollowTheBodyBones) {
  auto hero = makeHero(Vec2(300, 200));
  auto rects = hero->getRects();
  ASSERT_EQ(rects.size(), 3u);
  // The hull box sits on the hero and is the widest.
  EXPECT_NEAR(rects[0].y, 200, 1);
  EXPECT_GT(rects[0].width, rects[1].width);
  EXPECT_NEAR(rects[1].y - rects[2].y, 56, 1);

  hero->setPosition(500, 250);
  auto moved = hero->getRects();
  // The boxes are worked out from the current position, so moving the hero by (200, 50) shifts
  // them by the same amount.
  EXPECT_NEAR(moved[0].x - rects[0].x, 200, 0.01);
  EXPECT_NEAR(moved[0].y - rects[0].y, 50, 0.01);
}

TEST_F(RoleControlTest, CollisionBonesStopAtTheFirstGap) {
  // A body whose second box is missing: only the first counts.
  put("res/test/hero.ExportJson", R"({"armatures": {"ZJ_donghua": {
      "bones": [{"name": "lvkuang1", "display": {"width": 20, "height": 10}},
                {"name": "lvkuang3", "display": {"width": 20, "height": 10}},
                {"name": "lvkuang2"}],
      "animations": [{"name": "daiji", "length": 10, "loop": true}]}}})");
  auto& files = engine::ArmatureDataManager::getInstance();
  // The replacement uses the same armature name as the real body, so the loaded data is cleared
  // first to make the hero pick up this one.
  files.clear();
  ASSERT_TRUE(files.addArmatureFileInfo("res/test/hero.ExportJson"));
  auto hero = makeHero();
  // lvkuang2 has no display and ends the search, so lvkuang3 is not counted although it has a box.
  EXPECT_EQ(hero->getRects().size(), 1u);

  put("res/test/bare.ExportJson", R"({"armatures": {"ZJ_donghua": {"bones": [{"name": "body"}]}}})");
  files.clear();
  ASSERT_TRUE(files.addArmatureFileInfo("res/test/bare.ExportJson"));
  auto bare = makeHero();
  EXPECT_TRUE(bare->getRects().empty());
}

TEST_F(RoleControlTest, EntranceFliesInThenInstallsTheDragAndCallsBack) {
  for (bool skip : {false, true}) {
    // With the flag set, the hero still reaches x = 100 in the first 2.7 s, but the drag listener
    // and the callback come only after a further stretch. In both cases the callback runs exactly
    // once.
    kx::DataManager.guanqiachongci = skip;
    auto hero = makeHero(Vec2(-100, 320));
    int called = 0;
    hero->initAction([&] { ++called; });
    advance(2.7);
    EXPECT_NEAR(hero->getPositionX(), 100, 0.01);
    EXPECT_EQ(called, skip ? 0 : 1);
    EXPECT_EQ(static_cast<bool>(hero->rune_touch_lis), !skip);
    advance(3.4);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(hero->rune_touch_lis);
    hero->removeFromParent();
  }
}

TEST_F(RoleControlTest, FadesTouchOnlyTheBody) {
  auto hero = makeHero();
  // The muzzle flash has to exist so its opacity can be compared with the body's.
  hero->playQiangkouAni();
  hero->fadeout(0.3);
  advance(0.35);
  EXPECT_EQ(hero->armature->getOpacity(), 0);
  EXPECT_EQ(hero->armatureQiangkou->getOpacity(), 255);
  hero->fadeIn(0.1);
  advance(0.15);
  EXPECT_EQ(hero->armature->getOpacity(), 255);
}

}  // namespace
