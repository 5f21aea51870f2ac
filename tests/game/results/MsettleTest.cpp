// The adventure settlement: the reply's gold and experience, the stars, the drops and their
// grant, the level-up with the guide steps behind it, and the roads back.
#include <gtest/gtest.h>

#include <vector>

#include "app/levelMap/ItemCell.h"
#include "app/newbieGuide/NewGuildeLayer.h"
#include "app/results/IdlevelUp.h"
#include "app/results/Msettle.h"
#include "app/results/StrengthTishi.h"
#include "engine/ui/Button.h"
#include "engine/ui/NodeSearch.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TestTouch.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "game/results/ResultsFixture.h"

namespace {

using engine::Value;

// Feeds the settlement a request and a server reply, then compares its labels with the player
// record they change. The record, the data tables and the guide flags are global; SetUp() gives
// them known values, and tests that loop over cases must put back what an earlier pass changed.
// Most follow-up steps (drops, level-up, guides, the return button) come on the clock, so
// advance() decides which of them have happened at a check.
class MsettleTest : public kxtest::ResultsFixture {
 protected:
  void SetUp() override {
    ResultsFixtureOn::SetUp();
    put("res/Level information/diaoluowupin.csb", sourceFile("res/Level information/diaoluowupin.csb"));
    // The figures later sums start from: 100 gold, level 3, 5 stamina and four pieces of material
    // 1.
    player({{"gold", 100}, {"level", 3}, {"exp", 0}, {"strength", 5}, {"restTime", 600},
            {"equipments", Value::array()}, {"materials", Value::parse(R"([{"materialId":1,"count":4}])")}});
    kx::strengthManager.curTime = clock_;
    kx::Config.isOpenGuide = false;
    kx::Config.isOpenGuideTwo = false;
    kx::Config.Mode = false;
    kx::Config.currentLevel = 4;
    // The gold bonus comes from 20 × 0.955 = 19.1, floored to 19, the same figure request()
    // carries.
    kx::DataManager.StartNum = 20;
    // Row 3 supplies the 80 experience shown as needed at level 3. Row 4 holds what reaching level
    // 4 grants, 40 gold and 2 strength, distinct from row 3 so that using the wrong row would
    // show.
    kx::DataManager.datas["user_level"] =
        Value::parse(R"([{"id":3,"level":3,"exp":80,"gold":30,"strength":1},{"id":4,"level":4,"exp":90,"gold":40,"strength":2}])");
    kx::DataManager.datas["material"] = Value::parse(R"([{"id":1,"name":"a"},{"id":2,"name":"b"}])");
    // Only equipment 7 has a row, which lets the drop test send a piece, 99, that the table does
    // not know.
    kx::DataManager.datas["wz_equipment"] = Value::parse(R"([{"id":7,"quality":2,"icon":"x.png"}])");
  }

