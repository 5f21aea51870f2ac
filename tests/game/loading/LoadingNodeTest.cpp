/*
 * Runs the loading screen with the game's own files and checks that each mode ends in the right
 * scene. loadingData() takes a mode and sets how many files to wait for; completions raise
 * currentFileNum, and reaching the total switches the scene with a fade. The level map has no
 * files and moves its bar by time instead, while the first guided battle puts a film between the
 * last completion and the switch. The outcome also depends on global state in Config and
 * DataManager, so flags must be set before open().
 */
#include <gtest/gtest.h>

#include "app/Prewar/Prewar.h"
#include "app/Prewar/PrewarScene.h"
#include "app/Prewar/beginScene.h"
#include "engine/base/LabelAtlas.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

#include "app/Prewar/Prewar.h"
#include "app/Prewar/PrewarScene.h"
#include "app/Prewar/beginScene.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "app/loading/LoadingNode.h"
#include "app/newbieGuide/GVutil.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Label.h"
#include "engine/base/LabelAtlas.h"
#include "engine/base/LayerColor.h"
#include "engine/base/Sprite.h"
#include "engine/base/TextureCache.h"
#include "engine/io/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TestTouch.h"
#include "engine/ui/Text.h"
#include "game/kxcore/SceneFixture.h"
#include "kxcore/ClassRegistry.h"
#include "kxcore/kxInit.h"

namespace {

using engine::Director;

// The game's own files come from the repository; the temporary root in front of it lets a
// test put a broken file in place of one of them.
class LoadingNodeTest : public kxtest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // Added after the base set-up, so the temporary root stays in front and a file written with
    // put() hides the repository's file of the same path.
    engine::FileUtils::instance().addSearchPath(MORV_SOURCE_DIR);
    engine::ArmatureDataManager::getInstance().clear();
    // Loads still pending are cancelled before the textures are removed, since one finishing later
    // could fill the cache again. With empty caches, a test that plants a broken file really reads
    // it.
    engine::TextureCache::instance().cancelAsync();
    engine::TextureCache::instance().removeAllTextures();
    // TearDown empties the class registry, so this has to run again for each test.
    kx::kxInit();
    kx::GVutil::resetTouchLock();
  }
  void TearDown() override {
    engine::ArmatureDataManager::getInstance().clear();
    engine::TextureCache::instance().cancelAsync();
    kx::classRegistry.clear();
    SceneFixture::TearDown();
  }

  // What a caller does: a black layer over its screen, the loading screen on it.
  kx::LoadingNode* open(int mode) {
    // The black layer goes onto scene_, so scene_ has to be the running scene when this is called.
    auto black = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
    scene_->addChild(black);
    loading_ = kx::UIBase::create<kx::LoadingNode>();
    black->addChild(loading_);
    return loading_->loadingData(engine::Value::object(), mode);
  }

  // scene_ and the running scene are set together because framesUntilSwitch() takes a difference
  // between them as the switch.
  void freshScene() {
    scene_ = engine::Scene::create("test");
    Director::instance().runWithScene(scene_);
  }

  static std::string runningName() { return Director::instance().getRunningScene()->getName(); }

  // Steps until the scene changes; the frames it took, or -1.
  int framesUntilSwitch(int maxFrames) {
    for (int i = 1; i <= maxFrames; ++i) {
      Director::instance().stepFrame();
      // Compares scene objects, not names, so a change from one battle scene to another is seen as
      // well. Counting starts at 1, so a positive result means that a switch took place.
      if (Director::instance().getRunningScene() != scene_) return i;
    }
    return -1;
  }

  // Keeps the loading screen readable after its scene has been replaced; many checks look at its
  // counters only then.
  std::shared_ptr<kx::LoadingNode> loading_;
};

