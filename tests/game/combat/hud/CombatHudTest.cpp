/*
 * Runs the battle HUD in a live scene beside a recording controller and checks its bars, counters,
 * skill gauge, boss warning, shake, pause and star tasks. Numbers go in through the update calls
 * or public fields and come out in the widgets, while requests to the controller end up in a list
 * of strings whose order is checked as well. The gauge and the star tasks move on a 1 s timer, so
 * many checks count ticks. Settings in the global kx::Config, mission data and star records must
 * be in place before the press or creation that reads them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/combat/Combat.h"
#include "app/combat/CombatHost.h"
#include "app/combat/FinishStarCell.h"
#include "app/combat/StarCell.h"
#include "app/combat/xkq_HpDonghua.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Director.h"
#include "engine/base/LabelAtlas.h"
#include "engine/base/Layer.h"
#include "engine/base/Sprite.h"
#include "engine/io/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TestTouch.h"
#include "engine/ui/Text.h"
#include "game/kxcore/SceneFixture.h"
#include "kxcore/kxInit.h"
#if __has_include("app/combat/UICombatLayer.h")
#include "app/combat/UICombatLayer.h"
// Defined only when the real controller's header is present, so the last test is compiled only in
// that case.
#define HUD_HAS_CONTROLLER 1
#endif

namespace {

using engine::Director;

// A stand-in run controller that records what the HUD asks of it.
class FakeController : public engine::Layer, public kx::CombatHost {
 public:
  // Requests that change something are logged in call order, whereas the two getters stay silent,
  // so reading a state does not disturb the expected lists.
  void JIguangdiaodu() override { calls.push_back("JIguangdiaodu"); }
  void createJiGuangpao() override { calls.push_back("createJiGuangpao"); }
  int getCantouch() const override { return cantouch; }
  void setBulletstate(bool on) override {
    bulletstate = on;
    calls.push_back(on ? "bulletstate on" : "bulletstate off");
  }
  int getRoleActionState() const override { return roleState; }
  void setBeamId(int id) override { calls.push_back("beam " + std::to_string(id)); }
  void laserFreeze() override { calls.push_back("freeze"); }
  void laserResume() override { calls.push_back("resume"); }
  void stopRoleFire() override { calls.push_back("stopRoleFire"); }

  std::vector<std::string> calls;
  // With 2 a skill press freezes the battle; the test for a press before the start delay sets 1.
  int cantouch = 2;
  // Any value but 5 would serve as a living hero in these tests; 5 is the one with which a skill
  // press is ignored.
  int roleState = 1;
  bool bulletstate = true;
};

class CombatHudTest : public kxtest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // The armature files below are given by relative paths, which resolve only once the source
    // directory is on the search path.
    engine::FileUtils::instance().addSearchPath(MORV_SOURCE_DIR);
    kx::kxInit();
    auto& armatures = engine::ArmatureDataManager::getInstance();
    armatures.clear();
    for (const char* file : {"res/ziyuan/jinenglengque/jinenglengque.ExportJson",
                             "res/ziyuan/jinengfangsheguang/jinengfangsheguang.ExportJson",
                             "res/ziyuan/bosslaixi/bosslaixi.ExportJson"}) {
      armatures.addArmatureFileInfo(file);
    }
  }
  void TearDown() override {
    // The fixture's own references are dropped before the base class takes the scene down, so HUD
    // and controller do not outlive it through them.
    hud_.reset();
    controller_.reset();
    engine::ArmatureDataManager::getInstance().clear();
    SceneFixture::TearDown();
  }

  // What the controller does: the HUD at z order 5 on it, linked back.
  kx::Combat& open() {
    // The controller enters the scene first because the skill's delayed steps run on its clock.
    // The HUD finds it through setParent; in the test that leaves this call out, host() is null.
    controller_ = std::make_shared<FakeController>();
    scene_->addChild(controller_);
    hud_ = kx::Combat::create();
    controller_->addChild(hud_, 5);
    hud_->setParent(controller_);
    return *hud_;
  }

  // The HUD's 1 s timer has run `ticks` more times.
  static void ticks(int n) { advance(n * kx::Combat::kTimerSeconds); }

  // Lists the sound paths in the order played since the recorder was last cleared, which is why
  // tests clear it just before the step they examine.
  std::vector<std::string> effects() const {
    std::vector<std::string> out;
    for (const auto& call : audio_->callsOf("playEffect")) out.push_back(call.path);
    return out;
  }

  std::shared_ptr<FakeController> controller_;
  std::shared_ptr<kx::Combat> hud_;
};

TEST_F(CombatHudTest, SetUpBindsTheLayoutAndPlacesTheCounters) {
  kx::Combat& hud = open();
  // Every logged error becomes a failure of its own, so one run shows them all.
  for (const auto& line : log_->errors()) ADD_FAILURE() << line;
  // The text means "component not found".
  EXPECT_FALSE(log_->hasLine("未找到组件"));
  // The casts give all entries the type engine::Node*, without which the braced list would have no
  // common element type.
  for (engine::Node* widget :
       {static_cast<engine::Node*>(hud.panel), hud.endBG, hud.bossbg, static_cast<engine::Node*>(hud.meterpanel),
        hud.txBg, static_cast<engine::Node*>(hud.buttonKaiShi), hud.skillBarBG,
        static_cast<engine::Node*>(hud.skillBar), static_cast<engine::Node*>(hud.skillBtn),
        static_cast<engine::Node*>(hud.hpPrg), hud.hpBg, hud.HpBlackBg, static_cast<engine::Node*>(hud.bossMeter),
        hud.dian, hud.bgbossmeter, static_cast<engine::Node*>(hud.panel2), hud.combot,
        static_cast<engine::Node*>(hud.actorHp), static_cast<engine::Node*>(hud.WarmBlood),
        static_cast<engine::Node*>(hud.WarmBloodNum)}) {
    // An assertion rather than an expectation, because the checks below dereference these widgets.
    ASSERT_NE(widget, nullptr);
  }
  EXPECT_EQ(hud.panel->getPosition(), engine::Vec2(480, 320));
  EXPECT_FALSE(hud.endBG->isVisible());
  EXPECT_TRUE(hud.bossbg->isVisible());
  EXPECT_FALSE(hud.layerBg->isVisible());
  EXPECT_EQ(hud.getClickType(), kx::UIClickTypeThroughable);
  // The layout's own health texts, warm-blood bar and three place-holder texts start hidden.
  for (engine::Node* hidden : {static_cast<engine::Node*>(hud.actorHp), static_cast<engine::Node*>(hud.WarmBlood),
                               static_cast<engine::Node*>(hud.WarmBloodNum), hud.getComponent("Text_2"),
                               hud.getComponent("Text_3"), hud.getComponent("Text_6")}) {
    EXPECT_FALSE(hidden->isVisible());
  }
  // The counters stand where their place-holder texts stood.
  EXPECT_EQ(hud.startxt->getPosition(), hud.getComponent("Text_2")->getPosition());
  EXPECT_EQ(hud.scoretxt->getPosition(), hud.getComponent("Text_3")->getPosition());
  EXPECT_EQ(hud.combotxt->getParent(), hud.panel2);
  EXPECT_FLOAT_EQ(hud.scoretxt->getScaleX(), 0.8f);
  EXPECT_EQ(hud.tx->getParent(), hud.txBg);
  EXPECT_EQ(hud.tx->getAnchorPoint(), engine::Vec2(0, 0));
  // The skill starts ready but disabled until the controller's start delay ends.
  EXPECT_TRUE(hud.skillstate);
  EXPECT_EQ(hud.percent, 100);
  EXPECT_FALSE(hud.skillBtn->isEnabled());
  EXPECT_FALSE(hud.shanguang->isVisible());
  EXPECT_TRUE(hud.guangquan->isVisible());
  ASSERT_TRUE(hud.xkq_HpDonghua && hud.xkq_HpDonghua->armature);
  // The moving overlay is a child of the health bar, so it shares the bar's position.
  EXPECT_EQ(hud.xkq_HpDonghua->armature->getParent(), hud.hpPrg);
}

TEST_F(CombatHudTest, CountersShowTheNumbersPushedIn) {
  kx::Combat& hud = open();
  // Remembered so that the distance update below can be shown to leave the combo panel where it
  // is.
  const float comboX = hud.panel2->getPositionX();
  hud.updateScore(123450);
  hud.updateStar(7);
  hud.updateCombo(42);
  EXPECT_EQ(hud.scoretxt->getString(), "123450");
  EXPECT_EQ(hud.startxt->getString(), "7");
  EXPECT_EQ(hud.combotxt->getString(), "42");
  hud.updateScore(0);
  EXPECT_EQ(hud.scoretxt->getString(), "0");

  // The metres are the controller's; the HUD shows no distance number.
  hud.updateActorMeter(12.4);
  EXPECT_EQ(hud.scoretxt->getString(), "0");
  EXPECT_FLOAT_EQ(hud.panel2->getPositionX(), comboX);

  // A negative amount is raised to 0 in both the bar and the text, giving "0/100" rather than
  // "-3/100".
  hud.updateWarmBlood(-3, 100);
  EXPECT_FLOAT_EQ(hud.WarmBlood->getPercent(), 0);
  EXPECT_EQ(hud.WarmBloodNum->getString(), "0/100");
  hud.updateWarmBlood(25, 50);
  EXPECT_FLOAT_EQ(hud.WarmBlood->getPercent(), 50);
}

TEST_F(CombatHudTest, ComboPanelStartsThreeHundredPixelsLeftOfItsLayoutPlace) {
  kx::Combat& hud = open();
  // The layout places the panel at x = 16, so it starts at -284.
  EXPECT_FLOAT_EQ(hud.panel2->getPositionX(), 16 - 300);
}

TEST_F(CombatHudTest, HpBarPercentOverlayAndLowHpWarning) {
  kx::Combat& hud = open();
  struct Case {
    double hp, max;
    float percent;
    bool red;
  };
  // The warning includes its limit: 30 of 100 is red and 30.1 is not. 60 of 200 is red too, since
  // the share counts and not the raw HP. Negative HP shows as 0 %.
  for (const Case& c : {Case{100, 100, 100, false}, Case{30.1, 100, 30.1f, false}, Case{30, 100, 30, true},
                        Case{-5, 100, 0, true}, Case{60, 200, 30, true}}) {
    SCOPED_TRACE(testing::Message() << c.hp << "/" << c.max);
    hud.updateHp(c.hp, c.max);
    EXPECT_FLOAT_EQ(hud.hpPrg->getPercent(), c.percent);
    // The overlay is scaled by the same share as the bar, for example 0.3 at 30 %, so the two stay
    // in step.
    EXPECT_FLOAT_EQ(hud.xkq_HpDonghua->armature->getScaleX(), c.percent / 100);
    EXPECT_EQ(hud.HpBlackBg->getColor(), c.red ? engine::Color3B(255, 0, 0) : engine::Color3B(255, 255, 255));
  }
  EXPECT_EQ(hud.actorHp->getString(), "60");

  // Red blinks for ever: 0.1 s in, 0.1 s out; low HP pushed again does not stack blinks.
  hud.updateHp(10, 100);
  // The loop ended with three low values and this is the fourth, yet only one blink runs. No time
  // has passed since it began, so the samples below start from its beginning.
  EXPECT_EQ(hud.HpBlackBg->getNumberOfRunningActions(), 1u);
  advance(0.1);
  EXPECT_EQ(hud.HpBlackBg->getOpacity(), 255);
  advance(0.1);
  EXPECT_EQ(hud.HpBlackBg->getOpacity(), 0);
  advance(0.05);
  // Taken 0.05 s into a 0.1 s fade, so that a blink stopped here differs from one that ran to
  // either end.
  const auto midway = hud.HpBlackBg->getOpacity();
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 255);

  // Back above 30 %: white, and the blink stops where it stands.
  hud.updateHp(80, 100);
  EXPECT_EQ(hud.HpBlackBg->getNumberOfRunningActions(), 0u);
  advance(0.3);
  EXPECT_EQ(hud.HpBlackBg->getOpacity(), midway);
  EXPECT_EQ(hud.HpBlackBg->getColor(), engine::Color3B(255, 255, 255));
}

TEST_F(CombatHudTest, BossMeterMarkerClampsToTheMeterAndItsFrame) {
  kx::Combat& hud = open();
  const float meterX = hud.bossMeter->getPositionX();
  const float meterW = hud.bossMeter->getContentSize().width;
  // The marker's right limit comes from the frame around the meter, 7 px inside its end, and not
  // from the meter's own width.
  const float frameEnd = hud.bgbossmeter->getPositionX() + hud.bgbossmeter->getContentSize().width - 7;
  const float y = hud.dian->getPositionY();
  struct Case {
    double scrolled, length;
    float percent, x;
  };
  // 500 of 1000 puts the marker at half the meter's width. Negative progress and a length of 0
  // both count as 0 %, so nothing is divided by zero, and the marker then stays 5 px inside the
  // left end.
  for (const Case& c : {Case{0, 1000, 0, meterX + 5}, Case{-50, 1000, 0, meterX + 5},
                        Case{500, 1000, 50, meterX + meterW / 2}, Case{1000, 1000, 100, frameEnd},
                        Case{1500, 1000, 100, frameEnd}, Case{10, 0, 0, meterX + 5}}) {
    SCOPED_TRACE(testing::Message() << c.scrolled << " of " << c.length);
    hud.updateBossMeter(c.scrolled, c.length);
    EXPECT_FLOAT_EQ(hud.bossMeter->getPercent(), c.percent);
    EXPECT_FLOAT_EQ(hud.dian->getPositionX(), c.x);
    EXPECT_FLOAT_EQ(hud.dian->getPositionY(), y);
  }
}

// The arguments belong, in order, to endBG, bossbg and meterpanel. The second call reverses all
// three, so a sign that ignored its argument would be noticed.
TEST_F(CombatHudTest, EndbossSetsTheThreeSigns) {
  kx::Combat& hud = open();
  hud.endboss(true, false, true);
  EXPECT_TRUE(hud.endBG->isVisible());
  EXPECT_FALSE(hud.bossbg->isVisible());
  EXPECT_TRUE(hud.meterpanel->isVisible());
  hud.endboss(false, true, false);
  EXPECT_FALSE(hud.endBG->isVisible());
  EXPECT_TRUE(hud.bossbg->isVisible());
  EXPECT_FALSE(hud.meterpanel->isVisible());
}

TEST_F(CombatHudTest, SkillPressedAfterTheStartDelayFreezesFiresAndRechargesInFiftyTicks) {
  kx::Combat& hud = open();
  hud.skillBtn->setEnabled(true);
  hud.skillBtn->setTouchEnabled(true);
  // One frame passes before the tap, so the freshly built scene has been processed when the touch
  // arrives.
  Director::instance().stepFrame();
  audio_->clearCalls();
  // With the guide on, the skill acts as soon as the touch begins, which the next test covers.
  kx::Config.isOpenGuide = false;

  ASSERT_TRUE(engine::tapWidget(hud.skillBtn));
  // Comparing the whole list also fixes the order: the beam number is set before the beam is
  // created, and firing is switched off last.
  EXPECT_EQ(controller_->calls, (std::vector<std::string>{"beam 1", "JIguangdiaodu", "freeze", "createJiGuangpao",
                                                          "bulletstate off"}));
  EXPECT_EQ(effects(), std::vector<std::string>{kx::Config.MusicType.Effectanniu});
  EXPECT_EQ(kx::Config.jinengNum, 1);
  EXPECT_EQ(hud.percent, 0);
  EXPECT_FLOAT_EQ(hud.skillBar->getPercent(), 0);
  EXPECT_FALSE(hud.skillstate);
  EXPECT_FALSE(hud.skillBtn->isTouchEnabled());
  EXPECT_FALSE(hud.guangquan->isVisible());

  // The freeze ends after 3 s on the controller's clock, the firing switch after 5 s.
  controller_->calls.clear();
  advance(2.9);
  EXPECT_TRUE(controller_->calls.empty());
  // 2.9 + 0.2 = 3.1 s after the press, just past the end of the freeze. Another 2.0 s leads to 5.1
  // s, just past the return of firing.
  advance(0.2);
  EXPECT_EQ(controller_->calls, std::vector<std::string>{"resume"});
  advance(2.0);
  EXPECT_EQ(controller_->calls, (std::vector<std::string>{"resume", "bulletstate on"}));
  EXPECT_TRUE(controller_->bulletstate);

  // +2 % a tick; armed again at the 50th tick (5 ticks have run).
  ticks(44);
  // 5 + 44 = 49 ticks at 2 % each make 98, one tick short of full.
  EXPECT_EQ(hud.percent, 98);
  EXPECT_FLOAT_EQ(hud.skillBar->getPercent(), 98);
  EXPECT_FALSE(hud.skillBtn->isTouchEnabled());
  ticks(1);
  EXPECT_EQ(hud.percent, 100);
  EXPECT_TRUE(hud.skillstate);
  EXPECT_TRUE(hud.skillBtn->isTouchEnabled());
  EXPECT_TRUE(hud.shanguang->isVisible());  // the ready flash, for half a second
  advance(0.5);
  EXPECT_FALSE(hud.shanguang->isVisible());
  EXPECT_TRUE(hud.guangquan->isVisible());
}

TEST_F(CombatHudTest, SkillBeforeTheStartDelayFiresWithoutFreezing) {
  kx::Combat& hud = open();
  // With 1 the beam is still fired, but neither "JIguangdiaodu" nor "freeze" is requested.
  controller_->cantouch = 1;
  kx::Config.isOpenGuide = true;  // acts when the touch begins
  hud.skillBtn->setEnabled(true);
  Director::instance().stepFrame();
  engine::Vec2 at = engine::worldCenterOf(*hud.skillBtn);
  engine::tapAt(at);
  EXPECT_EQ(controller_->calls, (std::vector<std::string>{"beam 1", "createJiGuangpao", "bulletstate off"}));
  advance(3.1);
  // 3.1 s is past the moment a freeze would end, so the unchanged count shows that no "resume" is
  // sent without a freeze before it.
  EXPECT_EQ(controller_->calls.size(), 3u);
}

TEST_F(CombatHudTest, SkillPressWhileDeadOrInTheRewardPhase) {
  kx::Combat& hud = open();
  hud.skillBtn->setEnabled(true);
  Director::instance().stepFrame();
  kx::Config.isOpenGuide = false;
  audio_->clearCalls();

  // A press by a dead hero is dropped before anything happens: no sound, no loss of charge, and
  // the button stays ready.
  controller_->roleState = 5;
  engine::tapWidget(hud.skillBtn);
  EXPECT_TRUE(controller_->calls.empty());
  EXPECT_TRUE(effects().empty());
  EXPECT_EQ(hud.percent, 100);
  EXPECT_TRUE(hud.skillBtn->isTouchEnabled());

  // In the reward phase a press only disarms; the full gauge re-arms at the first tick after it.
  controller_->roleState = 1;
  // The press is noticed here, as the sound and the disarmed button show, but no beam is fired,
  // the use counter stays at 0 and the gauge keeps its charge.
  hud.jiangli1(true);
  engine::tapWidget(hud.skillBtn);
  EXPECT_TRUE(controller_->calls.empty());
  EXPECT_EQ(effects().size(), 1u);
  EXPECT_EQ(kx::Config.jinengNum, 0);
  EXPECT_FALSE(hud.skillBtn->isTouchEnabled());
  // The gauge is full all along, so it is the reward phase alone that holds the button back during
  // these ticks.
  ticks(3);
  EXPECT_FALSE(hud.skillBtn->isTouchEnabled());
  hud.jiangli1(false);
  ticks(1);
  EXPECT_TRUE(hud.skillBtn->isTouchEnabled());
  EXPECT_TRUE(hud.skillstate);
}

TEST_F(CombatHudTest, RewardPhaseChargesPastFullWithoutArmingAndJNcdReadiesAtOnce) {
  kx::Combat& hud = open();
  hud.skillBtn->setEnabled(true);
  Director::instance().stepFrame();
  kx::Config.isOpenGuide = false;
  engine::tapWidget(hud.skillBtn);
  // The press emptied the gauge, so 49 ticks bring it to 98, just below the point of arming. The
  // reward phase must begin before the 50th.
  ticks(49);
  hud.jiangli1(true);
  ticks(3);
  // 98 + 3 x 2 = 104: the charge is not capped while arming is held back.
  EXPECT_EQ(hud.percent, 104);
  EXPECT_FALSE(hud.skillstate);
  EXPECT_FALSE(hud.skillBtn->isTouchEnabled());
  EXPECT_TRUE(hud.shanguang->isVisible());  // the ready flash replays each second

  // Works although the reward phase is still on, and also brings the overfull 104 back to 100.
  hud.JNcd();
  EXPECT_EQ(hud.percent, 100);
  EXPECT_FLOAT_EQ(hud.skillBar->getPercent(), 100);
  EXPECT_TRUE(hud.skillstate);
  EXPECT_TRUE(hud.skillBtn->isTouchEnabled());
}

TEST_F(CombatHudTest, BossWarningPlaysOncePerMapAndHides) {
  kx::Combat& hud = open();
  // Gives the warning a running track to pause and, at its end, to replace with BGMusic3.
  kx::MusicManager.setMusic(1, kx::Config.MusicType.BGMusic1);
  audio_->clearCalls();

  hud.createBossLaixiAni();
  // Set by the call itself and not when the picture appears about 0.3 s later, so a second call in
  // between is refused too.
  EXPECT_TRUE(hud.isPlay);
  EXPECT_EQ(audio_->callsOf("pauseMusic").size(), 1u);
  advance(0.25);
  EXPECT_EQ(hud.armature, nullptr);
  advance(0.1);
  ASSERT_NE(hud.armature, nullptr);
  EXPECT_TRUE(hud.armature->isVisible());
  EXPECT_EQ(hud.armature->getPosition(), engine::Vec2(480, 320));
  EXPECT_EQ(controller_->calls, std::vector<std::string>{"stopRoleFire"});
  advance(2.5);
  // 0.25 + 0.1 + 2.5 = 2.85 s after the call all three alarm sounds have played, while the picture
  // is still showing.
  EXPECT_EQ(effects(), std::vector<std::string>(3, kx::Config.MusicType.Effectjingbao));
  EXPECT_TRUE(hud.armature->isVisible());
  advance(0.5);
  EXPECT_FALSE(hud.armature->isVisible());
  EXPECT_EQ(kx::MusicManager.currentMusicFileName, kx::Config.MusicType.BGMusic3);

  // Once per map: a second call waits for the controller to allow it again.
  controller_->calls.clear();
  hud.createBossLaixiAni();
  // Longer than a whole warning, so even a late step of a wrongly started one would be seen.
  advance(3.5);
  EXPECT_TRUE(controller_->calls.empty());
  // The address is kept to show that a repeated warning shows the same armature again instead of
  // building another.
  auto* first = hud.armature.get();
  hud.isPlay = false;
  hud.createBossLaixiAni();
  advance(0.35);
  EXPECT_EQ(hud.armature.get(), first);
  EXPECT_TRUE(hud.armature->isVisible());
}

TEST_F(CombatHudTest, ShakeMovesThePanelAndRestoresIt) {
  kx::Combat& hud = open();
  const engine::Vec2 centre(480, 320);

  // A step (down, then up, 1 ms each) runs once a frame; three steps leave the panel in place.
  hud.zhendong(3, 5);
  // With one step per frame, three steps are still running after two frames and finish in the
  // third.
  Director::instance().stepFrames(2);
  EXPECT_EQ(hud.panel->getNumberOfRunningActions(), 1u);
  Director::instance().stepFrame();
  EXPECT_EQ(hud.panel->getNumberOfRunningActions(), 0u);
  EXPECT_NEAR(hud.panel->getPositionX(), 480, 1e-3);
  EXPECT_NEAR(hud.panel->getPositionY(), 320, 1e-3);

  // Endless shake with vibration off: nothing; the stop still puts the panel at the centre.
  kx::Config.shezhiZD = false;
  // A count of 0 asks for a shake without end, and this form obeys the vibration setting.
  hud.zhendong(0, 5);
  EXPECT_EQ(hud.panel->getNumberOfRunningActions(), 0u);
  // Moved by hand because no shake is running; otherwise the panel would already be at the centre
  // and the stop would prove nothing.
  hud.panel->setPosition(470, 300);
  hud.zhendongstop();
  EXPECT_EQ(hud.panel->getPosition(), centre);

  // The endless shake runs until stopped, moved from wherever the panel stands.
  kx::Config.shezhiZD = true;
  hud.panel->setPosition(470, 300);
  hud.zhendong(0, 5);
  advance(1.0);
  EXPECT_EQ(hud.panel->getNumberOfRunningActions(), 1u);
  // Each step goes down and up by the same amount relative to the panel, so even a second of
  // shaking adds up to no drift from y = 300.
  EXPECT_NEAR(hud.panel->getPositionY(), 300, 1e-3);
  hud.zhendongstop();
  EXPECT_EQ(hud.panel->getNumberOfRunningActions(), 0u);
  // The stop goes to the fixed centre, not back to (470, 300) where the shake began.
  EXPECT_EQ(hud.panel->getPosition(), centre);
}

TEST_F(CombatHudTest, PauseButtonPausesTheBattle) {
  kx::Combat& hud = open();
  hud.skillBtn->setEnabled(true);
  Director::instance().stepFrame();
  kx::Config.isOpenGuide = false;
  // Empties the gauge first, so that any tick during the pause would show as a change from 0.
  engine::tapWidget(hud.skillBtn);
  audio_->clearCalls();

  ASSERT_TRUE(engine::tapWidget(hud.buttonKaiShi));
  EXPECT_TRUE(Director::instance().isPaused());
  EXPECT_EQ(effects(), std::vector<std::string>{kx::Config.MusicType.Effectanniu});
  // The skill timer stands while paused.
  ticks(5);
  EXPECT_EQ(hud.percent, 0);
  Director::instance().resume();
  ticks(1);
  // One tick gives 2. The five seconds spent paused are not made up afterwards, which would have
  // given 12.
  EXPECT_EQ(hud.percent, 2);
}

TEST_F(CombatHudTest, HudWorksWithoutAController) {
  auto hud = kx::Combat::create();
  scene_->addChild(hud);
  hud->skillBtn->setEnabled(true);
  Director::instance().stepFrame();
  kx::Config.isOpenGuide = false;
  EXPECT_EQ(hud->host(), nullptr);
  // The gauge empties as usual even though there is nobody to ask for a beam.
  engine::tapWidget(hud->skillBtn);
  EXPECT_EQ(hud->percent, 0);
  hud->createBossLaixiAni();
  // Six seconds cover the end of the freeze at 3 s, the return of firing at 5 s and the whole boss
  // warning, so each delayed step must cope with a null host. Six ticks of 2 % give the 12 below.
  advance(6);
  EXPECT_EQ(hud->percent, 12);
}

// Adventure battles: the level's star tasks.
class CombatHudStarTest : public CombatHudTest {
 protected:
  // Mission table and layouts are written before open(), since the HUD reads them when it is
  // created. One id is a number and the other the string "2", so finding level 2 depends on
  // accepting both forms.
  void SetUp() override {
    CombatHudTest::SetUp();
    kx::Config.Mode = false;
    kx::Config.currentLevel = 2;
    kx::DataManager.datas["mission"] = engine::Value::parse(
        R"([{"id": 1, "count1": 10, "count2": 1, "count3": 1},
            {"id": "2", "count1": 2800, "count2": 22, "count3": 23}])");
    // Small star layouts of our own, in front of the game's.
    put("res/Combat interface/Star.csb", R"({"format": "morv-layout", "root": {"kind": "Node", "children": [
        {"kind": "Panel", "name": "Panel_1", "tag": 51, "children": [
          {"kind": "Sprite", "name": "Sprite_4", "tag": 55}, {"kind": "Sprite", "name": "Sprite_5", "tag": 56},
          {"kind": "Sprite", "name": "Sprite_6", "tag": 57}]}]}})");
    put("res/Combat interface/Finish M.csb", R"({"format": "morv-layout", "root": {"kind": "Node", "children": [
        {"kind": "Panel", "name": "Panel_1", "tag": 59, "children": [
          {"kind": "Text", "name": "Text_1", "tag": 61, "text": ""}, {"kind": "Sprite", "name": "Sprite_2", "tag": 39},
          {"kind": "Sprite", "name": "Sprite_3", "tag": 97}]}]}})");
  }

  // Call this before creating a HUD, which takes over the stars already held at that moment.
  // Mission 1 has all its stars, so reading the wrong row would show up as stars that level 2 does
  // not have.
  void record(int star1, int star2, int star3) {
    kx::DataManager.userData = engine::Value::object();
    kx::DataManager.userData["missionsData"] = engine::Value::array(
        {engine::Value{{"missionId", 1}, {"star1", 1}, {"star2", 1}, {"star3", 1}},
         engine::Value{{"missionId", 2}, {"star1", star1}, {"star2", star2}, {"star3", star3}}});
  }

  std::string banner() const { return dynamic_cast<engine::Text*>(hud_->finishStar->text)->getString(); }
  // Stars are numbered from 1 to 3 here, while the array starts at 0.
  bool starShown(int k) const { return hud_->starCell->stars[k - 1]->isVisible(); }
};

TEST_F(CombatHudStarTest, OneStarASecondInTheOrderOneTwoThree) {
  record(0, 0, 0);
  kx::Combat& hud = open();
  // count1 is the score for star 1, count2 the combo for star 2 and count3 the kills for star 3.
  EXPECT_EQ(engine::getInt(hud.levelStaticData, "count1"), 2800);
  ASSERT_NE(hud.finishStar->text, nullptr);
  EXPECT_FALSE(hud.isOpenStar1 || hud.isOpenStar2 || hud.isOpenStar3);

  // A kill reaches the score and the kill thresholds in the same second.
  hud.currentScore = 2800;
  hud.currentCloseMonsterNum = 23;
  // One short of the 22 needed, so star 2 stays closed while the other two are due.
  hud.currentComboNum = 21;
  ticks(1);
  EXPECT_TRUE(hud.isOpenStar1);
  // Star 3 is due as well but must wait for the next tick; otherwise its banner would replace the
  // first one at once.
  EXPECT_FALSE(hud.isOpenStar3);
  EXPECT_EQ(banner(), "获得分数达到2800");
  // The unmet star 2 does not block the queue: the tick passes over it and opens star 3.
  ticks(1);
  EXPECT_TRUE(hud.isOpenStar3);
  EXPECT_FALSE(hud.isOpenStar2);
  EXPECT_EQ(banner(), "击毁敌机个数达到23");
  EXPECT_TRUE(starShown(1));
  // Stays short of the next tick, yet gives star 3's picture time to appear, which happens after
  // its banner is set.
  advance(0.9);
  EXPECT_TRUE(starShown(3));
  EXPECT_FALSE(starShown(2));

  hud.currentComboNum = 22;
  ticks(1);
  EXPECT_TRUE(hud.isOpenStar2);
  EXPECT_EQ(banner(), "最大combo值达到22");
}

TEST_F(CombatHudStarTest, StarsHeldBeforeShowAtOnceAndAreNeverAnnounced) {
  record(1, 1, 1);
  kx::Combat& hud = open();
  EXPECT_TRUE(hud.isOpenStar1 && hud.isOpenStar2 && hud.isOpenStar3);
  EXPECT_TRUE(starShown(1) && starShown(2) && starShown(3));
  // All three values are far above their limits, so only the stars already held keep the banner
  // empty.
  hud.currentScore = 99999;
  hud.currentComboNum = 99;
  hud.currentCloseMonsterNum = 99;
  ticks(3);
  EXPECT_EQ(banner(), "");

  record(0, 1, 0);
  // This HUD is never added to the scene, so its stars can only come from what was read during
  // creation.
  auto second = kx::Combat::create();
  EXPECT_FALSE(second->isOpenStar1);
  EXPECT_TRUE(second->isOpenStar2);
  EXPECT_FALSE(second->starCell->stars[0]->isVisible());
  EXPECT_TRUE(second->starCell->stars[1]->isVisible());
}

TEST_F(CombatHudStarTest, LevelWithoutAMissionRowHasCountersButNoTasks) {
  kx::Config.currentLevel = 9;
  kx::Combat& hud = open();
  EXPECT_TRUE(hud.levelStaticData.is_null());
  EXPECT_FALSE(hud.isOpenStar1 || hud.isOpenStar2 || hud.isOpenStar3);
  // Without a row there are no limits. Were the missing ones taken as 0, these large values would
  // open stars 1 and 3.
  hud.currentScore = 1'000'000;
  hud.currentCloseMonsterNum = 1000;
  ticks(2);
  EXPECT_FALSE(hud.isOpenStar1 || hud.isOpenStar3);
}

#ifdef HUD_HAS_CONTROLLER
TEST_F(CombatHudTest, RealControllerLinksItsHud) {
  auto controller = kx::UICombatLayer::create();
  scene_->addChild(controller);
  ASSERT_NE(controller->combat, nullptr);
  // host() returns the interface, so the controller is converted to that base before the addresses
  // are compared. The next check covers the separate scene parent link, which must lead to the
  // same object.
  EXPECT_EQ(controller->combat->host(), static_cast<kx::CombatHost*>(controller.get()));
  EXPECT_EQ(controller->combat->getParent(), controller.get());
}
#endif

}  // namespace
