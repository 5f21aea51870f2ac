// The level details popup and the sweep rewards over their own layouts, with the server's
// answers scripted.
#include <gtest/gtest.h>

#include "app/datas/MyConfig.h"
#include "app/datas/managers/strengthManager.h"
#include "app/levelMap/ItemCell.h"
#include "app/levelMap/LevelDetails.h"
#include "app/levelMap/LevelSweepRewards.h"
#include "app/loading/LoadingNode.h"
#include "app/results/IdlevelUp.h"
#include "engine/base/Label.h"
#include "engine/base/LabelAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TestTouch.h"
#include "engine/ui/Text.h"
#include "game/levelMap/LevelMapFixture.h"

namespace {

using engine::Value;

// Gives each test a player record, three levels and a helper that opens the details popup on one
// of them.
class LevelDetailsTest : public leveltest::LevelMapFixture {
 protected:
  void SetUp() override {
    LevelMapFixture::SetUp();
    // With the guide on, the start button already acts on the touch down, so it is off unless a
    // test turns it on.
    kx::Config.isOpenGuide = false;
    setRecord(Value{{"level", 3}, {"exp", 0}, {"gold", 1000}, {"diamond", 50}, {"strength", 20},
                    {"equipments", Value::array()}, {"materials", Value::array()}});
    // One string per level and one digit per star, "1" for earned. Level 1 has all three and may
    // be swept, level 2 lacks the third.
    kx::DataManager.userData["missionsData"] = levels({"111", "110", "000"});
    kx::Config.openLevel = 3;
  }
  // Levels count from 1, the array from 0. The reference points into missionsData, so it must be
  // fetched again after a test assigns a new array there.
  Value& level(int n) { return kx::DataManager.userData["missionsData"][n - 1]; }
  // Sets currentLevel before the popup is made, then hands it a pointer to the level's record, so
  // what the popup changes shows up in level(n).
  std::shared_ptr<kx::LevelDetails> open(int n) {
    kx::Config.currentLevel = n;
    auto popup = kx::LevelDetails::create();
    scene_->addChild(popup);
    popup->setData(&level(n), {"guanka" + std::to_string(n), "ajuqing" + std::to_string(n), std::to_string(n)});
    // Taps and position checks need the popup at rest, so the animation is run out here.
    engine::Director::instance().stepFrames(10);  // the pop-in
    return popup;
  }
  // Reads the player record anew on each call; a value needed for comparison must be taken before
  // the action.
  static long long user(const char* key) { return engine::getInt(*kx::DataManager.baseData(), key); }
};

TEST_F(LevelDetailsTest, ShowsTheLevelItsCostCountersAndConditions) {
  // With level 5 the newest open one, level 3 counts as cleared though its record is "000". Level
  // 5 itself does not, though it has a star: the text follows openLevel, not the stars.
  kx::Config.openLevel = 5;
  auto cleared = open(3);
  EXPECT_EQ(cleared->clearedText->getString(), "已通关");
  EXPECT_EQ(cleared->clearedText->getColor(), engine::Color3B(0, 255, 0));
  EXPECT_EQ(cleared->levelNumber->getString(), "3");
  cleared->removeFromParent();

  kx::DataManager.userData["missionsData"] = levels({"111", "110", "000", "000", "010"});
  // Set after the array was replaced, or the value would be lost with the old record.
  level(5)["fightCount"] = 3;
  auto newest = open(5);
  EXPECT_EQ(newest->clearedText->getString(), "未通关");
  EXPECT_EQ(newest->clearedText->getColor(), engine::Color3B(200, 0, 0));
  // Mission 5 of the table: stamina 6, five fights, three sweeps.
  const Value& row = kx::DataManager.datas["mission"][4];
  EXPECT_EQ(newest->costText->getString(), std::to_string(engine::getInt(row, "strength")));
  EXPECT_EQ(newest->fightsText->getString(), "3/" + std::to_string(engine::getInt(row, "fightCount")));
  EXPECT_EQ(newest->conditionText[0]->getString(), "获得分数达到" + std::to_string(engine::getInt(row, "count1")));
  EXPECT_EQ(newest->conditionText[1]->getString(), "最大combo值达到" + std::to_string(engine::getInt(row, "count2")));
  EXPECT_EQ(*kx::Config.start3, static_cast<double>(engine::getInt(row, "count3")));
  // Only the second star was earned: the second sprite of both sets shows.
  EXPECT_FALSE(newest->stars[0][0]->isVisible());
  EXPECT_TRUE(newest->stars[0][1]->isVisible());
  EXPECT_TRUE(newest->stars[1][1]->isVisible());
  EXPECT_FALSE(newest->stars[1][2]->isVisible());
}

TEST_F(LevelDetailsTest, DropCellsFromTheRowsDropLists) {
  // An equipId of 0 means no equipment, so only material cells are made. The two material lists
  // are paired by position: "1|2" with "3|1" is three of material 1 and one of material 2.
  kx::DataManager.datas["mission"][0]["equipId"] = 0;
  kx::DataManager.datas["mission"][0]["materialId"] = "1|2";
  kx::DataManager.datas["mission"][0]["materialnum"] = "3|1";
  auto popup = open(1);
  ASSERT_EQ(popup->itemCells.size(), 2u);
  auto* first = dynamic_cast<kx::ItemCell*>(popup->itemCells[0].get());
  auto* second = dynamic_cast<kx::ItemCell*>(popup->itemCells[1].get());
  EXPECT_EQ(first->equipCount->getString(), "X3");
  EXPECT_EQ(second->equipCount->getString(), "");
  const float half = popup->dropView->getContentSize().height / 2;
  // Cells stand 87 apart from x = 10, so the second is at 97. The position is read from layerAnim
  // because setPosition() on a cell moves only that layer.
  EXPECT_EQ(first->layerAnim->getPosition(), engine::Vec2(10, half - 38.5f));
  EXPECT_EQ(second->layerAnim->getPosition(), engine::Vec2(97, half - 38.5f));

  // An equipment id naming no row leaves its cell empty.
  kx::DataManager.datas["mission"][0]["equipId"] = "1|999";
  auto other = open(1);
  // Two equipment ids and the two materials set above make 4 cells, equipment first. The unknown
  // id 999 keeps its cell, so the later ones do not move up.
  ASSERT_EQ(other->itemCells.size(), 4u);
  EXPECT_TRUE(dynamic_cast<kx::ItemCell*>(other->itemCells[0].get())->icon);
  EXPECT_FALSE(dynamic_cast<kx::ItemCell*>(other->itemCells[1].get())->frame);
}

// Follows a start from the tap to the battle's loading node: one request goes out, and after
// result 1 the fight and the stamina are taken off locally.
TEST_F(LevelDetailsTest, StartSpendsTheLevelsFightAndStaminaAndLoadsTheBattle) {
  // The answer is scripted before the tap, so it is ready when the request arrives.
  reply(1003, "fightRes", Value{{"result", 1}});
  level(1)["fightCount"] = 3;
  auto popup = open(1);
  const long long stamina = user("strength");
  ASSERT_TRUE(engine::tapWidget(popup->startBtn));
  popup->onStart();  // a second start while the request is out sends nothing
  ASSERT_TRUE(stepUntil(idle));
  auto sent = received(1003, "fightReq");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(engine::getInt(sent[0], "fightType"), 2);
  EXPECT_EQ(engine::getInt(sent[0], "missionId"), 1);
  EXPECT_FALSE(kx::Config.Mode);
  // The battle name is the second of the three strings open() passes to setData().
  EXPECT_EQ(kx::Config.currentName, "ajuqing1");
  // The count after the deduction, 3 - 1 = 2, is kept both in Config and in the level's record.
  EXPECT_EQ(kx::Config.currentLevelfightCount, 2);
  EXPECT_EQ(engine::getInt(level(1), "fightCount"), 2);
  EXPECT_EQ(user("strength"), stamina - engine::getInt(kx::DataManager.datas["mission"][0], "strength"));
  EXPECT_TRUE(find<kx::LoadingNode>(popup.get()));
}

// The same code can mean different things for a fight and a sweep: 4 is "no fights left" for the
// one and "no sweeps left" for the other, whose fights are code 6. Codes without a text of their
// own, such as 9 and 0, show the timeout text.
TEST_F(LevelDetailsTest, RefusalsShowTheirTextAndChangeNothing) {
  struct Case {
    bool sweep;
    int result;
    const char* text;
  } cases[] = {
      {false, 2, "关卡未开启"},     {false, 3, "体力不足！"},       {false, 4, "挑战次数不足！"},
      {false, 9, "请求超时！"},     {true, 2, "关卡未开启！"},      {true, 3, "体力不足！"},
      {true, 4, "扫荡次数不足！"},  {true, 5, "只有获得3颗星星才能进行扫荡哦！"},
      {true, 6, "挑战次数不足！"},  {true, 0, "请求超时！"},
  };
  // Taken once before the loop, so a change made by any refusal also fails the cases after it.
  const Value before = kx::DataManager.userData;
  for (const auto& c : cases) {
    reply(c.sweep ? 1022 : 1003, c.sweep ? "sweepRes" : "fightRes", Value{{"result", c.result}});
    // Level 1 has three stars, so the sweep cases pass the popup's own star check and reach the
    // scripted answer.
    auto popup = open(1);
    ASSERT_TRUE(engine::tapWidget(c.sweep ? popup->sweepBtn : popup->startBtn));
    ASSERT_TRUE(stepUntil(idle));
    EXPECT_EQ(toast(*popup), c.text) << c.sweep << " " << c.result;
    EXPECT_EQ(kx::DataManager.userData, before);
    EXPECT_FALSE(popup->sweepRewards);
    popup->removeFromParent();
  }
}

TEST_F(LevelDetailsTest, SweepNeedsThreeStarsBeforeAnythingIsSent) {
  auto popup = open(2);
  ASSERT_TRUE(engine::tapWidget(popup->sweepBtn));
  EXPECT_EQ(toast(*popup), "只有获得3颗星星才能进行扫荡哦！");
  // The condition is never true, so this just runs to its limit and gives a request sent by
  // mistake time to arrive.
  stepUntil([] { return false; }, 5);
  EXPECT_TRUE(server_->frames().empty());
}

TEST_F(LevelDetailsTest, GuideOneStartsOnTheTouchDown) {
  kx::Config.isOpenGuide = true;
  reply(1003, "fightRes", Value{{"result", 2}});
  auto popup = open(1);
  // Only the Began phase is sent and no release follows, so a start that waited for a full click
  // would leave the request buffer empty.
  engine::Director::instance().touchDispatcher().dispatchTouch(engine::TouchPhase::Began,
                                                              popup->startBtn->getWorldPosition());
  EXPECT_EQ(kx::netManager->getRequestBuffer().size(), 1u);
}

// Feeds replies straight into the rewards popup, without a server, and counts how often it asks
// its opener to refresh.
class SweepRewardsTest : public LevelDetailsTest {
 protected:
  // The parameter hides the fixture's reply() helper. The popup is added to the details and given
  // them as parent before setData(), which applies the reply at once, so callers take their
  // "before" values first.
  std::shared_ptr<kx::LevelSweepRewards> sweep(const Value& reply) {
    details_ = open(1);
    auto popup = kx::LevelSweepRewards::create();
    details_->addChild(popup);
    popup->setParent(details_);
    popup->setData(&level(1), &kx::DataManager.datas["mission"][0], reply, [this] { ++refreshes_; });
    engine::Director::instance().stepFrames(10);  // the pop-in
    return popup;
  }
  // Held by the fixture so that tests can look at the details after the rewards have closed.
  std::shared_ptr<kx::LevelDetails> details_;
  int refreshes_ = 0;
};

TEST_F(SweepRewardsTest, AppliesTheSweepAndMergesRepeatedMaterials) {
  level(1)["sweepCount"] = 3;
  level(1)["fightCount"] = 5;
  const long long stamina = user("strength");
  auto popup = sweep(Value{{"result", 1}, {"gold", 120}, {"diamond", 2}, {"exp", 30}, {"curExp", 10}, {"userLevel", 3},
                           {"materialId", {2, 2, 1, 2, 3, 3, 3}}, {"equips", Value::array({Value{{"uid", 77}, {"equipId", 1}}})}});
  EXPECT_EQ(engine::getInt(level(1), "sweepCount"), 2);
  EXPECT_EQ(engine::getInt(level(1), "fightCount"), 4);
  EXPECT_EQ(user("strength"), stamina - engine::getInt(kx::DataManager.datas["mission"][0], "strength"));
  // Experience is the reply's curExp plus exp, 10 + 30 = 40, while gold and diamonds are added to
  // the amounts held: 1000 + 120 and 50 + 2.
  EXPECT_EQ(user("exp"), 40);
  EXPECT_EQ(user("gold"), 1120);
  EXPECT_EQ(user("diamond"), 52);
  EXPECT_EQ(popup->goldText->getString(), "120");
  EXPECT_EQ(popup->expText->getString(), "30");
  EXPECT_EQ(popup->fightsText->getString(), "4/" + std::to_string(engine::getInt(kx::DataManager.datas["mission"][0], "fightCount")));
  EXPECT_EQ(popup->sweepsText->getString(), "2/" + std::to_string(engine::getInt(kx::DataManager.datas["mission"][0], "sweepCount")));

  // The ids 2, 2, 1, 2, 3, 3, 3 merge in order of first appearance into 2 three times, 1 once and
  // 3 three times.
  ASSERT_EQ(popup->itemCells.size(), 4u);  // one piece, then materials 2, 1 and 3
  EXPECT_TRUE(dynamic_cast<kx::ItemCell*>(popup->itemCells[0].get())->icon);
  EXPECT_EQ(dynamic_cast<kx::ItemCell*>(popup->itemCells[1].get())->equipCount->getString(), "X3");
  EXPECT_EQ(dynamic_cast<kx::ItemCell*>(popup->itemCells[2].get())->equipCount->getString(), "");
  EXPECT_EQ(dynamic_cast<kx::ItemCell*>(popup->itemCells[3].get())->equipCount->getString(), "X3");
  // The area counts every unit won, so it runs on past the last cell.
  EXPECT_FLOAT_EQ(popup->rewardView->getInnerContainerSize().width, 8 * 87 + 10);
  const Value& materials = (*kx::DataManager.baseData())["materials"];
  // The player's list gets the merged rows in the same order, one for each material, not one for
  // each unit.
  ASSERT_EQ(materials.size(), 3u);
  EXPECT_EQ(engine::getInt(materials[0], "materialId"), 2);
  EXPECT_EQ(engine::getInt(materials[0], "count"), 3);
  EXPECT_EQ(engine::getInt(materials[1], "count"), 1);
  EXPECT_EQ((*kx::DataManager.baseData())["equipments"].size(), 1u);
  EXPECT_EQ(refreshes_, 1);
  EXPECT_FALSE(popup->levelUp);
}

TEST_F(SweepRewardsTest, OneLevelAtMostWithTheGrantOfTheLevelReached) {
  const Value& rows = kx::DataManager.datas["user_level"];
  // Rows count from 0, so rows[2] is level 3 and rows[3], used for the grant below, is level 4.
  const long long need = engine::getInt(rows[2], "exp");  // level 3's row
  struct Case {
    long long exp;
    long long level;
  } cases[] = {{need - 1, 3}, {need, 4}, {need * 10, 4}};
  for (const auto& c : cases) {
    (*kx::DataManager.baseData())["level"] = 3;
    (*kx::DataManager.baseData())["gold"] = 0;
    refreshes_ = 0;
    // Read again in each round, since the round before has already changed the stamina.
    const long long stamina = user("strength");
    auto popup = sweep(Value{{"result", 1}, {"gold", 5}, {"exp", c.exp}, {"curExp", 0}, {"userLevel", 3}});
    EXPECT_EQ(user("level"), c.level) << c.exp;
    EXPECT_EQ(user("exp"), c.exp);  // nothing is taken for the level gained
    const long long grant = c.level == 4 ? engine::getInt(rows[3], "gold") : 0;
    // The grant comes from the row of the level reached, on top of the 5 won; the label below
    // still shows only the 5.
    EXPECT_EQ(user("gold"), 5 + grant);
    const long long cost = engine::getInt(kx::DataManager.datas["mission"][0], "strength");
    EXPECT_EQ(user("strength"), stamina - cost + (c.level == 4 ? engine::getInt(rows[3], "strength") : 0));
    EXPECT_EQ(popup->goldText->getString(), "5");
    auto* levelUp = dynamic_cast<kx::IdlevelUp*>(popup->levelUp.get());
    EXPECT_EQ(levelUp != nullptr, c.level == 4);
    if (levelUp) {
      EXPECT_EQ(levelUp->getParent(), popup.get());
      EXPECT_EQ(levelUp->getLocalZOrder(), kx::LevelSweepRewards::kLevelUpZ);
      EXPECT_EQ(levelUp->shengjiGold, grant);
    }
    // A level gained asks for a second refresh.
    EXPECT_EQ(refreshes_, c.level == 4 ? 2 : 1);
  }
}

TEST_F(SweepRewardsTest, MissingOrNegativeFieldsTakeNothingAway) {
  const long long gold = user("gold");
  // A negative amount counts as nothing won, so the gold stays as it was and is not cut by 50.
  sweep(Value{{"result", 1}, {"gold", -50}});
  EXPECT_EQ(user("gold"), gold);
  EXPECT_EQ(user("level"), 3);  // no level in the reply keeps the one held
  level(1)["sweepCount"] = 0;
  sweep(Value{{"result", 1}});
  // The counter stops at 0 and does not go to -1.
  EXPECT_EQ(engine::getInt(level(1), "sweepCount"), 0);
}

TEST_F(SweepRewardsTest, CloseRefreshesAndShowsTheDetailsAgain) {
  auto popup = sweep(Value{{"result", 1}});
  // Hidden by hand, as an accepted sweep in the details popup would leave it.
  details_->panelJiRong->setVisible(false);
  ASSERT_TRUE(engine::tapWidget(popup->closeBtn));
  EXPECT_TRUE(details_->panelJiRong->isVisible());
  // One refresh came from applying the reply, the second from the close.
  EXPECT_EQ(refreshes_, 2);
  engine::Director::instance().stepFrames(7);
  // This popup leaves its parent once closed, whereas a plain UIBase window stays attached and
  // invisible.
  EXPECT_FALSE(popup->getParent());
}

// Runs the whole path from the tap on the sweep button over the server's answer to the rewards
// popup, which the other sweep tests build by hand.
TEST_F(LevelDetailsTest, SweepAcceptedOpensTheRewardsOverTheHiddenPanel) {
  reply(1022, "sweepRes", Value{{"result", 1}, {"gold", 10}, {"exp", 1}, {"curExp", 1}, {"userLevel", 3}});
  auto popup = open(1);
  int refreshed = 0;
  // Hands the details popup the refresh callback; it must be set before the tap to be counted.
  popup->upData([&] { ++refreshed; });
  ASSERT_TRUE(engine::tapWidget(popup->sweepBtn));
  ASSERT_TRUE(stepUntil(idle));
  ASSERT_TRUE(popup->sweepRewards);
  EXPECT_FALSE(popup->panelJiRong->isVisible());
  EXPECT_FALSE(kx::Config.Mode);
  EXPECT_EQ(refreshed, 2);
  // The details' own label is brought up to date too, though its panel is hidden, so it is right
  // when the rewards close.
  EXPECT_EQ(popup->sweepsText->getString(), "2/" + std::to_string(engine::getInt(kx::DataManager.datas["mission"][0], "sweepCount")));
}

}  // namespace