TEST_F(LoadingNodeTest, CreationShowsTheScreenPausesMusicAndTakesEveryTouch) {
  // Music has to be playing first, or the silence checked below would prove nothing.
  kx::MusicManager.setMusic(1, kx::Config.MusicType.BGMusic2);
  bool pressed = false;
  auto below = engine::Button::create();
  below->setContentSize(engine::Size(200, 200));
  below->setPosition(480, 320);
  below->addTouchEventListener([&](engine::Widget*, engine::TouchEventType) { pressed = true; });
  // The button is added before the loading screen, so it lies underneath and would take the tap if
  // the screen let it through.
  scene_->addChild(below);

  open(kx::LoadingMode::LevelMap);
  ASSERT_NE(loading_->panelJiRong, nullptr);
  ASSERT_NE(loading_->loadingBar, nullptr);
  ASSERT_NE(loading_->sprite, nullptr);
  ASSERT_NE(loading_->loadText, nullptr);
  ASSERT_NE(loading_->panel2, nullptr);
  EXPECT_EQ(loading_->loadingBar->getPercent(), 0);
  EXPECT_FALSE(loading_->loadText->isVisible());
  // The layout's own nodes serve as place marks: the hidden loadText gives lab2 its position, and
  // panel2 does the same for the pet.
  EXPECT_EQ(loading_->lab2->getPosition(), loading_->loadText->getPosition());
  EXPECT_EQ(loading_->lab2->getFontSize(), 20);
  EXPECT_EQ(loading_->pet->getPosition(), loading_->panel2->getPosition());
  EXPECT_TRUE(loading_->pet->hasData());
  EXPECT_EQ(loading_->pet->getAnimation()->getCurrentMovementID(), "jm_chongwu");
  EXPECT_FALSE(audio_->isMusicPlaying());
  EXPECT_TRUE(loading_->layerBg->isVisible());

  const std::string tip = loading_->lab2->getString();
  const auto& tips = kx::LoadingNode::tips();
  EXPECT_NE(std::find(tips.begin(), tips.end(), tip), tips.end());

  engine::tapWidget(below.get());
  EXPECT_FALSE(pressed);
  advance(0.5);
  // The tip is picked once and must stay the same half a second later, while the sprite has turned
  // by then.
  EXPECT_EQ(loading_->lab2->getString(), tip);
  EXPECT_NE(loading_->sprite->getRotation(), 0);
}

TEST_F(LoadingNodeTest, EachModeWaitsForOneCompletionPerEntryAndSwitches) {
  struct Case {
    int mode;
    // Choosing the stage skip adds one file to a battle load, the portal, which takes the total
    // from 84 to 85.
    bool stageSkip;
    int files;
    const char* scene;
    double fade;
  } cases[] = {
      {kx::LoadingMode::Hub, false, 21, "Prewar", 0.05},
      {kx::LoadingMode::Battle, false, 84, "CombatScene", 0.1},
      {kx::LoadingMode::Battle, true, 85, "CombatScene", 0.1},
      {kx::LoadingMode::LevelMap, false, 0, "LevelMapScene", 0.1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.files));
    freshScene();
    kx::Config.isOneGuide = false;  // no opening film here
    kx::DataManager.guanqiachongci = c.stageSkip;
    // The list is global and would still hold the names of the previous case, so it is emptied to
    // make sure the size comes from this load.
    kx::Config.MusicType.ImageNames.clear();

    open(c.mode);
    EXPECT_EQ(loading_->fileCount, c.files);
    EXPECT_EQ(loading_->sceneNum, c.mode);
    // Every mode publishes the battle list, with the portal when the stage skip is chosen.
    EXPECT_EQ(kx::Config.MusicType.ImageNames.size(), c.stageSkip ? 31u : 30u);
    // The portal is appended at the end, as entry 31, so looking at the last name is enough.
    EXPECT_EQ(kx::Config.MusicType.ImageNames.back() == "chuansongmen/chuansongmen", c.stageSkip);

    // 120 frames are two seconds, enough for the level map too, which switches by time after 1.2
    // s.
    ASSERT_GT(framesUntilSwitch(120), 0);
    EXPECT_EQ(runningName(), c.scene);
    // The level map waits for no files but still counts one completion, which comes from its
    // timer; hence the lower bound of 1.
    EXPECT_EQ(loading_->currentFileNum, std::max(c.files, 1));
    EXPECT_EQ(loading_->loadingBar->getPercent(), 100);
    EXPECT_DOUBLE_EQ(Director::instance().fadeState().duration, c.fade);
    // Outlasts the longest fade of 0.1 s, so one case's transition is over before the next scene
    // starts.
    advance(0.2);
    loading_.reset();
  }
  EXPECT_FALSE(log_->hasError("LoadingNode"));
}

