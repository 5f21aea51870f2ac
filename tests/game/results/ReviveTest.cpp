// The revive offers in a battle: prices and labels of three revives, the fourth death, the
// count that runs out, refusals, the count held while the server is asked, and an answer that
// comes after the battle has gone.
#include <gtest/gtest.h>

#include "app/combat/BulletLayer.h"
#include "app/combat/Combat.h"
#include "app/combat/MonsterLayer.h"
#include "app/datas/BulletEnum.h"
#include "app/datas/objects/Bullet.h"
#include "app/datas/objects/Monster.h"
#include "app/datas/objects/Pet.h"
#include "engine/anim/ArmatureDataManager.h"
#include "app/results/MRevive.h"
#include "app/results/Revive.h"
#include "app/results/Settle.h"
#include "engine/ui/Button.h"
#include "engine/ui/TestTouch.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "game/combat/BattleFixture.h"
#include "game/results/ResultsFixture.h"

namespace {

using engine::Value;

// Joins the battle fixture with the server that answers from a table. A test kills the hero, waits
// for the offer, taps it and steps frames until the answer to message 1015 is in; then it checks
// the diamonds, the offer's labels and countdown, and the hero. The offer belongs to the battle
// and is hidden, not replaced, after a revive, so its price and remaining revives carry over from
// death to death.
class ReviveTest : public kxtest::ResultsFixtureOn<kxtest::BattleFixture> {
 protected:
  void SetUp() override {
    ResultsFixtureOn::SetUp();
    put("res/wujinmoshi/awujin1.csb", emptyStage(20000));
    put("res/jiangliguanqia/1jiangli1.csb", emptyStage(20000));
    put("res/juqingmoshi/fixture.csb", emptyStage(20000));
    kx::DataManager.datas["mission"] = Value::parse(R"([{"id":1,"fightCount":5,"sweepCount":3}])");
    // 200 diamonds pay for all three revives, 20 + 40 + 60 = 120, so no test is refused for lack
    // of them.
    player({{"diamond", 200}, {"gold", 0}, {"level", 1}});
    kx::Config.start1 = 9000;
    kx::Config.start2 = 30;
    kx::Config.start3 = 25;
    // Accepts by default. The server comes from the base SetUp, so this has to follow it, and
    // tests that want a refusal set another reply before they tap.
    reply(1015, "rebronRes", {{"result", 1}});
  }

  // A battle whose hero has just died; the offer is up.
  kx::ReviveOffer& dieAndOffer(bool endless) {
    // The battle is started on the first death only. Later calls go on with the running one, and
    // their mode argument then has no effect.
    if (!battle_) {
      kx::Config.Mode = endless;
      startBattle();
      advance(4.0);
    }
    // Twice the full health, so that the hit surely kills.
    hero().setHurtHp(hero().maxHp * 2);
    // The offer stays in battle_->revive after a revive, so a pointer that is set is not enough;
    // being visible again is what marks a new death.
    EXPECT_TRUE(stepUntil([&] { return battle_->revive && battle_->revive->isVisible(); }, 200));
    return offer();
  }
  // Dereferences the cast, so the battle must already have made its offer.
  kx::ReviveOffer& offer() { return *dynamic_cast<kx::ReviveOffer*>(battle_->revive.get()); }
  long long diamonds() { return engine::getInt(kx::DataManager.userData["userBaseData"], "diamond"); }
  // Null until a settlement stands in the running scene, which lets the tests wait for it.
  static kx::Settle* settlement() {
    for (const auto& child : engine::Director::instance().getRunningScene()->getChildren()) {
      if (auto* settle = dynamic_cast<kx::Settle*>(child.get())) return settle;
    }
    return nullptr;
  }
};

TEST_F(ReviveTest, ThreeRevivesCostTwentyFortySixtyAndTheFourthDeathEndsTheRunAtOnce) {
  const long long costs[] = {20, 40, 60};
  long long left = 200;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    kx::ReviveOffer& shown = dieAndOffer(true);
    EXPECT_EQ(shown.countLabel->getString(), "0");  // until its first tick
    EXPECT_EQ(shown.costLabel->getString(), std::to_string(costs[i]));
    ASSERT_TRUE(engine::tapWidget(shown.reviveBtn));
    ASSERT_TRUE(stepUntil(idle));
    // The balance goes 200, 180, 140, 80, while the revives left go 2, 1, 0.
    left -= costs[i];
    EXPECT_EQ(diamonds(), left);
    EXPECT_EQ(shown.fuhuo, 2 - i);
    EXPECT_EQ(shown.revivesLabel->getString(), std::to_string(2 - i));
    // The label moves on to the next price at once: 40, 60 and then 80, though the 80 is never
    // charged because no fourth offer comes.
    EXPECT_EQ(shown.costLabel->getString(), std::to_string(costs[i] + 20));
    EXPECT_FALSE(shown.isVisible());
    EXPECT_FALSE(shown.daojishibool);
    EXPECT_EQ(hero().hp, hero().maxHp);
    EXPECT_TRUE(hero().Hundun);
    EXPECT_TRUE(hero().isVisible());
    EXPECT_EQ(hero().getPosition(), engine::Vec2(100, 320));
    // The battle has to be updating again, or the five seconds of the bubble below would not run
    // out.
    EXPECT_TRUE(battle_->isUpdateScheduled());
    advance(5.1);  // the bubble's five seconds
    EXPECT_FALSE(hero().Hundun);
    EXPECT_FALSE(shown.armature);
  }
  EXPECT_EQ(sent(1015), 3u);
  // Not done through dieAndOffer, which would wait for an offer that must not come.
  hero().setHurtHp(hero().maxHp * 2);
  ASSERT_TRUE(stepUntil([] { return settlement() != nullptr; }, 200));  // 1.2 s, no offer
}

