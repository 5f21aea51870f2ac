// Drops of killed monsters, collecting crystals, medals, gold coins and power-up items, the
// magnets, the item effects and the battle's guide pause.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/combat/Combat.h"
#include "app/combat/DropCoin.h"
#include "app/combat/DropItem.h"
#include "app/combat/MonsterLayer.h"
#include "app/combat/UICombatLayer.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/objects/Monster.h"
#include "app/datas/objects/Role.h"
#include "app/newbieGuide/GVutil.h"
#include "app/newbieGuide/NewGuildeLayer.h"
#include "app/tools/Common.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/TestTouch.h"
#include "game/combat/BattleFixture.h"

namespace {

// The stage has one panel without children, so it adds no monsters or coins of its own to the
// lists that the tests count.
constexpr const char* kStage = R"({"format":"morv-layout","version":1,"root":{"kind":"Node","children":[
  {"kind":"Panel","name":"Panel_1","tag":0,"size":[3000,640],"children":[]}]}})";

// Reach and pull distances below are written as offsets from this point.
const engine::Vec2 kHeroAt(300, 300);

class PickupsTest : public kxtest::BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    put("res/juqingmoshi/fixture.csb", kStage);
    // The times for items 3, 5 and 6 are a second or less, so expiry can be reached with small
    // advances. Item 1 has 5, a value that one test recognises in DaoJuTime.
    kx::DataManager.datas["item"] = engine::Value::parse(
        R"([{"id":1,"itemtime":5},{"id":3,"itemtime":1},{"id":5,"itemtime":0.05},{"id":6,"itemtime":1}])");
    engine::Director::instance().seed(7);
    startBattle();
    hero().setPosition(kHeroAt);
  }

  void TearDown() override {
    BattleFixture::TearDown();
    kx::GVutil::resetTouchLock();
  }

  // Replaces the whole table, so the next kill() rolls from the new row and nothing from an
  // earlier one remains.
  void dropTable(const std::string& rows) { kx::DataManager.datas["drop"] = engine::Value::parse(rows); }

  // The monster stands 400 px from the hero, outside the 150 px near pull, so its drops are not
  // drawn in at once.
  void kill() {
    kx::MapNodeRecord record = kx::findNodeData("t_1_1_0_0");
    kx::MonsterPtr monster = battle_->monsterLayer->createMonster2(&record, engine::Vec2(700, 300), engine::Vec2(700, 300));
    battle_->createdaoju2(monster.get(), engine::Vec2(700, 300));
  }

  // Counts in shuijingMoveTab, which holds a pickup from the moment it drops, and not in Coinlist,
  // which it joins half a second later. The comparison adds 1 for a match and 0 otherwise.
  int coinsOf(int biaoji) const {
    int n = 0;
    for (const auto& coin : battle_->shuijingMoveTab) n += coin->biaoji == biaoji;
    return n;
  }

  // A crystal or medal already collectable.
  std::shared_ptr<kx::DropCoin> coinAt(engine::Vec2 at, int biaoji = kx::DropCoin::kBlueCrystal) {
    auto coin = std::make_shared<kx::DropCoin>("res/ziyuan/daojuimage/lanshuijing.png");
    coin->biaoji = biaoji;
    // Numbers hand-made pickups from 1000 by the current list size: the first gets 1000, and a
    // second one added while the first is still listed gets 1001.
    coin->indexid = 1000 + static_cast<int>(battle_->Coinlist.size());
    coin->setPosition(at);
    battle_->addChild(coin, 1);
    // Entering both lists at once skips the half-second wait of a real drop, so the next
    // CoinForRole() can collect it.
    battle_->Coinlist.push_back(coin);
    battle_->shuijingMoveTab.push_back(coin);
    return coin;
  }

  // Puts the item on the hero and runs one collection check, so its effect is in place when this
  // returns. No drop roll takes place, and tests that need an item time set DaoJuTime themselves.
  void collectItem(int id) {
    battle_->createDaoju(3, hero().getPosition(), 1, "", 0, "", 0, 0, id);
    battle_->DaojuForRole();
  }

};

// ---------------------------------------------------------------------------------------------
// Drops

