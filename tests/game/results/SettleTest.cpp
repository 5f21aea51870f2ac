// The endless settlement: the score parts, bonus and final score, the medal gold, the run's
// report and its reply (experience count-up, level-up grants), the ways out, the first guide's
// road into account creation, and a shell without its intro.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/datas/managers/MusicManager.h"
#include "app/login/NewUserCell.h"
#include "app/newbieGuide/NewGuildeLayer.h"
#include "app/results/IdlevelUp.h"
#include "app/results/Settle.h"
#include "app/results/StrengthTishi.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/LabelAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/NodeSearch.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TestTouch.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "game/results/ResultsFixture.h"

namespace {

using engine::Value;

// Each test feeds a settlement through open(), steps the loop until the run report (message 1010)
// has gone out, and then compares labels, player data and the recorded request. The scripted reply
// and the player globals are set first, because the settlement reads them while it is being fed
// and again when its figures roll. Two things happen at different times: medal gold is credited as
// soon as the run is fed, while level, experience and level-up grants wait for the reply.
class SettleTest : public kxtest::ResultsFixture {
 protected:
  void SetUp() override {
    ResultsFixtureOn::SetUp();
    put("res/ziyuan/disibufen/disibufen.ExportJson", sourceFile("res/ziyuan/disibufen/disibufen.ExportJson"));
    // Starting values the later sums build on: 100 gold, level 3, no experience, 5 stamina.
    player({{"gold", 100}, {"level", 3}, {"exp", 0}, {"strength", 5}, {"restTime", 600}});
    kx::strengthManager.curTime = clock_;
    // An ordinary run; the teaching-battle test turns this on after SetUp and gets a settlement
    // that reports nothing.
    kx::Config.isOpenGuide = false;
    kx::Config.Mode = true;
    kx::DataManager.EXPTab = Value::parse(R"([{"id":3,"exp":80},{"id":5,"exp":100}])");
    // Rows for levels 4 and 5 differ in both gold and strength, so a jump from 3 to 5 shows which
    // rows were granted: row 5 alone gives 50 and 2, both rows would give 90 and 3.
    kx::DataManager.datas["user_level"] =
        Value::parse(R"([{"id":4,"level":4,"gold":40,"strength":1},{"id":5,"level":5,"gold":50,"strength":2}])");
    reply(1010, "noEndResultRes", {{"result", 1}, {"userLevel", 3}, {"curExp", 25}});
  }
  void TearDown() override {
    // The armature manager is a singleton and outlives the test, so the entry is dropped here and
    // the next test does not start with an animation left over from this one.
    engine::ArmatureDataManager::getInstance().removeArmatureFileInfo("res/ziyuan/disibufen/disibufen.ExportJson");
    ResultsFixtureOn::TearDown();
  }