  std::shared_ptr<kx::Msettle> open(const Value& request, const Value& reply) {
    auto settle = kx::UIBase::create<kx::Msettle>();
    scene_->addChild(settle);
    // The request goes in by address. Callers pass a temporary that is gone soon after open()
    // returns, so steps that run later on the clock cannot rely on that pointer.
    settle->setData(&request, reply);
    settle->setStarShow(&request);
    // The final score is 500 + 4 × 20 + 21 × 7 = 727.
    settle->setScore(500, 4, 21);
    return settle;
  }
  static Value request(int s1, int s2, int s3, long long point) {
    return {{"star1", s1}, {"star2", s2}, {"star3", s3}, {"point", point}, {"gold", 19}};
  }
  // A reference into the shared record: writing through it sets up the player, and reading shows
  // what the settlement stored.
  Value& base() { return kx::DataManager.userData["userBaseData"]; }
};

TEST_F(MsettleTest, TheRepliesGoldAndExperienceAreAddedAndShownBeforeTheIntroEnds) {
  auto settle = open(request(1, 0, 1, 900), {{"result", 1}, {"gold", 50}, {"exp", 12}, {"userLevel", 3}, {"curExp", 25}});
  kx::MsettleUi& ui = *settle->settleui;
  // The record starts at 100 and gains the 69 that the label shows.
  EXPECT_EQ(engine::getInt(base(), "gold"), 169);  // 50 + floor(20 × 0.955)
  EXPECT_EQ(ui.goldLabel->getString(), "69");
  EXPECT_EQ(ui.expLabel->getString(), "15");  // 12 + floor(900 / 300)
  // The record takes the reply's curExp as it is, 25; the 15 on the label is not added to it.
  EXPECT_EQ(engine::getInt(base(), "exp"), 25);
  EXPECT_TRUE(ui.starMarks[0]->isVisible());
  // Stars keep their own places: a missed second star leaves a gap and the third does not move up.
  EXPECT_FALSE(ui.starMarks[1]->isVisible());
  EXPECT_TRUE(ui.starMarks[2]->isVisible());
  EXPECT_EQ(ui.lastScore, 500 + 80 + 147);
  EXPECT_TRUE(ui.nothingText->isVisible());
  EXPECT_FALSE(ui.dropPanel->isVisible());
  advance(0.3);  // the count-up began with the data
  EXPECT_EQ(ui.expNowText->getString(), "25");
  EXPECT_EQ(ui.expNeededText->getString(), "80");
  advance(2.0);
  EXPECT_EQ(ui.scoreLabel->getString(), "727");
  EXPECT_FLOAT_EQ(ui.starMarks[0]->getRotation(), -15);
  EXPECT_FLOAT_EQ(ui.starMarks[2]->getRotation(), 15);
  // The star flies in and must end exactly on its empty background, tilted by 15 degrees.
  EXPECT_EQ(ui.starMarks[2]->getPosition(), ui.starBacks[2]->getPosition());
  EXPECT_TRUE(ui.returnBtn->isVisible());
  EXPECT_EQ(engine::getInt(base(), "gold"), 169);  // nothing more without a level-up
}

TEST_F(MsettleTest, AReplyWithoutExperienceKeepsTheExperienceThePlayerHas) {
  base()["exp"] = 40;
  struct Case {
    Value reply;
    long long exp;
  };
  // A missing curExp leaves the 40 alone, but a curExp of 0 is a real value and is stored. The two
  // must not be confused, or levelling up exactly would keep the old experience.
  const Case cases[] = {{{{"result", 1}, {"gold", 0}, {"userLevel", 3}}, 40},
                        {{{"result", 1}}, 40},
                        {{{"result", 1}, {"userLevel", 3}, {"curExp", 55}}, 55},
                        {{{"result", 1}, {"userLevel", 4}, {"curExp", 0}}, 0}};  // levelled up exactly
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.dump());
    // Each settlement writes into the same record, so experience and level are set back before the
    // next case.
    base()["exp"] = 40;
    base()["level"] = 3;
    auto settle = open(request(0, 0, 0, 0), c.reply);
    EXPECT_EQ(engine::getInt(base(), "exp"), c.exp);
    advance(0.5);
    EXPECT_EQ(settle->settleui->expNowText->getString(), std::to_string(c.exp));
    settle->removeFromParent();
  }
}

TEST_F(MsettleTest, DropsMakeOneCellPerPieceAndPerMaterialAndAreAddedToTheRecord) {
  // Two pieces of equipment and three materials, of which two are the same kind.
  Value reply{{"result", 1}, {"gold", 0}, {"exp", 0}, {"userLevel", 3}, {"curExp", 0},
              {"equips", Value::parse(R"([{"uid":11,"equipId":7,"level":1,"star":0},{"uid":12,"equipId":99}])")},
              {"materialId", Value::parse("[1, 1, 2]")}};
  auto settle = open(request(0, 0, 0, 0), reply);
  kx::MsettleUi& ui = *settle->settleui;
  EXPECT_TRUE(ui.dropPanel->isVisible());
  EXPECT_TRUE(ui.dropCells.empty());
  advance(1.6);  // 1 s after the frame event
  // Each piece of equipment gets a cell and equal materials share one: 2 + 2 = 4. The item count
  // below takes every single drop, 2 + 3 = 5.
  ASSERT_EQ(ui.dropCells.size(), 4u);
  EXPECT_EQ(ui.itemCount, 5);
  // Cells 0 and 1 are the equipment, so index 2 is material 1 with its two pieces.
  auto* second = dynamic_cast<kx::ItemCell*>(ui.dropCells[2].get());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->equipCount->getString(), "X2");
  EXPECT_EQ(base()["equipments"].size(), 2u);
  EXPECT_EQ(engine::getInt(base()["equipments"][1], "uid"), 12);  // kept although no row names it
  // Material 1 goes from 4 to 6 in its existing entry; material 2 was not owned and gets a new
  // one.
  EXPECT_EQ(base()["materials"], Value::parse(R"([{"materialId":1,"count":6},{"materialId":2,"count":1}])"));
  advance(2.0);
  EXPECT_EQ(ui.dropCells.size(), 4u);  // granted once
}