TEST_F(PickupsTest, DropRollsCreateCrystalsByTheCountsAndTypes) {
  struct Case {
    const char* type;
    const char* count;
    int blue;
    int purple;
  };
  const Case cases[] = {
      {"1", "3|2", 3, 0},    // no second type: the first count only
      {"1|2", "3|2", 3, 2},  // both parts: blue and purple
      {"1|2", "4", 4, 0},    // a single count is blue
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " / " + c.count);
    // Drops of the previous case would otherwise be counted again. The index counter is not reset,
    // so it is compared by its increase.
    battle_->shuijingMoveTab.clear();
    const int before = battle_->indexid;
    dropTable(std::string(R"([{"id":1,"diamond":100,"badge":0,"item":0,"itemId":0,"badgeCount":5,"diamondType":")") +
              c.type + R"(","diamondCount":")" + c.count + R"("}])");
    kill();
    EXPECT_EQ(coinsOf(kx::DropCoin::kBlueCrystal), c.blue);
    EXPECT_EQ(coinsOf(kx::DropCoin::kPurpleCrystal), c.purple);
    // Each crystal takes one index: types "1|2" with counts "3|2" give 3 blue and 2 purple, so the
    // counter rises by 5.
    EXPECT_EQ(battle_->indexid, before + c.blue + c.purple);
    // Only a lower bound, because streaklist is not cleared between the cases and still holds
    // earlier entries.
    EXPECT_EQ(battle_->streaklist.size() >= static_cast<size_t>(c.blue + c.purple), true);
  }
}

TEST_F(PickupsTest, CrystalsFlyLeftAndJoinTheCollectableListHalfASecondLater) {
  dropTable(R"([{"id":1,"diamond":100,"badge":0,"item":0,"itemId":0,"diamondType":"1","diamondCount":"1"}])");
  kill();
  ASSERT_EQ(battle_->shuijingMoveTab.size(), 1u);
  auto coin = battle_->shuijingMoveTab.front();
  // A fresh drop is moving but not yet collectable, so CoinForRole() could not credit it here.
  EXPECT_TRUE(battle_->Coinlist.empty());
  // Just past the half second after which the crystal becomes collectable.
  advance(0.55);
  ASSERT_EQ(battle_->Coinlist.size(), 1u);
  // Its path first goes right by `random`, then ends at x = -50.
  EXPECT_GE(battle_->random, 100);
  EXPECT_LE(battle_->random, 200);
  advance(3.0);
  EXPECT_LE(coin->getPositionX(), -20);
}

TEST_F(PickupsTest, MedalRollGivesOneMedalWhateverTheBadgeCount) {
  // The badge weight takes the whole roll, while badgeCount 5 and diamondCount 3 are set to show
  // that neither changes the result.
  dropTable(R"([{"id":1,"diamond":0,"badge":100,"item":0,"itemId":0,"badgeCount":5,"diamondCount":"3"}])");
  kill();
  EXPECT_EQ(coinsOf(kx::DropCoin::kMedal), 1);
  EXPECT_EQ(coinsOf(kx::DropCoin::kBlueCrystal), 0);
  EXPECT_EQ(battle_->LiziList.size(), 1u);  // the medal always has its particle effect
}

TEST_F(PickupsTest, ItemRollIsSuppressedDuringASprintAndWhileItsFlagIsSet) {
  dropTable(R"([{"id":1,"diamond":0,"badge":0,"item":100,"itemId":3}])");
  // The item weight is 100, so without the sprint this kill would drop item 3.
  battle_->useChongciID = 1;
  kill();
  EXPECT_TRUE(battle_->Daoju.empty());
  EXPECT_EQ(battle_->DaoJuTime, 0);  // no item id: the item time stays

  battle_->useChongciID = 0;
  // JiaQiangBullet is the flag of item 3. While it is set a second one may not drop, even with the
  // sprint over.
  battle_->JiaQiangBullet = true;
  kill();
  EXPECT_TRUE(battle_->Daoju.empty());

  battle_->JiaQiangBullet = false;
  kill();
  ASSERT_EQ(battle_->Daoju.size(), 1u);
  EXPECT_EQ(battle_->Daoju.front()->id, 3);
  // The value comes from the itemtime of row 3 in the item table.
  EXPECT_EQ(battle_->DaoJuTime, 1);
  const float tx = battle_->Daoju.front()->tx;
  const float ty = battle_->Daoju.front()->ty;
  // Both steps have size 5, but their signs depend on the random draw, so either direction is
  // accepted on each axis.
  EXPECT_TRUE((tx == 5 || tx == -5) && (ty == 5 || ty == -5));
}

