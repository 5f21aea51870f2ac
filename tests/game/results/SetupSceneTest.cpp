// The settings popup and the exit confirmation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "app/results/SetupScene.h"
#include "engine/base/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/TestTouch.h"
#include "game/kxcore/SceneFixture.h"

namespace {

// Each test opens the popup on the fixture's scene, taps its widgets through the touch system and
// checks three places: the popup's own panels, the globals behind the switches, and the calls
// recorded by the audio fake. The music manager is global state, so it is reset both before and
// after a test; the tests rely on its switches being on unless they turn them off themselves.
class SetupSceneTest : public kxtest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::FileUtils::instance().addSearchPath(MORV_SOURCE_DIR);
    kx::resetMusicManager();
  }
  void TearDown() override {
    kx::resetMusicManager();
    SceneFixture::TearDown();
  }

  // Steps one frame after attaching, so the tests start with a popup that has been through the
  // loop once.
  std::shared_ptr<kx::SetupScene> open() {
    auto popup = kx::SetupScene::create();
    scene_->addChild(popup);
    engine::Director::instance().stepFrame();
    return popup;
  }

  // Returns null when no confirmation is open. The shared pointer keeps the window alive after it
  // leaves the popup, which lets a test still ask a cancelled window for its parent.
  static std::shared_ptr<kx::TuiChuiGame> confirmation(kx::SetupScene& popup) {
    std::shared_ptr<kx::TuiChuiGame> found;
    for (const auto& child : popup.getChildren()) {
      if (auto window = std::dynamic_pointer_cast<kx::TuiChuiGame>(child)) found = window;
    }
    return found;
  }

  // Counts all effects played since the test began, so comparisons are with running totals and not
  // with the last tap alone.
  size_t clicks() const { return audio_->callsOf("playEffect").size(); }
};

TEST_F(SetupSceneTest, SwitchesStartFromTheGlobalsThatOtherScreensSet) {
  // Music and shake are turned off before the popup exists, and effects are left on; a popup that
  // ignored the globals could not show this mix.
  kx::MusicManager.allMusicSwitch = false;
  kx::Config.shezhiZD = false;
  auto popup = open();
  EXPECT_FALSE(popup->music);
  EXPECT_TRUE(popup->musiceffect);
  EXPECT_FALSE(popup->zhenpingeffect);
  EXPECT_FALSE(popup->getComponent("Panel_musicOn")->isVisible());
  EXPECT_TRUE(popup->getComponent("Panel_effectOn")->isVisible());
  EXPECT_FALSE(popup->getComponent("Panel_shakeOn")->isVisible());
  EXPECT_TRUE(popup->layerBg->isVisible());
  EXPECT_EQ(popup->getClickType(), kx::UIClickTypeThroughable);

  // The switches work in both directions: a tap writes the new state back to the global that the
  // popup was opened from.
  ASSERT_TRUE(engine::tapWidget(popup->shakeSwitch.knob()));
  EXPECT_TRUE(kx::Config.shezhiZD);
  EXPECT_TRUE(popup->getComponent("Panel_shakeOn")->isVisible());
  ASSERT_TRUE(engine::tapWidget(popup->musicSwitch.knob()));
  EXPECT_TRUE(kx::MusicManager.allMusicSwitch);
  EXPECT_EQ(audio_->callsOf("resumeMusic").size(), 1u);
}

TEST_F(SetupSceneTest, EffectSwitchClicksWhenTurnedOffAndNotWhenTurnedOn) {
  auto popup = open();
  ASSERT_TRUE(engine::tapWidget(popup->effectSwitch.knob()));
  // The click for turning off sounds although the switch ends up off, so it must be played before
  // the change takes effect.
  EXPECT_EQ(clicks(), 1u);
  EXPECT_FALSE(kx::MusicManager.allEffectSwitch);
  ASSERT_TRUE(engine::tapWidget(popup->effectSwitch.knob()));
  // Still the one click from turning off; turning on adds none.
  EXPECT_EQ(clicks(), 1u);
  EXPECT_TRUE(kx::MusicManager.allEffectSwitch);
  EXPECT_TRUE(popup->getComponent("Panel_effectOn")->isVisible());
}

TEST_F(SetupSceneTest, TheTrackBesideTheKnobTurnsTheSwitchToo) {
  auto popup = open();
  for (kx::SoundSwitch* sw : {&popup->musicSwitch, &popup->effectSwitch, &popup->shakeSwitch}) {
    ASSERT_TRUE(sw->track());
    const bool before = sw->isOn();
    // The far end of the track from the knob, whichever side the knob stands.
    const engine::Rect track = sw->track()->getWorldBoundingBox();
    const float knobX = engine::worldCenterOf(*sw->knob()).x;
    // Taps 4 units inside the end away from the knob, so the touch lands on the track itself. With
    // a track from 100 to 200 and the knob at 180, x is 104; with the knob at 120 it is 196.
    const float x = knobX > track.getMidX() ? track.getMinX() + 4 : track.getMaxX() - 4;
    engine::tapAt(engine::Vec2(x, track.getMidY()));
    EXPECT_EQ(sw->isOn(), !before);
  }
}

