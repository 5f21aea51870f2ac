// The retry dialog: the fight request of each mode, the stamina and fight bookkeeping of a
// start, the refusals' toasts, the game loop under a pause menu, one request per confirm and
// the cancel.
#include <gtest/gtest.h>

#include "app/datas/managers/strengthManager.h"
#include "app/results/Pause.h"
#include "app/results/StrengthTishi.h"
#include "engine/base/Label.h"
#include "engine/base/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/TestTouch.h"
#include "engine/ui/Text.h"
#include "game/combat/BattleFixture.h"
#include "game/results/ResultsFixture.h"

namespace {

using engine::Value;

// A pause menu: it has a battle to clear.
class FakeMenu : public engine::Layer, public kx::RetryDialogOpener {
 public:
  // Only counts the call, so the menu survives a clear and can be used for another round.
  void setcleartData() override { ++cleared; }
  int cleared = 0;
};

// A test scripts the answer to the fight request (message 1003), opens the dialog on the fake menu
// or on the bare scene, confirms or cancels, and then checks the running scene, the stamina, the
// fights left and the toasts. An accepted request changes these figures and enters CombatScene; a
// refused one leaves them alone and keeps the dialog open.
class StrengthTishiTest : public kxtest::ResultsFixture {
 protected:
  void SetUp() override {
    ResultsFixtureOn::SetUp();
    player({{"strength", 10}, {"restTime", 600}});
    kx::strengthManager.curTime = clock_;
    // The two missions have different fight counts, so lowering the wrong row would be visible.
    kx::DataManager.userData["missionsData"] =
        Value::parse(R"([{"missionId":1,"fightCount":5},{"missionId":2,"fightCount":3}])");
    menu_ = std::make_shared<FakeMenu>();
    scene_->addChild(menu_);
  }

  // A dialog opened on the menu (a pause menu) or on a plain screen.
  std::shared_ptr<kx::StrengthTishi> open(bool onMenu, bool marked) {
    auto dialog = kx::UIBase::create<kx::StrengthTishi>();
    // The cast gives both branches of the conditional a common type, a pointer to Node.
    std::shared_ptr<engine::Node> opener = onMenu ? std::static_pointer_cast<engine::Node>(menu_) : scene_;
    opener->addChild(dialog);
    dialog->setParent(opener);
    // The mark changes behaviour: a marked dialog leaves a tenth of a second after cancel instead
    // of at once, and in endless mode the clearing of the battle depends on it.
    if (marked) dialog->Leixing(1);
    return dialog;
  }

  // The newest toast is the last entry of tishiTab, and its text is its first Label child. Without
  // a toast the result is empty, which fails against an expected message instead of crashing.
  static std::string lastToast(const kx::StrengthTishi& dialog) {
    if (dialog.tishiTab.empty()) return "";
    for (const auto& child : dialog.tishiTab.back()->getChildren()) {
      if (auto* label = dynamic_cast<engine::Label*>(child.get())) return label->getString();
    }
    return "";
  }
  long long strength() { return engine::getInt(kx::DataManager.userData["userBaseData"], "strength"); }