TEST_F(PickupsTest, ItemTimeIsSetEvenWhenTheItemRollFails) {
  dropTable(R"([{"id":1,"diamond":100,"badge":0,"item":0,"itemId":1,"diamondCount":"1"}])");
  kill();
  EXPECT_TRUE(battle_->Daoju.empty());
  // The crystal won the roll, yet the row names item 1, whose itemtime of 5 is taken over all the
  // same.
  EXPECT_EQ(battle_->DaoJuTime, 5);
}

TEST_F(PickupsTest, EmptyWeightsDropNothing) {
  // With all three weights at 0 the roll has nothing to pick, so the crystal count of 3 must have
  // no effect.
  dropTable(R"([{"id":1,"diamond":0,"badge":0,"item":0,"itemId":1,"diamondCount":"3"}])");
  kill();
  EXPECT_TRUE(battle_->shuijingMoveTab.empty());
  EXPECT_TRUE(battle_->Daoju.empty());
}

// ---------------------------------------------------------------------------------------------
// Crystals, medals and magnets

TEST_F(PickupsTest, CollectingCreditsByKindOnce) {
  struct Case {
    int biaoji;
    long long score;
    long long medals;
  };
  // Kind 1 is worth 3 points, kind 2 one medal and no points, kind 3 7 points.
  for (const Case c : {Case{1, 3, 0}, Case{2, 0, 1}, Case{3, 7, 0}}) {
    SCOPED_TRACE(c.biaoji);
    battle_->score = 0;
    battle_->count = 0;
    coinAt(kHeroAt, c.biaoji);
    battle_->CoinForRole();
    // The second pass must find nothing left, or the pickup would be credited twice.
    battle_->CoinForRole();
    EXPECT_EQ(battle_->score, c.score);
    EXPECT_EQ(battle_->count, c.medals);
    EXPECT_TRUE(battle_->Coinlist.empty());
    EXPECT_TRUE(battle_->shuijingMoveTab.empty());
  }
  EXPECT_TRUE(kx::Config.ShuijingTab.empty());  // adventure mode lists no crystals
}

TEST_F(PickupsTest, NearPullCatchesWithin150AndKeepsPullingFromAnyDistance) {
  kx::Config.ShuijingTab.clear();
  // At 140 px the coin is inside the 150 px reach. One pass moves it 25 px towards the hero, so
  // its offset goes from -140 to -115.
  auto coin = coinAt(kHeroAt + engine::Vec2(-140, 0));
  battle_->CoinForRole();
  EXPECT_TRUE(coin->citie);
  EXPECT_FLOAT_EQ(coin->getPositionX(), kHeroAt.x - 115);  // level with the hero: straight on
  EXPECT_FLOAT_EQ(coin->getPositionY(), kHeroAt.y);

  // The offset (600, 800) is 1000 px long, far outside the catch radius. The coin was caught
  // before, so it still comes 25 px closer.
  coin->setPosition(kHeroAt + engine::Vec2(600, 800));
  battle_->CoinForRole();
  EXPECT_NEAR(coin->getPosition().distance(kHeroAt), 1000 - 25, 0.01);

  // This one was never caught, and at 200 px it is out of reach, so the pass must leave both its
  // flag and its place alone.
  auto far = coinAt(kHeroAt + engine::Vec2(0, 200));
  battle_->CoinForRole();
  EXPECT_FALSE(far->citie);
  EXPECT_EQ(far->getPosition(), kHeroAt + engine::Vec2(0, 200));

  // Past the left edge a pickup leaves uncredited.
  far->setPosition(-20, 500);
  battle_->CoinForRole();
  // The coin left in the list is the first one, which is still on its way to the hero.
  EXPECT_EQ(battle_->Coinlist.size(), 1u);
  EXPECT_EQ(battle_->score, 0);
}

TEST_F(PickupsTest, MagnetItemOutlastsItsTimeUntilNoCrystalIsLeft) {
  battle_->CiTieState = true;
  auto coin = coinAt(kHeroAt + engine::Vec2(0, 450));
  // Starts the magnet for 0.05 s. The coin at 450 px is too far away to arrive within that time.
  battle_->citiexiaoguo(0.05);
  advance(0.015);
  // Straight above the hero the magnet item moves 30 px.
  EXPECT_FLOAT_EQ(coin->getPositionY(), kHeroAt.y + 420);
  // The time is well over by now, but one crystal is still listed, so the magnet must stay on.
  advance(0.1);
  EXPECT_TRUE(battle_->CiTieState);
  EXPECT_EQ(battle_->Coinlist.size(), 1u);
  battle_->CoinForRole();  // collected once it arrives
  // Alternates movement and collection checks until the crystal reaches the hero and is credited.
  while (!battle_->Coinlist.empty()) {
    advance(0.01);
    battle_->CoinForRole();
  }
  // With the list empty, the magnet's next ticks may switch its state off.
  advance(0.03);
  EXPECT_FALSE(battle_->CiTieState);
}