TEST_F(SetupSceneTest, BackHidesThePopupWithItsSwitchesAsLeftAndQualityTakesTurns) {
  auto popup = open();
  ASSERT_TRUE(popup->quality1 && popup->quality2 && popup->qualityMark1 && popup->qualityMark2);
  EXPECT_FALSE(popup->quality1->isVisible());
  EXPECT_TRUE(popup->quality2->isVisible());
  // Of the two quality buttons only one is visible at a time, and tapping it brings up the other
  // together with that one's mark. The test goes there and back to see both turns.
  ASSERT_TRUE(engine::tapWidget(popup->quality2));
  EXPECT_TRUE(popup->quality1->isVisible());
  EXPECT_FALSE(popup->quality2->isVisible());
  EXPECT_TRUE(popup->qualityMark1->isVisible());
  EXPECT_FALSE(popup->qualityMark2->isVisible());
  ASSERT_TRUE(engine::tapWidget(popup->quality1));
  EXPECT_FALSE(popup->quality1->isVisible());
  EXPECT_TRUE(popup->qualityMark2->isVisible());
  EXPECT_FALSE(popup->qualityMark1->isVisible());
  // Neither quality tap plays an effect.
  EXPECT_EQ(clicks(), 0u);

  ASSERT_TRUE(engine::tapWidget(popup->musicSwitch.knob()));
  ASSERT_TRUE(engine::tapWidget(popup->backBtn));
  EXPECT_FALSE(popup->isVisible());
  // Back only hides the popup; it stays attached to the scene, so it can be shown again with
  // setVisible.
  EXPECT_EQ(popup->getParent(), scene_.get());
  popup->setVisible(true);
  // The music turned off before the popup was hidden is still off when it reappears.
  EXPECT_FALSE(popup->getComponent("Panel_musicOn")->isVisible());
}

TEST_F(SetupSceneTest, ExitConfirmationCancelsAfterATenthAndConfirmEndsTheProgram) {
  auto popup = open();
  ASSERT_TRUE(engine::tapWidget(popup->exitBtn));
  EXPECT_EQ(clicks(), 0u);
  auto confirm = confirmation(*popup);
  ASSERT_NE(confirm, nullptr);
  engine::Director::instance().stepFrame();
  ASSERT_TRUE(engine::tapWidget(confirm->cancelBtn));
  // The cancelled window is still attached right after the tap and goes only when the tenth of a
  // second has run.
  EXPECT_EQ(confirm->getParent(), popup.get());
  advance(0.1);
  EXPECT_EQ(confirm->getParent(), nullptr);
  EXPECT_TRUE(popup->isVisible());
  EXPECT_FALSE(engine::Director::instance().isEnding());

  ASSERT_TRUE(engine::tapWidget(popup->exitBtn));
  // The first window was removed, so the second exit tap has to produce another one; the old
  // pointer is replaced before its buttons are used.
  confirm = confirmation(*popup);
  ASSERT_NE(confirm, nullptr);
  engine::Director::instance().stepFrame();
  ASSERT_TRUE(engine::tapWidget(confirm->confirmBtn));
  // Confirming marks the Director as ending, which can be checked here without the test process
  // quitting.
  EXPECT_TRUE(engine::Director::instance().isEnding());
  EXPECT_EQ(clicks(), 0u);
}

TEST_F(SetupSceneTest, ExitConfirmationTakesTheTapsMeantForThePopupBeneath) {
  auto popup = open();
  ASSERT_TRUE(engine::tapWidget(popup->exitBtn));
  auto confirm = confirmation(*popup);
  ASSERT_NE(confirm, nullptr);
  engine::Director::instance().stepFrame();
  const bool musicWas = kx::MusicManager.allMusicSwitch;
  // tapWidget returns true although the button beneath does not react: its result does not show
  // that the widget took the touch. The state checks below do that.
  ASSERT_TRUE(engine::tapWidget(popup->backBtn));
  ASSERT_TRUE(engine::tapWidget(popup->getComponent("Button_music")));
  // Longer than the tenth of a second a cancel needs, so a tap that had wrongly closed the
  // confirmation would be noticed.
  advance(0.5);
  EXPECT_TRUE(popup->isVisible());
  EXPECT_EQ(kx::MusicManager.allMusicSwitch, musicWas);
  EXPECT_EQ(confirm->getParent(), popup.get());
  EXPECT_EQ(clicks(), 0u);
}

}  // namespace