  std::shared_ptr<FakeMenu> menu_;
};

TEST_F(StrengthTishiTest, EndlessRetryFromTheSettlementSpendsOneStaminaAndEntersANewBattle) {
  kx::Config.Mode = true;
  reply(1003, "fightRes", {{"result", 1}});
  auto dialog = open(false, true);
  ASSERT_NE(dialog->QueDingBtn, nullptr);
  EXPECT_EQ(dialog->text->getString(), "重新开始将再次扣减体力，是否继续？");  // the layout's own text
  ASSERT_TRUE(engine::tapWidget(dialog->QueDingBtn));
  ASSERT_TRUE(stepUntil([] { return runningScene() == "CombatScene"; }));
  const engine::FadeState& fade = engine::Director::instance().fadeState();
  // stepUntil stops as soon as the new scene is running, so the fade can still be caught in
  // progress.
  EXPECT_TRUE(fade.active);  // through white, over half a second
  EXPECT_EQ(fade.color, engine::Color3B::white());
  EXPECT_DOUBLE_EQ(fade.duration, 0.5);
  const auto requests = received(1003, "fightReq");
  ASSERT_EQ(requests.size(), 1u);
  // Endless fights are sent as type 1, adventure fights as type 2 together with a missionId.
  EXPECT_EQ(engine::getInt(requests[0], "fightType"), 1);
  // An endless start costs one stamina: 10 − 1 = 9.
  EXPECT_EQ(strength(), 9);
  EXPECT_EQ(menu_->cleared, 0);
  ASSERT_EQ(audio_->callsOf("playEffect").size(), 1u);
  EXPECT_EQ(audio_->callsOf("playEffect")[0].path, kx::Config.MusicType.Effectanniu);
}

TEST_F(StrengthTishiTest, AdventureRetryLowersTheFightsLeftInBothPlacesAndSpendsTheLevelsCost) {
  kx::Config.Mode = false;
  kx::Config.currentLevel = 2;
  // The fights left are kept twice, here and in the missionsData row of mission 2. Both start at 3
  // and must both end at 2, or the two would disagree after a retry.
  kx::Config.currentLevelfightCount = 3;
  kx::Config.currentLevelConsumeStrength = 4;
  reply(1003, "fightRes", {{"result", 1}});
  auto dialog = open(true, true);  // the adventure pause menu marks its dialog
  // Puts the loop in the state a pause menu leaves it in; the accepted start has to resume it,
  // which is checked at the end.
  engine::Director::instance().pause();
  dialog->confirm();
  ASSERT_TRUE(stepUntil([] { return runningScene() == "CombatScene"; }));
  const auto requests = received(1003, "fightReq");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(engine::getInt(requests[0], "fightType"), 2);
  EXPECT_EQ(engine::getInt(requests[0], "missionId"), 2);
  EXPECT_EQ(kx::Config.currentLevelfightCount, 2);
  EXPECT_EQ(engine::getInt(kx::DataManager.userData["missionsData"][1], "fightCount"), 2);
  // Mission 1 was not played and keeps its 5 fights.
  EXPECT_EQ(engine::getInt(kx::DataManager.userData["missionsData"][0], "fightCount"), 5);
  // The cost is taken from currentLevelConsumeStrength: 10 − 4 = 6.
  EXPECT_EQ(strength(), 6);
  EXPECT_EQ(menu_->cleared, 1);
  EXPECT_FALSE(engine::Director::instance().isPaused());
}

TEST_F(StrengthTishiTest, EndlessPauseMenuDialogClearsTheBattleUnlessMarked) {
  kx::Config.Mode = true;
  reply(1003, "fightRes", {{"result", 1}});
  // Unmarked, as an endless pause menu opens it; the menu is told to clear its battle once the
  // start is accepted.
  open(true, false)->confirm();
  ASSERT_TRUE(stepUntil([] { return runningScene() == "CombatScene"; }));
  EXPECT_EQ(menu_->cleared, 1);
}

TEST_F(StrengthTishiTest, RefusalsShowTheirToastAndChangeNothing) {
  struct Case {
    bool endless;
    Value reply;
    const char* toast;
  };
  // The same result can mean different things by mode: 4 has its own text in each, and 5 is known
  // only to endless. Codes without a text of their own, such as 9, and a reply without a result
  // fall back to the timeout message.
  const Case cases[] = {
      {true, {{"result", 2}}, "关卡未开启！"},
      {true, {{"result", 3}}, "体力不足！"},
      {true, {{"result", 4}}, "扫荡次数不足！"},
      {true, {{"result", 5}}, "只有获得3颗星星才能进行扫荡哦！"},
      {true, {{"result", 9}}, "请求超时！"},
      {true, Value::object(), "请求超时！"},  // a reply without its result
      {false, {{"result", 2}}, "关卡未开启！"},
      {false, {{"result", 3}}, "体力不足！"},
      {false, {{"result", 4}}, "挑战次数不足！"},
      {false, {{"result", 5}}, "请求超时！"},
  };
  // Needed by the adventure rows; the values also let the checks below show that a refusal takes
  // neither a fight nor stamina.
  kx::Config.currentLevel = 2;
  kx::Config.currentLevelfightCount = 3;
  kx::Config.currentLevelConsumeStrength = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.toast) + (c.endless ? " endless" : " adventure"));
    kx::Config.Mode = c.endless;
    reply(1003, "fightRes", c.reply);
    auto dialog = open(false, false);
    dialog->confirm();
    // Waits for the answer to be handled; until then the toast may not exist yet.
    ASSERT_TRUE(settle());
    EXPECT_EQ(lastToast(*dialog), c.toast);
    EXPECT_EQ(runningScene(), "test");
    EXPECT_TRUE(dialog->getParent());
    EXPECT_EQ(strength(), 10);
    EXPECT_EQ(kx::Config.currentLevelfightCount, 3);
    // The request flag must be cleared after a refusal too, otherwise the dialog would ignore
    // later confirms.
    EXPECT_FALSE(dialog->isRequestOut());
    dialog->removeFromParent();
  }
}