TEST_F(PickupsTest, BossDeathMagnetReaches1000Pixels) {
  // 600 px lies inside the 1000 px reach and 1100 px outside it. A single call must mark the near
  // coin and leave the other.
  auto near = coinAt(kHeroAt + engine::Vec2(600, 0));
  auto far = coinAt(kHeroAt + engine::Vec2(0, 1100));
  battle_->BossDeadCiTie();
  EXPECT_TRUE(near->citie);
  EXPECT_FALSE(far->citie);
}

// ---------------------------------------------------------------------------------------------
// Gold coins of a reward stage

TEST_F(PickupsTest, GoldCoinsArePulledAndCollectedOnlyOnScreen) {
  kx::StageMapLayer& map = *battle_->mapTab.front();
  // Turns the first map into a reward stage, where gold coins are listed in the map's own renTab.
  map.isCombatMap = false;
  // Adds a coin the way the map lists one, as a node with its record and type, and returns the
  // node so that the test can follow its position.
  auto addCoin = [&](engine::Vec2 at, const char* type) {
    auto node = engine::Node::create();
    node->setContentSize(engine::Size(30, 30));
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    node->setPosition(at);
    map.addChild(node);
    kx::MapPlaceholder entry;
    entry.node = node;
    entry.data = kx::findNodeData(std::string("c_3_") + type + "_0_0");
    entry.typeCoin = type;
    map.renTab.push_back(entry);
    return node;
  };
  // With the map at the origin, coin positions on it can be compared directly with the hero's and
  // with the screen edges.
  map.setPosition(0, 0);
  // x = 980 lies beyond the right screen edge at 960, so neither the pull nor the collection may
  // touch this coin.
  auto offScreen = addCoin(engine::Vec2(980, 300), "1");
  auto inReach = addCoin(kHeroAt + engine::Vec2(0, 280), "1");
  // The offset (400, -250) is about 472 px long: too far for the normal pull but within the wider
  // pull during a sprint.
  auto sprintReach = addCoin(kHeroAt + engine::Vec2(0, -250) + engine::Vec2(400, 0), "1");
  battle_->citiexiaoguo3();
  EXPECT_EQ(offScreen->getPosition(), engine::Vec2(980, 300));
  // The coin was 280 px above the hero, and one pass brings it 25 px closer.
  EXPECT_FLOAT_EQ(inReach->getPositionY(), kHeroAt.y + 255);
  EXPECT_EQ(sprintReach->getPosition(), kHeroAt + engine::Vec2(400, -250));
  battle_->useChongciID = 1;
  battle_->citiexiaoguo3();
  EXPECT_NE(sprintReach->getPosition(), kHeroAt + engine::Vec2(400, -250));

  // The hero at x = 990 overlaps the coin at 980, so only its place off the screen can keep it
  // from being credited.
  hero().setPosition(960 + 30, 300);  // touching the off-screen coin
  battle_->RoleCollisionCoin();
  EXPECT_EQ(battle_->score, 0);
  hero().setPosition(kHeroAt);
  addCoin(kHeroAt, "5");
  const size_t listed = map.renTab.size();
  battle_->RoleCollisionCoin();
  // A coin of type 5 gives 10 points and a medal as well, and leaves the map's list.
  EXPECT_EQ(battle_->score, 10);
  EXPECT_EQ(battle_->count, 1);
  EXPECT_EQ(map.renTab.size(), listed - 1);
}

// ---------------------------------------------------------------------------------------------
// Power-up items