TEST_F(ReviveTest, AReviveFlanksTheHeroWithThePetsAndItsBubbleClearsMonsterBullets) {
  // The game's own bubble, 170 x 130, wider than the hero's body.
  constexpr const char* kBubbleFile = "res/ziyuan/xkq_hudun/hudunxin.ExportJson";
  put(kBubbleFile, sourceFile(kBubbleFile));
  engine::ArmatureDataManager::getInstance().addArmatureFileInfo(kBubbleFile);
  // The destructor runs even when an ASSERT leaves the test early, so the armature does not stay
  // in the shared manager for later tests.
  struct Unload {
    ~Unload() { engine::ArmatureDataManager::getInstance().removeArmatureFileInfo(kBubbleFile); }
  } unload;
  // Has to be set before dieAndOffer starts the battle, which then has both pets.
  kx::Config.isPet = true;
  kx::ReviveOffer& shown = dieAndOffer(true);
  ASSERT_TRUE(battle_->pet && battle_->pet2);
  battle_->pet->setPosition(10, 10);  // wherever the death left them
  battle_->pet2->setPosition(10, 10);
  ASSERT_TRUE(engine::tapWidget(shown.reviveBtn));
  ASSERT_TRUE(stepUntil(idle));
  ASSERT_TRUE(hero().Hundun);
  const engine::Vec2 gun = hero().getGunPos();
  EXPECT_TRUE(battle_->pet->isVisible());
  EXPECT_TRUE(battle_->pet2->isVisible());
  EXPECT_NEAR(battle_->pet->getPositionX(), gun.x, 0.5);
  // The hero comes back at height 320 and the pets stand 90 to either side, at 410 and 230, level
  // with the gun along x.
  EXPECT_NEAR(battle_->pet->getPositionY(), 320 + 90, 0.5);
  EXPECT_NEAR(battle_->pet2->getPositionX(), gun.x, 0.5);
  EXPECT_NEAR(battle_->pet2->getPositionY(), 320 - 90, 0.5);

  // A still monster bullet 76 px above the hero, clear of its 60 px body but on the bubble, goes;
  // one far off stays.
  auto shot = std::make_shared<kx::BulletData>();
  shot->atk = 10;
  battle_->bulletLayer->createOneBullet2(kx::BulletEnum.MONSTER_BULLET, shot, hero().getPosition() + engine::Vec2(0, 76),
                                         0, 0, {});
  battle_->bulletLayer->createOneBullet2(kx::BulletEnum.MONSTER_BULLET, shot, engine::Vec2(800, 600), 0, 0, {});
  ASSERT_EQ(battle_->bulletLayer->monsterBulletList.size(), 2u);
  // Second in the list because it was fired second. Keeping the pointer lets the test tell which
  // bullet survived and not just how many.
  const auto far = battle_->bulletLayer->monsterBulletList[1];
  frames(2);
  ASSERT_EQ(battle_->bulletLayer->monsterBulletList.size(), 1u);
  EXPECT_EQ(battle_->bulletLayer->monsterBulletList[0], far);
  EXPECT_EQ(hero().hp, hero().maxHp);
}