TEST_F(MsettleTest, ALevelUpGrantsTheReachedRowAndItsPopupLeadsToTheGuideStep) {
  kx::Config.isOpenGuide = true;
  // The reply's userLevel 4 against the record's 3 is what makes this a level-up; there is no
  // separate field for it.
  auto settle = open(request(1, 1, 1, 0), {{"result", 1}, {"userLevel", 4}, {"curExp", 5}});
  kx::MsettleUi& ui = *settle->settleui;
  advance(1.5);
  EXPECT_EQ(engine::getInt(base(), "level"), 4);
  // The starting 100, the bonus of 19 and the 40 of row 4. The reply itself brings no gold.
  EXPECT_EQ(engine::getInt(base(), "gold"), 100 + 19 + 40);
  EXPECT_EQ(engine::getInt(base(), "strength"), 7);
  EXPECT_FALSE(kx::Config.guide.guideData[26].isGuide);  // waits for the popup
  kx::IdlevelUp* popup = nullptr;
  for (const auto& child : ui.getChildren()) {
    if (auto* p = dynamic_cast<kx::IdlevelUp*>(child.get())) popup = p;
  }
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getLocalZOrder(), 100);
  // The popup's OK button appears only after its own one-second build-up, so an earlier tap would
  // miss it.
  advance(1.0);
  ASSERT_TRUE(engine::tapWidget(popup->konwBtn));
  // The step is marked by the popup's callback, at the tap itself; the overlay is looked for a
  // little later.
  EXPECT_TRUE(kx::Config.guide.guideData[26].isGuide);
  advance(0.3);
  EXPECT_NE(engine::findByName(scene_.get(), kx::NewGuildeLayer::kOverlayName), nullptr);
}

TEST_F(MsettleTest, TheFirstWinOfLevelFourShowsTheEndlessGuideOnTheReturnButton) {
  // open levels, guide two on: step 30 shown.
  struct Case {
    // SetUp() plays level 4, so 5 means that this win has just opened the next level. At 4 or 6,
    // or with guide two off, the step stays away.
    int openLevel;
    bool guideTwo;
    bool shown;
  } cases[] = {{5, true, true}, {4, true, false}, {6, true, false}, {5, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.openLevel);
    kx::Config.openLevel = c.openLevel;
    kx::Config.isOpenGuideTwo = c.guideTwo;
    // The first case marks the step as shown, and the mark is global; left set, it would hide the
    // overlay in later passes.
    kx::Config.guide.guideData[30].isGuide = false;
    auto settle = open(request(1, 1, 1, 0), {{"result", 1}, {"userLevel", 3}, {"curExp", 5}});
    advance(0.9);
    EXPECT_FALSE(kx::Config.guide.guideData[30].isGuide);  // not before the return button shows
    advance(0.6);
    ASSERT_TRUE(settle->settleui->returnBtn->isVisible());
    EXPECT_EQ(kx::Config.guide.guideData[30].isGuide, c.shown);
    engine::Node* overlay = engine::findByName(scene_.get(), kx::NewGuildeLayer::kOverlayName);
    EXPECT_EQ(overlay != nullptr, c.shown);
    // The overlay hangs in the shared scene, so the next pass would find this one if it stayed.
    if (overlay) overlay->removeFromParent();
    settle->removeFromParent();
  }
  // Once done, a later settlement shows it no more.
  kx::Config.openLevel = 5;
  kx::Config.isOpenGuideTwo = true;
  kx::Config.guide.guideData[30].isGuide = true;
  auto again = open(request(1, 1, 1, 0), {{"result", 1}, {"userLevel", 3}, {"curExp", 5}});
  advance(1.5);
  EXPECT_EQ(engine::findByName(scene_.get(), kx::NewGuildeLayer::kOverlayName), nullptr);
}