  // A settlement fed as the battle feeds it: score, combo, metres, medals.
  std::shared_ptr<kx::Settle> open(double score, double combo, double metres, long long medals) {
    // Medals reach the settlement by two roads: the count in StartNum, set before the window
    // exists, and the points passed to updateStarScore at 7 each, so 5 medals give 35.
    kx::DataManager.StartNum = medals;
    auto settle = kx::UIBase::create<kx::Settle>();
    scene_->addChild(settle);
    settle->updateCoinText(0);
    settle->updateScorePlus(0);
    settle->updateCoinPlus(0);
    settle->updateRankingText(1);
    settle->updateCombatScore(score);
    settle->updateComboScore(20 * combo);
    settle->updateFlayMeter(metres);
    settle->updateGradePlus(0);
    settle->updateStarScore(7 * static_cast<double>(medals));
    return settle;
  }
  static std::string text(kx::UIBase& window, const char* name) {
    auto* node = window.getComponent<engine::Text>(name);
    return node ? node->getString() : "<none>";
  }
  long long gold() { return engine::getInt(kx::DataManager.userData["userBaseData"], "gold"); }
};

TEST_F(SettleTest, FiguresOfARunFromItsPartsToTheFinalScoreAndTheReport) {
  // The bonus is deliberately not a one-decimal number: 0.25 is shown as 0.2, and the final score
  // below is computed with that 0.2. With 0.25 it would be 681, not 654.
  kx::DataManager.propertyData = {{"scoreadd", 0.25}, {"coinadd", 0}};
  kx::DataManager.Distance = 48;  // without the stage-skip bonus
  auto settle = open(300, 2, 50, 5);
  kx::SettleUi& ui = *settle->settleui;
  EXPECT_EQ(gold(), 104);  // medal gold floor(5 × 0.955) = 4 at once
  EXPECT_EQ(ui.goldLabel->getString(), "4");
  // 350 equals the 300 combat points plus the 50 metres, not the 545 base that is reported.
  EXPECT_EQ(ui.highScoreLabel->getString(), "350");
  EXPECT_EQ(text(ui, "Text_zhandou"), "300");
  EXPECT_EQ(text(ui, "Text_lianji"), "40");
  EXPECT_EQ(text(ui, "Text_juli"), "50");
  EXPECT_EQ(text(ui, "Text_xunzhang"), "35");
  EXPECT_EQ(text(ui, "Text_xunzhangshu"), "5");
  EXPECT_EQ(text(ui, "Text_jiacheng"), "0.2");
  EXPECT_TRUE(ui.getComponent("Text_jiacheng")->isVisible());
  // With coinadd at 0 both the gold bonus figure and its picture stay hidden, while the score
  // bonus above is visible.
  EXPECT_FALSE(ui.getComponent("Text_jinbijiacheng")->isVisible());
  EXPECT_FALSE(ui.getComponent("Image_jinbijiacheng")->isVisible());
  EXPECT_FALSE(ui.getComponent("Text_paiming")->isVisible());
  EXPECT_FALSE(ui.returnBtn->isVisible());

  // The intro's frame event starts the figures: the report goes out with the base score.
  ASSERT_TRUE(stepUntil([&] { return sent(1010) > 0; }, 120));
  const auto requests = received(1010, "noEndResultReq");
  ASSERT_EQ(requests.size(), 1u);
  // 300 combat + 40 combo + 35 medal points + 50 metres at 3.4 each (170) = 545. The score bonus
  // is not part of the reported figure.
  EXPECT_EQ(engine::getInt(requests[0], "point"), 545);
  // The report carries the 5 medals, not the 4 gold credited for them.
  EXPECT_EQ(engine::getInt(requests[0], "gold"), 5);
  // The length comes from DataManager.Distance, not from the 50 metres fed to updateFlayMeter; the
  // two differ here to tell them apart.
  EXPECT_EQ(engine::getInt(requests[0], "length"), 48);
  EXPECT_TRUE(ui.scoreLabel->isVisible());
  advance(0.5);
  EXPECT_EQ(ui.scoreLabel->getString(), "654");  // floor(545 × 0.2 + 545)
  EXPECT_EQ(ui.lastScore, 654);
  // Together with the 0.5 s above this passes the 1 s after which the buttons appear.
  advance(0.6);
  EXPECT_TRUE(ui.returnBtn->isVisible());
  EXPECT_TRUE(ui.retryBtn->isVisible());
  // Still 104 after the report and its reply: the medal gold is credited once.
  EXPECT_EQ(gold(), 104);
}

TEST_F(SettleTest, AFractionalBaseIsSentWholeAndWithoutABonusTheFinalIsTheBase) {
  auto settle = open(0, 0, 7, 0);  // 7 m add 23.8
  // The stored score keeps its fraction (7 × 3.4); only the sent and the displayed figures are cut
  // down to 23.
  EXPECT_DOUBLE_EQ(settle->settleui->lastScore, 23.8);
  ASSERT_TRUE(stepUntil([&] { return sent(1010) > 0; }, 120));
  EXPECT_EQ(engine::getInt(received(1010, "noEndResultReq")[0], "point"), 23);
  advance(0.5);
  EXPECT_EQ(settle->settleui->scoreLabel->getString(), "23");
  EXPECT_EQ(gold(), 100);  // no medals, no gold
}

TEST_F(SettleTest, TheReplyCountsTheExperienceUpAndGrantsOnlyTheLevelReached) {
  reply(1010, "noEndResultRes", {{"result", 1}, {"userLevel", 5}, {"curExp", 25}});
  // Holding the reply fixes the order of events: the score roll finishes first, and only then does
  // release() let the experience arrive. Answered at once, the reply could land while the roll is
  // still running.
  server_->hold();
  kx::DataManager.propertyData = {{"scoreadd", 0.2}, {"coinadd", 0}};
  auto settle = open(1000, 0, 0, 0);  // base 1000, final floor(1000 × 0.2 + 1000) = 1200
  kx::SettleUi& ui = *settle->settleui;
  ASSERT_TRUE(stepUntil([&] { return sent(1010) > 0; }, 120));
  EXPECT_EQ(engine::getInt(received(1010, "noEndResultReq")[0], "point"), 1000);
  advance(0.5);  // the roll is over: the experience figure is read from the final score
  server_->release(server_->frames().back().seqId);
  std::vector<std::string> shown;
  ASSERT_TRUE(stepUntil([&] {
    const std::string now = text(ui, "Text_jingyan");
    // Only changes are recorded, so frames that repeat a figure do not affect the expected list.
    if (shown.empty() || shown.back() != now) shown.push_back(now);
    return idle() && now == "25";
  }));
  // The reply shows 25 and the count starts in the same frame.
  EXPECT_EQ(shown, (std::vector<std::string>{"0", "10", "20", "21", "22", "23", "24", "25"}));
  EXPECT_EQ(ui.scoreLabel->getString(), "1200");
  EXPECT_EQ(ui.expLabel->getString(), "4");  // floor(1200 / 300), not floor(1000 / 300)
  EXPECT_EQ(text(ui, "Text_dengji"), "5");
  EXPECT_EQ(text(ui, "Text_jingyanzong"), "100");
  EXPECT_EQ(ui.jichuLevel, 5);
  const Value& base = kx::DataManager.userData["userBaseData"];
  EXPECT_EQ(engine::getInt(base, "level"), 5);
  EXPECT_EQ(engine::getInt(base, "exp"), 25);
  // 100 + 50. Granting the skipped level 4 as well would give 190.
  EXPECT_EQ(engine::getInt(base, "gold"), 150);     // row 5 only
  EXPECT_EQ(engine::getInt(base, "strength"), 7);  // row 5 only
  kx::IdlevelUp* popup = nullptr;
  // The level-up popup is attached to the settlement's own window, so it is looked for among that
  // window's children and not in the scene.
  for (const auto& child : ui.getChildren()) {
    if (auto* p = dynamic_cast<kx::IdlevelUp*>(child.get())) popup = p;
  }
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getLocalZOrder(), 999);
  EXPECT_EQ(popup->levelLabel->getString(), "5");
  EXPECT_EQ(popup->shengjiGold, 50);
}

