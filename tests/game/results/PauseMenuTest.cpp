// The battle's pause menus: opening from the HUD, the switches, continue, restart and leave.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/combat/Combat.h"
#include "app/combat/UICombatLayer.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "app/results/Pause.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Director.h"
#include "engine/base/TextureCache.h"
#include "engine/io/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TestTouch.h"
#include "engine/ui/Text.h"
#include "game/combat/BattleFixture.h"
#include "kxcore/ClassRegistry.h"
#include "kxcore/manager/NetManager.h"

namespace {

using engine::Director;

// Drives a real battle through simulated taps: the HUD's pause button makes a menu, and the tests
// tap that menu's buttons and read back the Director's paused flag, the recorded audio calls, the
// running scene and the node tree. The mode in kx::Config decides which menu class appears and
// which node holds it, so it has to be set before a battle starts and left alone until that battle
// is gone.
class PauseMenuTest : public kxtest::BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    engine::FileUtils::instance().addSearchPath(MORV_SOURCE_DIR);
    const std::string stage = emptyStage(200000);
    // One empty stage is stored under both paths, so a battle of either mode finds a level to
    // load.
    put("res/juqingmoshi/fixture.csb", stage);
    put("res/wujinmoshi/awujin1.csb", stage);
    put("res/jiangliguanqia/1jiangli1.csb", emptyStage(200000, 684));
    // Each bare scene carries the name it is registered under, so the leave test can tell by
    // getName() which one was entered.
    kx::classRegistry.add("Prewar", [] { return engine::Scene::create("Prewar"); });
    kx::classRegistry.add("LevelMapScene", [] { return engine::Scene::create("LevelMapScene"); });
    // The music and net managers are globals. Resetting them here and in TearDown keeps a switch
    // that one test turned off from reaching the next.
    kx::resetMusicManager();
    kx::resetNetManager();
  }

  void TearDown() override {
    kx::resetNetManager();
    kx::classRegistry.clear();
    kx::resetMusicManager();
    BattleFixture::TearDown();
  }

  // A battle of that mode, running, with its HUD's pause button tapped.
  kx::Pause& openMenu(bool endless) {
    // Set first, because menus() reads the same flag to choose the node it searches; a change in
    // mid-battle would make it look in the wrong place.
    kx::Config.Mode = endless;
    startBattle();
    frames(2);
    EXPECT_TRUE(engine::tapWidget(battle_->combat->buttonKaiShi));
    std::vector<kx::Pause*> menus = this->menus();
    // EXPECT and not ASSERT, since gtest's fatal assertions work only in functions that return
    // void.
    EXPECT_EQ(menus.size(), 1u);
    return *menus.back();
  }

  // The menus under the controller (endless) or the HUD (adventure), in order of arrival.
  std::vector<kx::Pause*> menus() const {
    std::vector<kx::Pause*> out;
    // The two branches have different pointer types, so one is cast to Node and the other then
    // converts to it.
    engine::Node* holder = kx::Config.Mode ? static_cast<engine::Node*>(battle_.get()) : battle_->combat.get();
    for (const auto& child : holder->getChildren()) {
      // The cast also matches Mpause, which derives from Pause, so this one search serves both
      // modes.
      if (auto* menu = dynamic_cast<kx::Pause*>(child.get())) out.push_back(menu);
    }
    return out;
  }

  // Paths of the effects played since the last audio_->clearCalls(), oldest first. A test that
  // counts clicks has to clear the record before its own taps.
  std::vector<std::string> clicks() const {
    std::vector<std::string> out;
    for (const auto& call : audio_->callsOf("playEffect")) out.push_back(call.path);
    return out;
  }
};

TEST_F(PauseMenuTest, HudPauseOpensTheMenuOfTheModeOverThePausedBattle) {
  kx::Pause& endless = openMenu(true);
  EXPECT_TRUE(Director::instance().isPaused());
  // The endless mode uses the plain Pause; an Mpause here would mean the adventure menu was
  // opened.
  EXPECT_EQ(dynamic_cast<kx::Mpause*>(&endless), nullptr);
  EXPECT_EQ(endless.getParent(), battle_.get());
  EXPECT_EQ(endless.getLocalZOrder(), kx::Pause::kZOrder);
  // This weak pointer is separate from the node parent. Here both give the battle, but in
  // adventure the node parent is the HUD while this one still gives the battle.
  EXPECT_EQ(endless.parent.lock().get(), battle_.get());
  EXPECT_TRUE(endless.isVisible());
  EXPECT_TRUE(endless.layerBg->isVisible());
  EXPECT_EQ(endless.getClickType(), kx::UIClickTypeThroughable);
  ASSERT_TRUE(endless.continueBtn && endless.restartBtn && endless.leaveBtn);

  // Continue: the loop runs again, the menu hides and stays; the next tap makes a new menu.
  ASSERT_TRUE(engine::tapWidget(endless.continueBtn));
  EXPECT_FALSE(Director::instance().isPaused());
  EXPECT_FALSE(endless.isVisible());
  ASSERT_TRUE(engine::tapWidget(battle_->combat->buttonKaiShi));
  // The hidden first menu is still a child, so the new one makes two, and menus().back() is the
  // one in use.
  EXPECT_EQ(menus().size(), 2u);
  EXPECT_TRUE(Director::instance().isPaused());
}