TEST_F(PickupsTest, UncollectedItemBlinksAt320AndExpiresAt500) {
  // Moves the hero far away, so the item can end only by running out.
  hero().setPosition(-5000, -5000);
  battle_->createDaoju(3, engine::Vec2(480, 320), 1, "", 0, "", 0, 0, 4);
  auto item = battle_->Daoju.front();
  // 319 steps stop one short of the blink, which must begin with the 320th.
  for (int i = 0; i < 319; ++i) battle_->DaoJuMovingTrack();
  EXPECT_EQ(item->getNumberOfRunningActions(), 0u);
  EXPECT_TRUE(battle_->JNCDstate);
  battle_->DaoJuMovingTrack();
  EXPECT_EQ(item->getNumberOfRunningActions(), 1u);
  // These 179 steps bring the total to 499, and the item must still be there. The 500th, further
  // down, removes it.
  for (int i = 320; i < 499; ++i) battle_->DaoJuMovingTrack();
  EXPECT_EQ(battle_->Daoju.size(), 1u);
  // The limits allow one 5 px step past the screen edges at 0 and 960 before the item turns round.
  EXPECT_GE(item->getPositionX(), -5);  // it bounces inside the screen
  EXPECT_LE(item->getPositionX(), 965);
  battle_->DaoJuMovingTrack();
  EXPECT_TRUE(battle_->Daoju.empty());
  EXPECT_FALSE(item->isVisible1);
  // createDaoju() set this flag for item 4, and expiry must clear it although nobody picked the
  // item up.
  EXPECT_FALSE(battle_->JNCDstate);
  EXPECT_TRUE(battle_->Daolulizi.empty());
  EXPECT_TRUE(battle_->QipaoList.empty());
}