TEST_F(ReviveTest, TheCountHandsTheRunOverAtItsFourthTickOnceEvenAfterARefusal) {
  // Replaces the accepting reply from SetUp, so the tap below is refused: no diamonds go and all 3
  // revives are left.
  reply(1015, "rebronRes", {{"result", 0}});
  kx::ReviveOffer& shown = dieAndOffer(false);
  ASSERT_TRUE(engine::tapWidget(shown.reviveBtn));
  ASSERT_TRUE(stepUntil(idle));
  ASSERT_FALSE(shown.tishiTab.empty());
  EXPECT_EQ(diamonds(), 200);
  EXPECT_EQ(shown.fuhuo, 3);
  EXPECT_EQ(kx::Config.ReviveNum, 1);  // a tap counts, accepted or not
  EXPECT_FALSE(shown.hasHandedOver());
  // The refused offer stays up and its count goes on; 300 frames is the limit for it to run out.
  ASSERT_TRUE(stepUntil([&] { return shown.hasHandedOver(); }, 60 * 5));
  EXPECT_EQ(shown.countLabel->getString(), "4");
  EXPECT_NE(runningScene(), "test");  // the defeat screen's scene
  // A tap that comes after the hand-over buys nothing.
  const size_t before = sent(1015);
  // Called directly because the running scene is now another one and a touch would not reach this
  // button.
  shown.onReviveTap();
  advance(0.2);
  EXPECT_EQ(sent(1015), before);
  EXPECT_EQ(diamonds(), 200);
}

TEST_F(ReviveTest, AdventureOfferShowsTheTasksAndItsStarsAndASuccessCountsTwice) {
  kx::Config.Mode = false;
  kx::Config.currentLevel = 1;
  auto& level = kx::DataManager.datas["mission"][0];  // tasks this run does not reach by itself
  level["count1"] = 9000;
  level["count2"] = 30;
  level["count3"] = 25;
  startBattle();
  advance(4.0);
  // Raised before the hero dies, because the offer takes its stars from the HUD. The second stays
  // down, so its star must stay hidden.
  battle_->combat->isOpenStar1 = true;  // the score and kill tasks are met in this run
  battle_->combat->isOpenStar3 = true;
  kx::ReviveOffer& shown = dieAndOffer(false);
  auto& battleOffer = dynamic_cast<kx::MRevive&>(shown);
  EXPECT_TRUE(battleOffer.starMarks[0]->isVisible());
  EXPECT_FALSE(battleOffer.starMarks[1]->isVisible());
  EXPECT_TRUE(battleOffer.starMarks[2]->isVisible());
  // A second offer, made outside any battle, shows the texts and the hidden stars it starts with;
  // setStartNum then shows the first and third by hand.
  auto made = kx::UIBase::create<kx::MRevive>();
  kx::MRevive& adventure = *made;
  EXPECT_EQ(adventure.taskTexts[0]->getString(), "获得分数达到9000");
  EXPECT_EQ(adventure.taskTexts[1]->getString(), "最大combo值达到30");
  EXPECT_EQ(adventure.taskTexts[2]->getString(), "击毁敌机个数达到25");
  EXPECT_FALSE(adventure.starMarks[0]->isVisible());
  adventure.setStartNum({1, 0, 1});
  EXPECT_TRUE(adventure.starMarks[0]->isVisible());
  EXPECT_FALSE(adventure.starMarks[1]->isVisible());
  EXPECT_TRUE(adventure.starMarks[2]->isVisible());
  ASSERT_TRUE(engine::tapWidget(shown.reviveBtn));
  ASSERT_TRUE(stepUntil(idle));
  // One for the tap and one for the accepted answer; the refused tap in the test above leaves it
  // at 1.
  EXPECT_EQ(kx::Config.ReviveNum, 2);
  EXPECT_EQ(diamonds(), 180);
}