TEST_F(StrengthTishiTest, ARefusalUnderAPauseMenuKeepsTheGameLoopPausedAndTheDialogUsable) {
  for (bool endless : {true, false}) {
    SCOPED_TRACE(endless ? "endless" : "adventure");
    kx::Config.Mode = endless;
    reply(1003, "fightRes", {{"result", 3}});
    // Marked in adventure and unmarked in endless, the way the respective pause menus open it.
    auto dialog = open(true, !endless);
    engine::Director::instance().pause();
    ASSERT_TRUE(engine::tapWidget(dialog->QueDingBtn));
    EXPECT_TRUE(engine::Director::instance().isPaused());  // the battle does not run while asking
    ASSERT_TRUE(settle());
    EXPECT_TRUE(engine::Director::instance().isPaused());
    EXPECT_EQ(lastToast(*dialog), "体力不足！");
    // Full opacity shows that the toast's fade has not advanced while the loop is paused.
    EXPECT_EQ(dialog->tishiTab.back()->getOpacity(), 255);  // the toast waits for the game loop
    // The same dialog asks again and this time starts the battle.
    reply(1003, "fightRes", {{"result", 1}});
    ASSERT_TRUE(engine::tapWidget(dialog->QueDingBtn));
    ASSERT_TRUE(stepUntil([] { return runningScene() == "CombatScene"; }));
    EXPECT_FALSE(engine::Director::instance().isPaused());
    // The accepted start replaced the scene, so the test scene is put back before the adventure
    // round opens its dialog on the same menu.
    engine::Director::instance().replaceScene(scene_);
    menu_->cleared = 0;
  }
}

TEST_F(StrengthTishiTest, ASecondConfirmWhileTheRequestIsOutSendsNothing) {
  kx::Config.Mode = true;
  // A refusal is scripted on purpose: an accepted request would leave for the battle, and the
  // third confirm could not be tried.
  reply(1003, "fightRes", {{"result", 2}});
  auto dialog = open(false, true);
  dialog->confirm();
  dialog->confirm();
  ASSERT_TRUE(settle());
  // Both confirms came before the answer, and only the first went out.
  EXPECT_EQ(sent(1003), 1u);
  dialog->confirm();  // answered: a new confirm asks again
  ASSERT_TRUE(settle());
  EXPECT_EQ(sent(1003), 2u);
}

TEST_F(StrengthTishiTest, CancelLeavesTheOpenerAsItWas) {
  auto unmarked = open(false, false);
  ASSERT_TRUE(engine::tapWidget(unmarked->QuxiaoBtn));
  EXPECT_FALSE(unmarked->getParent());

  auto marked = open(true, true);
  ASSERT_TRUE(engine::tapWidget(marked->QuxiaoBtn));
  // The marked dialog is still attached right after the tap, unlike the unmarked one above.
  EXPECT_TRUE(marked->getParent());
  advance(0.1);
  EXPECT_FALSE(marked->getParent());
  // Cancelling removes only the dialog: its opener stays in the scene and no fight request is
  // sent.
  EXPECT_TRUE(menu_->getParent());
  EXPECT_EQ(sent(1003), 0u);
}

}  // namespace

namespace {

// Runs the results helpers on top of the battle fixture, so the dialog meets a real battle and a
// real Pause menu instead of FakeMenu.
class PauseRetryTest : public kxtest::ResultsFixtureOn<kxtest::BattleFixture> {};

TEST_F(PauseRetryTest, AConfirmedRetryFromTheBattlesPauseMenuClearsThatBattle) {
  put("res/wujinmoshi/awujin1.csb", emptyStage(20000));
  put("res/jiangliguanqia/1jiangli1.csb", emptyStage(20000));
  kx::Config.Mode = true;
  player({{"strength", 10}, {"restTime", 600}});
  startBattle();
  advance(1.0);
  auto menu = kx::Pause::create();
  battle_->addChild(menu, kx::Pause::kZOrder);
  // Links the chain the clear call travels along: the dialog knows the menu as its parent, and the
  // menu knows the battle.
  menu->setParent(battle_);
  engine::Director::instance().pause();
  // Left unmarked, since in endless mode that is the case in which the battle is cleared.
  auto dialog = kx::UIBase::create<kx::StrengthTishi>();
  menu->addChild(dialog);
  dialog->setParent(menu);
  reply(1003, "fightRes", {{"result", 1}});
  dialog->confirm();
  ASSERT_TRUE(stepUntil([] { return runningScene() == "CombatScene"; }));
  // The fixture still holds battle_ after the scene change, so its emptied child list can be
  // inspected.
  EXPECT_TRUE(battle_->getChildren().empty());  // the battle and its menu were cleared
  EXPECT_FALSE(engine::Director::instance().isPaused());
}

}  // namespace