TEST_F(LoadingNodeTest, FilesLoadedBeforeStillGiveOneCompletionEach) {
  kx::Config.isOneGuide = false;
  open(kx::LoadingMode::Battle);
  ASSERT_GT(framesUntilSwitch(120), 0);
  advance(0.2);

  // The battle scene becomes the new starting point: the second loading screen is put on it, and
  // leaving it is the switch to wait for.
  scene_ = Director::instance().getRunningScene();
  open(kx::LoadingMode::Battle);
  ASSERT_GT(framesUntilSwitch(120), 0);
  // These files are loaded already, yet each must still report once. If they did not, the count
  // would stay below 84 and the screen would never close.
  EXPECT_EQ(loading_->currentFileNum, 84);
  EXPECT_EQ(runningName(), "CombatScene");
}

TEST_F(LoadingNodeTest, AFileThatCannotBeLoadedStillCounts) {
  put("res/ziyuan/jinbi/jinbi.ExportJson", "not an animation");
  put("res/ziyuan/daojuimage/daoju3.png", "no image");
  kx::Config.isOneGuide = false;
  // The hub meets the broken animation and the battle the broken image, so both kinds of loading
  // are covered.
  for (int mode : {kx::LoadingMode::Hub, kx::LoadingMode::Battle}) {
    SCOPED_TRACE(mode);
    freshScene();
    // Emptied so that an error logged in the first pass cannot satisfy the check in the second.
    log_->clear();
    open(mode);
    ASSERT_GT(framesUntilSwitch(120), 0);
    // A failed file must count like a loaded one, because the switch waits for the full number.
    EXPECT_EQ(loading_->currentFileNum, loading_->fileCount);
    EXPECT_TRUE(log_->hasError(mode == kx::LoadingMode::Hub ? "res/ziyuan/jinbi/jinbi.ExportJson"
                                                            : "res/ziyuan/daojuimage/daoju3.png"));
    advance(0.2);
  }
}

TEST_F(LoadingNodeTest, LevelMapBarStepsAtPointSixAndSwitchesAtOnePointTwo) {
  open(kx::LoadingMode::LevelMap);
  // At 60 frames a second, 0.6 s is frame 36 and 1.2 s is frame 72. Stopping at frames 35 and 71
  // shows that neither step comes early.
  Director::instance().stepFrames(35);
  EXPECT_EQ(loading_->loadingBar->getPercent(), 0);
  Director::instance().stepFrames(1);
  EXPECT_EQ(loading_->loadingBar->getPercent(), 50);
  Director::instance().stepFrames(35);
  EXPECT_EQ(loading_->loadingBar->getPercent(), 50);
  EXPECT_EQ(Director::instance().getRunningScene(), scene_);
  Director::instance().stepFrames(1);
  EXPECT_EQ(runningName(), "LevelMapScene");
  EXPECT_EQ(loading_->currentFileNum, 1);
}