TEST_F(ReviveTest, TheCountWaitsForTheServersAnswerAndASecondTapSendsNothing) {
  reply(1015, "rebronRes", {{"result", 0}});
  kx::ReviveOffer& shown = dieAndOffer(true);
  // The server takes requests from here on but keeps its answers until release is called with
  // their sequence id.
  server_->hold();
  ASSERT_TRUE(engine::tapWidget(shown.reviveBtn));
  shown.onReviveTap();  // as a second tap would
  // The condition is never true, so all 360 frames run, more than the 300 within which the other
  // tests see the count run out. The result is false by design and is not checked.
  stepUntil([] { return false; }, 60 * 6);
  EXPECT_EQ(sent(1015), 1u);
  // The count has not moved from 0 in all that time, so it stands still while the answer is
  // awaited.
  EXPECT_EQ(shown.Daojishi, 0);
  EXPECT_FALSE(shown.hasHandedOver());
  server_->release(server_->frames().back().seqId);
  ASSERT_TRUE(stepUntil(idle));
  // The refusal lets the count run again, and at its end the endless run goes to the settlement.
  ASSERT_TRUE(stepUntil([] { return settlement() != nullptr; }, 60 * 5));
}

TEST_F(ReviveTest, AnAnswerAfterTheBattleHasGoneTouchesNothing) {
  kx::ReviveOffer& shown = dieAndOffer(true);
  server_->hold();
  ASSERT_TRUE(engine::tapWidget(shown.reviveBtn));
  // The request has to reach the server before the battle goes, or there would be no late answer
  // to release.
  ASSERT_TRUE(stepUntil([&] { return sent(1015) == 1; }));
  battle_->clearData();
  battle_->removeFromParent();
  // The offer dies with the battle, so the reference shown must not be used from here on.
  battle_.reset();
  advance(0.1);
  server_->release(server_->frames().back().seqId);
  ASSERT_TRUE(stepUntil(idle));
  // The late answer is an accepting one, which would have brought the balance to 180 had it been
  // applied.
  EXPECT_EQ(diamonds(), 200);
}

}  // namespace

namespace {

// The bubble (170 × 130, tested as 155 × 115) reaches past the hero's own box (100 × 60), so a
// monster beside the hero meets the bubble and not the hero.
class ReviveBubbleTest : public ReviveTest {
 protected:
  static constexpr const char* kBubbleFile = "res/ziyuan/xkq_hudun/hudunxin.ExportJson";
  void SetUp() override {
    ReviveTest::SetUp();
    put(kBubbleFile, sourceFile(kBubbleFile));
    engine::ArmatureDataManager::getInstance().addArmatureFileInfo(kBubbleFile);
  }
  void TearDown() override {
    // Unloaded before the base TearDown, in the reverse order of SetUp.
    engine::ArmatureDataManager::getInstance().removeArmatureFileInfo(kBubbleFile);
    ReviveTest::TearDown();
  }
  // Places a monster level with the hero, dx to the right or, when negative, to the left.
  kx::MonsterPtr monsterBesideHero(bool boss, float dx) {
    kx::MapNodeRecord r;
    r.pieces = {"m", "1", "1", "0", "0"};
    r.data = kx::DataManager.datas["monster"][0];
    engine::Vec2 at = hero().getWorldPosition();
    at.x += dx;
    auto monster = battle_->monsterLayer->createMonster2(&r, at, {0, 0});
    // Set after creation, so the boss differs from the ordinary monster in this flag and not in
    // its record.
    monster->isBoss = boss;
    return monster;
  }
};

TEST_F(ReviveBubbleTest, TheBubbleDestroysMonstersThatTouchItButNeverABoss) {
  for (bool endless : {true, false}) {
    SCOPED_TRACE(endless ? "endless" : "adventure");
    kx::ReviveOffer& shown = dieAndOffer(endless);
    ASSERT_TRUE(engine::tapWidget(shown.reviveBtn));
    ASSERT_TRUE(stepUntil(idle));
    // Without the bubble's armature the checks below would say nothing about the bubble.
    ASSERT_TRUE(shown.armature);
    // 110 from the hero's centre: the hero's box reaches 50 and the bubble's 77.5, so the gap is
    // 60 to the hero but 32.5 to the bubble, and the monster's own half width closes the second
    // and not the first.
    auto monster = monsterBesideHero(false, 110);
    auto boss = monsterBesideHero(true, -110);
    const double bossHp = boss->getCurrentHp();
    advance(0.05);
    // No hit boxes are left once a monster is dying, while the boss keeps its own and loses no
    // health.
    EXPECT_TRUE(monster->getRects().empty());  // dying
    EXPECT_EQ(boss->getCurrentHp(), bossHp);
    EXPECT_FALSE(boss->getRects().empty());
    EXPECT_EQ(battle_->score, 0);  // no credit for the bubble's kills
    // Dropping the battle makes dieAndOffer start a new one in the other mode on the next pass.
    battle_->clearData();
    battle_->removeFromParent();
    battle_.reset();
  }
}

}  // namespace