TEST_F(SettleTest, ARepliesMissingOrMistypedFieldsKeepTheLevelAndExperienceAndShowNoNegativeFigure) {
  // Three replies: one with no fields, one with negative level and experience, and one whose level
  // is valid but whose experience is missing.
  for (const Value& bad : {Value::object(), Value{{"result", 1}, {"userLevel", -4}, {"curExp", -9}},
                           Value{{"result", 1}, {"userLevel", 3}}}) {
    SCOPED_TRACE(bad.dump());
    // 40 differs from the 0 set in SetUp, so a field wrongly defaulting to zero would show up.
    kx::DataManager.userData["userBaseData"]["exp"] = 40;
    reply(1010, "noEndResultRes", bad);
    // The count of sent reports grows over the whole test, so each round waits for one more than
    // it started with.
    const size_t before = sent(1010);
    auto settle = open(100, 0, 0, 0);
    ASSERT_TRUE(stepUntil([&] { return sent(1010) > before && idle(); }, 200));
    advance(0.2);
    EXPECT_EQ(text(*settle->settleui, "Text_dengji"), "3");
    EXPECT_EQ(text(*settle->settleui, "Text_jingyan"), "40");  // the experience the player has
    EXPECT_EQ(engine::getInt(kx::DataManager.userData["userBaseData"], "level"), 3);
    EXPECT_EQ(engine::getInt(kx::DataManager.userData["userBaseData"], "exp"), 40);
    // Takes this round's window out of the scene before the next one is opened.
    settle->removeFromParent();
  }
}