TEST_F(LoadingNodeTest, LevelMapIsNotLeftSilentAfterTheLoadingPause) {
  kx::MusicManager.setMusic(1, kx::Config.MusicType.BGMusic2);
  open(kx::LoadingMode::LevelMap);
  EXPECT_FALSE(audio_->isMusicPlaying());
  // Just past the switch at 1.2 s, when the new scene has had time to start its music.
  advance(1.3);
  ASSERT_EQ(runningName(), "LevelMapScene");
  EXPECT_TRUE(audio_->isMusicPlaying());
  EXPECT_EQ(audio_->currentMusic(), kx::Config.MusicType.BGMusic2);
  // Resumed where it stopped, not started again.
  EXPECT_EQ(audio_->callsOf("playMusic").size(), 1u);
  // The single playMusic call is the one made by setMusic() above, so the music can have come back
  // only through this resume.
  EXPECT_EQ(audio_->callsOf("resumeMusic").size(), 1u);
}

TEST_F(LoadingNodeTest, FirstGuidedBattlePlaysTheFilmOnceThenEntersTheBattle) {
  ASSERT_TRUE(kx::Config.isOpenGuide);
  // Both flags must be on for the film to play; the other battle tests turn this one off to go
  // straight to the switch.
  ASSERT_TRUE(kx::Config.isOneGuide);
  open(kx::LoadingMode::Battle);
  Director::instance().stepFrames(2);
  ASSERT_EQ(loading_->currentFileNum, 84);

  // The flag is cleared when the film starts, not when it ends.
  EXPECT_FALSE(kx::Config.isOneGuide);
  EXPECT_FALSE(loading_->panelJiRong->isVisible());
  ASSERT_NE(loading_->film, nullptr);
  EXPECT_TRUE(loading_->film->hasData());
  // The film hangs on the loading screen itself and not on the layout panel, which has been
  // hidden, so it stays visible.
  EXPECT_EQ(loading_->film->getParent(), loading_.get());
  EXPECT_EQ(loading_->film->getLocalZOrder(), 20);
  EXPECT_EQ(loading_->film->getPosition(), engine::Vec2(480, 221));
  EXPECT_EQ(loading_->film->getAnimation()->getCurrentMovementID(), "kaichangdonghua");
  EXPECT_TRUE(audio_->isMusicPlaying());
  EXPECT_EQ(audio_->currentMusic(), kx::Config.MusicType.BGMusic1);

  // 9.3 s at 60 frames a second are 558 frames; the limit of 700 leaves room to notice a late
  // switch.
  const int frames = framesUntilSwitch(700);
  // 9.3 s after the last completion, give or take a frame.
  EXPECT_NEAR(frames, 558, 2);
  EXPECT_EQ(runningName(), "CombatScene");
  EXPECT_FALSE(loading_->film->isVisible());
  EXPECT_DOUBLE_EQ(Director::instance().fadeState().duration, 0.1);
  advance(0.2);

  // A second guided battle load in the same run goes straight to the battle.
  scene_ = Director::instance().getRunningScene();
  open(kx::LoadingMode::Battle);
  EXPECT_LT(framesUntilSwitch(120), 5);
  EXPECT_EQ(runningName(), "CombatScene");
  // This is a new loading screen, and with the flag cleared it makes no film at all.
  EXPECT_EQ(loading_->film, nullptr);
}

TEST_F(LoadingNodeTest, HubShowsThePlayerFromTheRecord) {
  // The record is set before loading, because the hub fills its labels from it when the scene is
  // made.
  setRecord({{"userName", "飞行员"}, {"level", 7}, {"gold", 1234}});
  open(kx::LoadingMode::Hub);
  ASSERT_GT(framesUntilSwitch(120), 0);
  auto* hub = dynamic_cast<kx::Prewar*>(Director::instance().getRunningScene().get());
  ASSERT_NE(hub, nullptr);
  // The status bar is reached through the hub's begin node; the numbers of the record are shown
  // there as plain text.
  const kx::PrewarScene& status = *hub->begin->prewarscene;
  EXPECT_EQ(status.labelMingZi->getString(), "飞行员");
  EXPECT_EQ(status.level->getString(), "7");
  EXPECT_EQ(status.labelShuYi->getString(), "1234");
  EXPECT_EQ(audio_->currentMusic(), kx::Config.MusicType.BGMusic2);
}

}  // namespace