TEST_F(PauseMenuTest, AdventureMenuShowsTheTaskTextsAndTheStarsAlreadyMet) {
  kx::Config.start1 = 3000;
  kx::Config.start2 = 40;
  kx::Config.start3 = 25;
  kx::Config.Mode = false;
  startBattle();
  // The steps of openMenu are written out here because the star flags have to be set on the HUD
  // between the start of the battle and the tap that makes the menu.
  frames(2);
  // The first and third flags are raised and the second is left down, so a menu that showed all
  // stars, or counted them from the left, would fail.
  battle_->combat->isOpenStar1 = true;
  battle_->combat->isOpenStar3 = true;
  ASSERT_TRUE(engine::tapWidget(battle_->combat->buttonKaiShi));
  ASSERT_EQ(menus().size(), 1u);
  auto* menu = dynamic_cast<kx::Mpause*>(menus().front());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->getParent(), battle_->combat.get());
  EXPECT_EQ(menu->parent.lock().get(), battle_.get());
  ASSERT_TRUE(menu->starText1 && menu->starText2 && menu->starText3);
  EXPECT_EQ(menu->starText1->getString(), "获得分数达到3000");
  EXPECT_EQ(menu->starText2->getString(), "最大combo值达到40");
  EXPECT_EQ(menu->starText3->getString(), "击毁敌机个数达到25");
  ASSERT_TRUE(menu->start1 && menu->start2 && menu->start3);
  EXPECT_TRUE(menu->start1->isVisible());
  EXPECT_FALSE(menu->start2->isVisible());
  EXPECT_TRUE(menu->start3->isVisible());
}

TEST_F(PauseMenuTest, MusicSwitchPausesAndResumesTheTrackAndHoldsInLaterMenus) {
  kx::Pause& menu = openMenu(true);
  ASSERT_TRUE(menu.musicSwitch.knob());
  // Kept as the mark for "on": the knob has to move left of it when switched off, and a later
  // menu's knob has to come back to exactly this place.
  const engine::Vec2 onPlace = menu.musicSwitch.knob()->getPosition();
  // Drops the calls made while the battle started, so the counts below belong to this tap alone.
  audio_->clearCalls();

  ASSERT_TRUE(engine::tapWidget(menu.musicSwitch.knob()));
  EXPECT_EQ(audio_->callsOf("pauseMusic").size(), 1u);
  EXPECT_FALSE(kx::MusicManager.allMusicSwitch);
  EXPECT_FALSE(menu.music);
  EXPECT_FALSE(menu.getComponent("Panel_musicOn")->isVisible());
  EXPECT_LT(menu.musicSwitch.knob()->getPositionX(), onPlace.x);

  // A later menu reads the switch afresh; turning music on there resumes the same track.
  ASSERT_TRUE(engine::tapWidget(menu.continueBtn));
  ASSERT_TRUE(engine::tapWidget(battle_->combat->buttonKaiShi));
  kx::Pause& later = *menus().back();
  EXPECT_FALSE(later.music);
  EXPECT_FALSE(later.getComponent("Panel_musicOn")->isVisible());
  audio_->clearCalls();
  ASSERT_TRUE(engine::tapWidget(later.musicSwitch.knob()));
  EXPECT_TRUE(kx::MusicManager.allMusicSwitch);
  EXPECT_EQ(audio_->callsOf("resumeMusic").size(), 1u);
  // An empty playMusic list shows that the track carries on from its pause and is not started
  // again.
  EXPECT_TRUE(audio_->callsOf("playMusic").empty());
  EXPECT_EQ(later.musicSwitch.knob()->getPosition(), onPlace);
}