TEST_F(PickupsTest, ItemEffects) {
  struct Case {
    int id;
    // Prepares the state the item meets and may be empty. The check afterwards reads the effect.
    std::function<void(kx::UICombatLayer&, kx::Role&)> before;
    std::function<void(kx::UICombatLayer&, kx::Role&)> check;
  };
  const Case cases[] = {
      {1, [](kx::UICombatLayer& b, kx::Role&) { b.bulletstate = false; },
       [](kx::UICombatLayer& b, kx::Role&) {
         EXPECT_FALSE(b.DaoJuChongXiState);
         EXPECT_EQ(b.chhongci1, 0);  // gone without effect while shots are held
       }},
      {1, nullptr,
       [](kx::UICombatLayer& b, kx::Role&) {
         EXPECT_FALSE(b.DaoJuChongXiState);
         EXPECT_EQ(b.chhongci1, 1);
       }},
      {2, [](kx::UICombatLayer&, kx::Role& r) { r.hp = 0.9 * r.maxHp; },
       [](kx::UICombatLayer& b, kx::Role& r) {
         // The hero started at nine tenths of his health and must end exactly at the maximum, not
         // above it.
         EXPECT_EQ(r.hp, r.maxHp);
         EXPECT_TRUE(b.HuiXueState);
         EXPECT_EQ(b.Huixue1, 1);
       }},
      {3, nullptr, [](kx::UICombatLayer& b, kx::Role&) { EXPECT_EQ(b.xkq_bulletState, 1); }},
      {4, nullptr, [](kx::UICombatLayer& b, kx::Role&) { EXPECT_TRUE(b.JNCDstate); }},
      {5, nullptr,
       [](kx::UICombatLayer& b, kx::Role&) {
         EXPECT_TRUE(b.CiTieState);
         EXPECT_TRUE(b.Coinmove);
       }},
      {6, nullptr,
       [](kx::UICombatLayer& b, kx::Role&) {
         EXPECT_EQ(b.xkq_hudunState, 1);
         EXPECT_TRUE(b.xkq_Hudun);
         EXPECT_TRUE(b.BaoHuzhaoState);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Gives every case its own battle, so that flags and counters of one item can't pass the check
    // of the next. The framework tears down the last battle after the test.
    TearDown();
    SetUp();
    battle_->DaoJuTime = 1;
    // Calling an empty std::function throws, so cases without preparation skip it.
    if (c.before) c.before(*battle_, hero());
    collectItem(c.id);
    EXPECT_TRUE(battle_->Daoju.empty());
    c.check(*battle_, hero());
  }
}

TEST_F(PickupsTest, FourPowerItemsCapAtThreeAndEachReturnFiresOnTime) {
  battle_->DaoJuTime = 1;
  collectItem(3);
  collectItem(3);
  // Pickups add up here: the first gives state 1 and the second state 2.
  EXPECT_EQ(battle_->xkq_bulletState, 2);
  collectItem(3);
  EXPECT_EQ(battle_->xkq_bulletState, 3);
  advance(0.5);
  collectItem(3);
  // The fourth pickup, at 0.5 s, must not lift the state above 3.
  EXPECT_EQ(battle_->xkq_bulletState, 3);
  advance(0.55);  // the third pickup's return
  // The clock is at 1.05 s, so the one-second pickups made at the start have run out. Together
  // they lower the state by one step only, from 3 to 2.
  EXPECT_EQ(battle_->xkq_bulletState, 2);
  // The earlier flag timers have fired; the fourth's, kept in `addPower`, is still due.
  battle_->JiaQiangBullet = true;
  // Puts the state back to its cap and the flag on by hand, so that what the fourth pickup does
  // when it runs out at 1.5 s shows in both.
  battle_->xkq_bulletState = 3;
  advance(0.5);  // the fourth's return and flag
  EXPECT_EQ(battle_->xkq_bulletState, 2);
  EXPECT_FALSE(battle_->JiaQiangBullet);
}

TEST_F(PickupsTest, ShieldStandsUntilTheLastStackExpires) {
  battle_->DaoJuTime = 1;
  collectItem(6);
  // Spaces two one-second shields half a second apart, so they run out at 1.0 s and 1.5 s.
  advance(0.5);
  collectItem(6);
  EXPECT_EQ(battle_->xkq_hudunState, 2);
  advance(0.55);
  EXPECT_EQ(battle_->xkq_hudunState, 1);
  // One stack is left at 1.05 s, so the shield itself must remain until the second runs out.
  EXPECT_TRUE(battle_->xkq_Hudun);
  EXPECT_FALSE(battle_->BaoHuzhaoState);  // a third shield may drop
  advance(0.5);
  EXPECT_EQ(battle_->xkq_hudunState, 0);
  EXPECT_FALSE(battle_->xkq_Hudun);
}

TEST_F(PickupsTest, ShieldKillsSmallMonstersOnceAndSparesBosses) {
  dropTable(R"([{"id":1,"diamond":100,"badge":0,"item":0,"itemId":0,"diamondCount":"1"}])");
  battle_->DaoJuTime = 1;
  collectItem(6);
  ASSERT_TRUE(battle_->xkq_Hudun->getRect());
  kx::MapNodeRecord record = kx::findNodeData("t_1_1_0_0");
  // Placed on the hero, the monster stands inside the shield from the first check on.
  kx::MonsterPtr monster = battle_->monsterLayer->createMonster2(&record, kHeroAt, kHeroAt);
  // Repeated checks must not pay again for a monster already killed: the score stays at 20 and one
  // crystal drops.
  for (int i = 0; i < 5; ++i) battle_->BaoHunDun();
  EXPECT_EQ(battle_->score, 20);  // the row's point, once
  EXPECT_EQ(battle_->shuijingMoveTab.size(), 1u);

  // Built from the same record and at the same place, so isBoss alone must make the shield spare
  // it.
  kx::MonsterPtr boss = battle_->monsterLayer->createMonster2(&record, kHeroAt, kHeroAt);
  boss->isBoss = true;
  const double hp = boss->getCurrentHp();
  battle_->BaoHunDun();
  EXPECT_EQ(boss->getCurrentHp(), hp);
}

// ---------------------------------------------------------------------------------------------
// The guide pause

TEST_F(PickupsTest, CombatGuidePausesTheBattleUntilTheStepIsDone) {
  // Gets past the start of the battle. Without running updates the pause below would prove
  // nothing.
  advance(3.05);
  ASSERT_TRUE(battle_->isUpdateScheduled());
  kx::Config.isOpenGuide = true;
  kx::Config.guide.guideData[3].isGuide = false;
  auto target = engine::Button::create();
  target->setContentSize(engine::Size(100, 60));
  target->setPosition(300, 200);
  scene_->addChild(target);
  // The guide gets a plain pointer to the button, which the local variable and the scene both keep
  // alive throughout the step.
  battle_->CombatGuide(3, 1, target.get());
  EXPECT_FALSE(battle_->isUpdateScheduled());
  EXPECT_FALSE(battle_->monsterLayer->isUpdateScheduled());
  EXPECT_TRUE(kx::Config.guide.guideData[3].isGuide);
  EXPECT_FALSE(hero().isbullet);

  // Lets the overlay appear before the test looks it up by name.
  advance(0.2);
  engine::Node* overlay = scene_->getChildByName(kx::NewGuildeLayer::kOverlayName);
  ASSERT_NE(overlay, nullptr);
  ASSERT_TRUE(engine::tapWidget(overlay->getChildByName(kx::NewGuildeLayer::kTouchAreaName)));
  advance(0.05);
  EXPECT_TRUE(battle_->isUpdateScheduled());
  EXPECT_TRUE(battle_->monsterLayer->isUpdateScheduled());
  // The skill step ends with the hero firing again: the teaching boss must stay killable.
  EXPECT_TRUE(hero().isbullet);

  // A step already done does not pause again.
  battle_->CombatGuide(3, 1, target.get());
  EXPECT_TRUE(battle_->isUpdateScheduled());
}

}  // namespace