TEST_F(MsettleTest, ReturnGoesToTheLevelMapOrTheHubAndRetryOpensTheDialogWithItsText) {
  struct Case {
    bool guideOne;
    bool guideTwo;
    int openLevel;
    const char* scene;
  };
  // Guide one leads to the hub at any open level tried here; guide two does so at open level 5 but
  // not at 4.
  const Case cases[] = {{false, false, 3, "LevelMapScene"}, {true, false, 3, "Prewar"},
                        {false, true, 5, "Prewar"}, {false, true, 4, "LevelMapScene"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    // The pass before has left for another scene, so the test's own scene is made the running one
    // again.
    engine::Director::instance().replaceScene(scene_);
    kx::Config.isOpenGuide = c.guideOne;
    kx::Config.isOpenGuideTwo = c.guideTwo;
    kx::Config.openLevel = c.openLevel;
    // With these steps already done, no guide overlay comes up over the return button during the
    // wait.
    for (int step : {26, 30}) kx::Config.guide.guideData[step].isGuide = true;  // 31 waits in the hub
    auto settle = open(request(0, 0, 0, 0), {{"result", 1}, {"userLevel", 3}});
    advance(1.6);
    engine::tapWidget(settle->settleui->returnBtn);
    advance(0.2);
    EXPECT_EQ(runningScene(), c.scene);
    EXPECT_EQ(audio_->currentMusic(), kx::Config.MusicType.BGMusic2);
    settle->removeFromParent();
  }

  engine::Director::instance().replaceScene(scene_);
  kx::Config.isOpenGuide = false;
  auto settle = open(request(0, 0, 0, 0), {{"result", 1}, {"userLevel", 3}});
  advance(1.6);
  ASSERT_TRUE(engine::tapWidget(settle->settleui->retryBtn));
  kx::StrengthTishi* dialog = nullptr;
  for (const auto& child : settle->settleui->getChildren()) {
    if (auto* d = dynamic_cast<kx::StrengthTishi*>(child.get())) dialog = d;
  }
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->text->getString(), "重新挑战需要再次扣减体力!");
  EXPECT_FALSE(dialog->setleixing.has_value());
  // Tapping retry merely asks: message 1003 has not been sent while the dialog is open.
  EXPECT_EQ(sent(1003), 0u);
}

TEST_F(MsettleTest, StarTasksOfThisLevelAreMarkedUpToTheStarsWon) {
  // A value such as 4|2 reads as level 4 with at least 2 stars.
  kx::DataManager.datas["task"] = Value::parse(
      R"([{"id":1,"missionType":13,"value":"4|2"},{"id":2,"missionType":13,"value":"4|3"},{"id":3,"missionType":13,"value":"5|1"}])");
  kx::DataManager.curMissonID = Value::parse(R"([{"id":1,"state":false},{"id":2,"state":false},{"id":3,"state":false}])");
  // Two stars on level 4 complete task 1. Task 2 needs three stars and task 3 belongs to level 5,
  // so both stay open.
  open(request(1, 1, 0, 0), {{"result", 1}});
  EXPECT_EQ(kx::Config.GetStartNum, 2);
  EXPECT_TRUE(engine::getBool(kx::DataManager.curMissonID[0], "state"));
  EXPECT_FALSE(engine::getBool(kx::DataManager.curMissonID[1], "state"));
  EXPECT_FALSE(engine::getBool(kx::DataManager.curMissonID[2], "state"));
}

TEST_F(MsettleTest, AMissingRequestSetsNothingAndAReplyWithoutFieldsShowsNoNegativeFigure) {
  auto settle = kx::UIBase::create<kx::Msettle>();
  scene_->addChild(settle);
  // Without a request the whole reply is ignored, so its 50 gold does not reach the record.
  settle->setData(nullptr, {{"gold", 50}});
  EXPECT_EQ(engine::getInt(base(), "gold"), 100);
  const Value negative = request(0, 0, 0, -300);
  // The reply's -5 gold counts as 0, which leaves the 19 of the bonus. An experience that is not a
  // number counts as 0 too, and the -300 points may not pull the label below 0.
  settle->setData(&negative, {{"gold", -5}, {"exp", "x"}});
  EXPECT_EQ(settle->settleui->goldLabel->getString(), "19");
  EXPECT_EQ(settle->settleui->expLabel->getString(), "0");
  EXPECT_EQ(settle->settleui->levelText->getString(), "3");
}

}  // namespace