TEST_F(PauseMenuTest, EffectSwitchSilencesTheNextClicksAndOnlyTheAdventureMenuTellsTheEngine) {
  for (bool endless : {true, false}) {
    SCOPED_TRACE(endless ? "endless" : "adventure");
    kx::Pause& menu = openMenu(endless);
    audio_->clearCalls();
    ASSERT_TRUE(engine::tapWidget(menu.effectSwitch.knob()));
    // The tap that turns effects off still clicks; the next button does not.
    EXPECT_EQ(clicks(), std::vector<std::string>{kx::Config.MusicType.Effectanniu});
    EXPECT_FALSE(kx::MusicManager.allEffectSwitch);
    // Both menus clear the flag, but the endless one makes no engine call: 0 calls there against 1
    // in adventure. The same split holds for resumeAllEffects below.
    EXPECT_EQ(audio_->callsOf("stopAllEffects").size(), endless ? 0u : 1u);
    ASSERT_TRUE(engine::tapWidget(menu.effectSwitch.knob()));
    // Still one click in total, as the record was not cleared in between: this tap lands while
    // effects are off and is silent, although it turns them on.
    EXPECT_EQ(clicks().size(), 1u);
    EXPECT_TRUE(kx::MusicManager.allEffectSwitch);
    EXPECT_EQ(audio_->callsOf("resumeAllEffects").size(), endless ? 0u : 1u);
    // Takes this battle down before the next pass builds one in the other mode. The menu goes with
    // it, so the reference must not be used after this. The Director was paused by the menu and
    // has to be resumed, or the next battle would not get its frames.
    battle_->clearData();
    battle_->removeFromParent();
    battle_.reset();
    Director::instance().resume();
  }
}

TEST_F(PauseMenuTest, LeaveEndsTheBattleWithoutAMessageAndEntersTheNextScene) {
  const std::string armatureFile = "res/ziyuan/fixture/leave.ExportJson";
  put(armatureFile, kBattleArmatures);
  struct Case {
    bool endless;
    const char* scene;
  };
  for (const Case& c : {Case{true, "Prewar"}, Case{false, "LevelMapScene"}}) {
    SCOPED_TRACE(c.scene);
    // Loaded anew in each pass, because leaving unloads it, as the check further down demands.
    ASSERT_TRUE(engine::ArmatureDataManager::getInstance().addArmatureFileInfo(armatureFile));
    // The entry is the part of the armature path between "res/ziyuan/" and ".ExportJson", which
    // puts the file among those the battle has to give up.
    kx::Config.MusicType.ImageNames = {"fixture/leave"};
    kx::Pause& menu = openMenu(c.endless);
    // Puts at least one texture in the cache, so that finding it empty after leaving proves
    // something.
    engine::TextureCache::instance().addImage("res/Pause/anniu.png");
    // Taken after the menu has opened, so that requests from the battle's start do not count as
    // messages sent by leaving.
    const size_t requests = kx::netManager->getRequestBuffer().size();

    ASSERT_TRUE(engine::tapWidget(menu.leaveBtn));
    // Leaving has to undo the menu's pause, or the scene it enters would stand still.
    EXPECT_FALSE(Director::instance().isPaused());
    EXPECT_EQ(battle_->getChildrenCount(), 0u);
    EXPECT_FALSE(battle_->isUpdateScheduled());
    EXPECT_EQ(Director::instance().getRunningScene()->getName(), c.scene);
    EXPECT_TRUE(Director::instance().fadeState().active);
    EXPECT_DOUBLE_EQ(Director::instance().fadeState().duration, kx::Pause::kLeaveFade);
    EXPECT_EQ(engine::TextureCache::instance().size(), 0u);
    EXPECT_FALSE(engine::ArmatureDataManager::getInstance().isFileLoaded(armatureFile));
    EXPECT_EQ(kx::netManager->getRequestBuffer().size(), requests);
    // The test's own pointer kept the battle alive for the checks above. It is dropped now, and
    // scene_ is pointed at a fresh running scene for the next pass.
    battle_.reset();
    Director::instance().replaceScene(engine::Scene::create("test"));
    scene_ = std::static_pointer_cast<engine::Scene>(Director::instance().getRunningScene());
  }
}

TEST_F(PauseMenuTest, DeathSprintHoldsTheHudButtons) {
  kx::Config.Mode = true;
  startBattle();
  frames(2);
  kx::Combat& hud = *battle_->combat;
  // Outside the sprint the main panel lets touches through to the hero's drag.
  ASSERT_TRUE(hud.panel);
  EXPECT_TRUE(hud.panel->isTouchEnabled());
  EXPECT_FALSE(hud.panel->isSwallowTouches());

  battle_->deadChongci(3);
  EXPECT_TRUE(hud.touchesHeld());
  // The tap itself is delivered, as tapWidget returns true; it is the HUD that ignores it, so
  // nothing is paused and no menu is made.
  ASSERT_TRUE(engine::tapWidget(hud.buttonKaiShi));
  EXPECT_FALSE(Director::instance().isPaused());
  EXPECT_TRUE(menus().empty());

  battle_->deadChongciEnd();
  // The release is checked 2.1 seconds after the sprint ends and not at once, so this test does
  // not fix the moment at which the hold is lifted.
  advance(2.1);
  EXPECT_FALSE(hud.touchesHeld());
}

}  // namespace
