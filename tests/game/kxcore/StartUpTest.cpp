/*
 * Runs the start of the game from file lookup to the first scene, against tables written into a
 * temporary folder. setUpFileLookup() decides where tables are found, kxInit() loads them and
 * builds the global managers, and launchGame() goes on to enter the main scene. Since these are
 * globals, the fixture takes them down after each test. The rule for the frame shape is tested
 * alone, without any game state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/MyApp.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "app/views/MainScene.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Letterbox.h"
#include "game/kxcore/SceneFixture.h"
#include "kxcore/ClassRegistry.h"
#include "kxcore/GameStart.h"
#include "kxcore/kxInit.h"
#include "kxcore/manager/UIManager.h"

namespace {

using kxtest::SceneFixture;

class StartUpTest : public SceneFixture {
 protected:
  void TearDown() override {
    // kxInit() creates these globals, which the base fixture's teardown does not mention. They go
    // first, while the scene and the log still exist.
    kx::UIManager::destroyInstance();
    kx::classRegistry.clear();
    SceneFixture::TearDown();
  }

  // Every design table, each holding one row that names where it was found.
  void putAllTables(const std::string& folder) {
    // Each file is written under its folder with that folder's name in "from", so a loaded row
    // tells which copy was read.
    for (const auto& [key, path] : kx::kDesignTableFiles) {
      put(folder + path, R"([{"id": 1, "from": ")" + folder + R"("}])");
    }
  }

  // "none" stands for both an unknown key and an empty table.
  static std::string from(const std::string& key) {
    const engine::Value* table = kx::DataManager.getDataForKey(key);
    if (!table || table->empty()) return "none";
    return engine::getString((*table)[0], "from");
  }
};

TEST_F(StartUpTest, TablesAreFoundFromTheRootThenSrcThenRes) {
  struct Case {
    std::vector<std::string> folders;
    std::string found;
  } cases[] = {
      {{"res/"}, "res/"},
      {{"src/"}, "src/"},
      {{"res/", "src/"}, "src/"},
      {{"res/", "src/", ""}, ""},
  };
  for (const auto& c : cases) {
    // Clears the tables of the former case; a leftover copy in a folder of higher rank would hide
    // the one being tested. The res folder itself stays.
    std::filesystem::remove_all(dir_ / "res" / "DesignDatas");
    std::filesystem::remove_all(dir_ / "res" / "xkq_Resource");
    std::filesystem::remove_all(dir_ / "src");
    std::filesystem::remove_all(dir_ / "DesignDatas");
    std::filesystem::remove_all(dir_ / "xkq_Resource");
    for (const auto& folder : c.folders) putAllTables(folder);
    // The lookup order must be set before kxInit(), which reads the tables through it.
    kx::setUpFileLookup();
    kx::kxInit();
    SCOPED_TRACE(c.found);
    EXPECT_EQ(from("item"), c.found);
    EXPECT_EQ(from("task"), c.found);
  }
  // The lookup was set up four times by now, yet each folder is listed once.
  EXPECT_EQ(engine::FileUtils::instance().searchPaths(), (std::vector<std::string>{"src/", "res/"}));
}

TEST_F(StartUpTest, AMissingTableIsEmptyAndTheOthersLoad) {
  putAllTables("res/");
  std::filesystem::remove(dir_ / "res" / "DesignDatas" / "drop.json");
  kx::kxInit();
  const engine::Value* drop = kx::DataManager.getDataForKey("drop");
  ASSERT_NE(drop, nullptr);
  EXPECT_TRUE(drop->is_array());
  EXPECT_TRUE(drop->empty());
  int loaded = 0;
  for (const auto& [key, path] : kx::kDesignTableFiles) loaded += from(key) == "res/";
  // The removed table answers "none", so the 20 are the others.
  EXPECT_EQ(loaded, 20);
}

TEST_F(StartUpTest, InitBuildsTheGlobalStateAfresh) {
  kx::kxInit();
  // Each value is moved away from its default, so that the second kxInit() has something to undo.
  kx::Config.currentLevel = 7;
  kx::DataManager.StartNum = 9;
  kx::MusicManager.allMusicSwitch = false;
  kx::MusicManager.currentMusicFileName = "x.mp3";
  // Drops the lines of the first run, so the constructor line found below proves that the second
  // run built a new UIManager.
  log_->clear();

  kx::kxInit();
  EXPECT_TRUE(kx::USE_PROTOBUF);
  EXPECT_EQ(kx::Config.currentLevel, 1);
  EXPECT_EQ(kx::DataManager.StartNum, 0);
  EXPECT_TRUE(kx::MusicManager.allMusicSwitch);
  EXPECT_FALSE(kx::MusicManager.currentMusicFileName.has_value());
  ASSERT_NE(kx::uiManager, nullptr);
  EXPECT_EQ(kx::uiManager, &kx::UIManager::getInstance());
  EXPECT_TRUE(log_->hasLine("UIManager say:\tUIManager:ctor"));
  // Classes whose modules are not there yet are simply not registered.
  EXPECT_FALSE(log_->hasError("ClassRegistry"));
  EXPECT_EQ(kx::classRegistry.create("NoSuchClass"), nullptr);
}

// Ratios up to about 4:3 ask for SHOW_ALL; the cases place the limit between 1.34 and 1.35. Wider
// frames ask for nothing, yet the policy in force comes out as SHOW_ALL for both.
TEST(FrameShapeRule, AsksForShowAllUpToFourByThree) {
  struct Case {
    float width, height;
    bool asks;
  } cases[] = {
      {1024, 768, true},   // 1.33
      {960, 640, false},   // 1.5: nothing asked, the design policy stays
      {1340, 1000, true},  // 1.34
      {1350, 1000, false},
      {1920, 1080, false},  // 1.78
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    auto asked = kx::framePolicyRequest(engine::Size(c.width, c.height));
    EXPECT_EQ(asked.has_value(), c.asks);
    // An empty request passes by its default, so this fails only when another policy is asked for.
    EXPECT_EQ(asked.value_or("SHOW_ALL"), "SHOW_ALL");
    EXPECT_EQ(kx::resolutionPolicyFor(engine::Size(c.width, c.height)), "SHOW_ALL");
  }
  EXPECT_EQ(kx::startSettings().designSize, engine::Size(960, 640));

  // The whole design area stays on screen: bars above and below on 4:3, left and right on 16:9.
  engine::Rect fourByThree = engine::Letterbox::viewport(engine::Size(1024, 768));
  // Width decides here: 1024 / 960 scales the height of 640 to about 683, leaving some 85 of the
  // 768 for the bars.
  EXPECT_FLOAT_EQ(fourByThree.size.width, 1024);
  EXPECT_GT(fourByThree.origin.y, 0);
  engine::Rect wide = engine::Letterbox::viewport(engine::Size(1920, 1080));
  // Height decides here: 1080 / 640 = 1.6875 makes the width 1620, leaving 300 for the bars.
  EXPECT_FLOAT_EQ(wide.size.height, 1080);
  EXPECT_GT(wide.origin.x, 0);
}

TEST_F(StartUpTest, LaunchEntersMainSceneAfterPreloadingTheAudio) {
  auto app = kx::launchGame();
  ASSERT_NE(app, nullptr);
  auto scene = engine::Director::instance().getRunningScene();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->getName(), "MainScene");
  ASSERT_EQ(scene->getChildrenCount(), 1u);
  auto* view = dynamic_cast<kx::MainScene*>(scene->getChildren()[0].get());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getName(), "MainScene");
  EXPECT_EQ(view->getApp(), app);
  EXPECT_EQ(app->logoFile, "res/zhujueda.png");
  EXPECT_FALSE(app->skipLogo);
  EXPECT_FALSE(engine::Director::instance().isFading());

  std::vector<std::string> preloads;
  // Joins operation and path so that one comparison covers kind, file and order. Any other audio
  // call during launch, such as playing music, would fail it too.
  for (const auto& call : audio_->calls()) preloads.push_back(call.op + " " + call.path);
  EXPECT_EQ(preloads, (std::vector<std::string>{
                          "preloadMusic res/ziyuan/music/zhandouBGM1.mp3",
                          "preloadMusic res/ziyuan/music/zhujiemianBGM.mp3",
                          "preloadEffect res/ziyuan/music/BOSSbaozha.ogg",
                          "preloadEffect res/ziyuan/music/gongjiyinxiao.ogg",
                          "preloadEffect res/ziyuan/music/guaiwubaozha.ogg",
                          "preloadEffect res/ziyuan/music/jinbishiqu.ogg",
                          "preloadEffect res/ziyuan/music/jingbao.ogg",
                          "preloadEffect res/ziyuan/music/anniu.ogg",
                          "preloadEffect res/ziyuan/music/fanhui.ogg",
                      }));
  // An unknown view is reported by the return value and an error in the log that names it.
  EXPECT_FALSE(app->enterScene("NoSuchView"));
  EXPECT_TRUE(log_->hasError("NoSuchView"));
}

TEST_F(StartUpTest, TheSeedIsTheClockInWholeSeconds) {
  auto draws = [] {
    std::vector<int> out;
    // Five draws from a wide range make it practically impossible for two different seeds to give
    // the same list by chance.
    for (int i = 0; i < 5; ++i) out.push_back(engine::Director::instance().randomInt(0, 1 << 30));
    return out;
  };
  // Creating the app seeds the Director's generator, so each draw list below starts from a fresh
  // seed.
  kx::MyApp::create();
  auto first = draws();
  kx::MyApp::create();
  EXPECT_EQ(draws(), first);  // the same second: the same sequence
  ++clock_;
  kx::MyApp::create();
  EXPECT_NE(draws(), first);
}

}  // namespace