TEST_F(SettleTest, ReturnLeadsToTheHubAndRetryOpensTheMarkedDialogEvenWithSoundsOff) {
  auto settle = open(10, 0, 0, 0);
  // Covers the intro's frame event and the further second before the buttons show; a button still
  // hidden could not be tapped.
  advance(1.5);
  ASSERT_TRUE(stepUntil(idle));  // the report's busy overlay takes every touch until its answer
  kx::SettleUi& ui = *settle->settleui;
  kx::MusicManager.allEffectSwitch = false;
  ASSERT_TRUE(engine::tapWidget(ui.retryBtn));
  // The retry tap reaches the audio layer even though the effect switch is off.
  EXPECT_EQ(audio_->callsOf("playEffect").size(), 1u);
  kx::StrengthTishi* dialog = nullptr;
  for (const auto& child : ui.getChildren()) {
    if (auto* d = dynamic_cast<kx::StrengthTishi*>(child.get())) dialog = d;
  }
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->setleixing, 1);
  ASSERT_TRUE(engine::tapWidget(dialog->QuxiaoBtn));
  // A marked dialog stays for a tenth of a second after cancel, and until it has gone it would lie
  // over the return button.
  advance(0.2);
  kx::MusicManager.allEffectSwitch = true;
  ASSERT_TRUE(engine::tapWidget(ui.returnBtn));
  EXPECT_EQ(runningScene(), "Prewar");
  EXPECT_EQ(audio_->callsOf("playEffect").back().path, kx::Config.MusicType.Effectfanhui);
}

TEST_F(SettleTest, TheTeachingBattlesSettlementCreditsAndReportsNothingAndOpensAccountCreation) {
  kx::Config.isOpenGuide = true;
  put("res/choose ID/CHOOSEID.csb", sourceFile("res/choose ID/CHOOSEID.csb"));
  auto settle = open(300, 2, 50, 5);
  kx::SettleUi& ui = *settle->settleui;
  // The same run earns 4 gold in an ordinary settlement; here the player keeps the original 100.
  EXPECT_EQ(gold(), 100);
  EXPECT_FALSE(ui.expPanel->isVisible());
  advance(1.5);  // the frame event, then the buttons 1 s later
  EXPECT_EQ(sent(1010), 0u);
  EXPECT_TRUE(kx::Config.guide.guideData[4].isGuide);
  advance(0.2);
  engine::Node* area = engine::findByName(scene_.get(), kx::NewGuildeLayer::kTouchAreaName);
  ASSERT_NE(area, nullptr);
  // The step's touch goes on to the guided return button, which acts when the touch begins.
  engine::Director::instance().touchDispatcher().dispatchTouch(engine::TouchPhase::Began,
                                                              engine::worldCenterOf(*area));
  kx::NewUserCell* cell = nullptr;
  for (const auto& child : ui.getChildren()) {
    if (auto* c = dynamic_cast<kx::NewUserCell*>(child.get())) cell = c;
  }
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->panelJiRong->getPosition(), engine::Director::instance().getCenter());
  // Account creation opens on top of the settlement; unlike an ordinary return, no change to the
  // Prewar scene takes place.
  EXPECT_EQ(runningScene(), "test");
}

TEST_F(SettleTest, WithoutItsIntroTheSettlementStillShowsItsFiguresAndWaysOut) {
  // Both the registered entry and the copied file have to go: with either one left, the intro
  // could still be found.
  engine::ArmatureDataManager::getInstance().removeArmatureFileInfo("res/ziyuan/disibufen/disibufen.ExportJson");
  std::filesystem::remove(dir_ / "res/ziyuan/disibufen/disibufen.ExportJson");
  auto settle = open(10, 0, 0, 0);
  // A limit of 30 steps instead of the usual 120, since there is no intro whose frame event must
  // be awaited.
  ASSERT_TRUE(stepUntil([&] { return sent(1010) > 0; }, 30));
  advance(1.1);
  EXPECT_TRUE(settle->settleui->returnBtn->isVisible());
}

}  // namespace
