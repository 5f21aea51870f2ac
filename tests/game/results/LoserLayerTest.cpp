// The defeat screen's ways on, and the stamina widget's countdown text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "app/datas/managers/strengthManager.h"
#include "app/results/LoserLayer.h"
#include "app/results/wz_tili.h"
#include "app/views/HubLinks.h"
#include "engine/base/Director.h"
#include "engine/base/Layer.h"
#include "engine/base/Scene.h"
#include "engine/io/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/TestTouch.h"
#include "engine/ui/Text.h"
#include "game/kxcore/SceneFixture.h"
#include "kxcore/ClassRegistry.h"

namespace {

using engine::Director;

// A hub that records which upgrade screen its main menu was asked to open.
class FakeHub : public engine::Scene, public kx::HubSceneLinks, public kx::HubMenuLinks {
 public:
  FakeHub() : engine::Scene("Prewar") {}
  // The fake is scene, hub links and menu in one, so a request to the menu lands in the opened
  // list of the same object.
  kx::HubMenuLinks* hubMenu() override { return this; }
  kx::HubStatusLinks* statusPanel() override { return nullptr; }
  void guideOrLogin() override {}
  void changeNext() override {}
  void FriendScene() override {}
  void RoleShengji() override { opened.push_back("RoleShengji"); }
  void CWshengji() override { opened.push_back("CWshengji"); }
  engine::Node* backBtnNode() override { return nullptr; }
  // Screen names in the order they were asked for; comparing the whole list also catches a second,
  // unwanted request.
  std::vector<std::string> opened;
};

class FakeTopBar : public engine::Layer, public kx::TopBarLinks {
 public:
  void setBtnType(int code) override { codes.push_back(code); }
  void setStringGold(double) override {}
  void setStringDimand(double) override {}
  void upData() override {}
  void HaoyouScene() override {}
  void CLoseCallBack1() override {}
  engine::Node* backButtonNode() override { return nullptr; }
  // Codes given to setBtnType(), in call order. The bar does nothing else with them.
  std::vector<int> codes;
};

// Stands in for the screens behind the defeat screen's buttons by registering fakes under the
// names it looks up. Every screen made through the hub or top bar entry is kept in hubs_ or bars_,
// so a test can inspect it after the tap.
class LoserLayerTest : public kxtest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::FileUtils::instance().addSearchPath(MORV_SOURCE_DIR);
    // The music manager is shared between tests, so it is reset on both sides of each one.
    kx::resetMusicManager();
    // The factory captures this fixture, so the entry must not outlive it; TearDown() clears the
    // registry before anything else.
    kx::classRegistry.add("Prewar", [this] {
      auto hub = std::make_shared<FakeHub>();
      // Holding a second owner keeps the hub readable even after another scene has replaced it.
      hubs_.push_back(hub);
      return hub;
    });
    kx::classRegistry.add("LevelMapScene", [] { return engine::Scene::create("LevelMapScene"); });
    kx::classRegistry.add("xkq_MainScene", [this] {
      auto bar = std::make_shared<FakeTopBar>();
      bars_.push_back(bar);
      return bar;
    });
  }
  void TearDown() override {
    kx::classRegistry.clear();
    kx::resetMusicManager();
    hubs_.clear();
    bars_.clear();
    SceneFixture::TearDown();
  }

  // The defeat scene as the battle enters it, once its fade is over.
  kx::LoserLayer& enter() {
    kx::LoserLayer::enterScene();
    EXPECT_EQ(Director::instance().getRunningScene()->getName(), kx::LoserLayer::kSceneName);
    EXPECT_DOUBLE_EQ(Director::instance().fadeState().duration, kx::LoserLayer::kSceneFade);
    advance(0.1);
    // The window is expected as the scene's first child. The reference handed out stays good only
    // as long as something keeps that window alive, normally its scene.
    auto* window = dynamic_cast<kx::LoserLayer*>(Director::instance().getRunningScene()->getChildren().front().get());
    EXPECT_NE(window, nullptr);
    // Drops the sounds and music of the entry, so effects() reports what the test's own taps
    // caused.
    audio_->clearCalls();
    return *window;
  }

  std::vector<std::string> effects() const {
    std::vector<std::string> out;
    for (const auto& call : audio_->callsOf("playEffect")) out.push_back(call.path);
    return out;
  }

  std::vector<std::shared_ptr<FakeHub>> hubs_;
  std::vector<std::shared_ptr<FakeTopBar>> bars_;
};

TEST_F(LoserLayerTest, UpgradeButtonsEnterANewHubWithTheirScreenOpen) {
  struct Case {
    const char* button;
    const char* screen;
  };
  for (const Case& c : {Case{"Button_hero", "RoleShengji"}, Case{"Button_pet", "CWshengji"}}) {
    SCOPED_TRACE(c.button);
    kx::LoserLayer& window = enter();
    EXPECT_FALSE(window.layerBg->isVisible());
    ASSERT_TRUE(engine::tapWidget(window.getComponent(c.button)));
    // The tap must have changed scene at once: the newest hub is already running, with its upgrade
    // screen asked for, while the white fade is still going on.
    ASSERT_FALSE(hubs_.empty());
    EXPECT_EQ(Director::instance().getRunningScene(), hubs_.back());
    EXPECT_EQ(hubs_.back()->opened, std::vector<std::string>{c.screen});
    EXPECT_DOUBLE_EQ(Director::instance().fadeState().duration, kx::LoserLayer::kHubFade);
    EXPECT_EQ(Director::instance().fadeState().color, engine::Color3B::white());
    EXPECT_EQ(effects(), std::vector<std::string>{kx::Config.MusicType.Effectanniu});
    // Gives the hub's fade time to run before the next pass enters the defeat scene again.
    advance(0.6);
  }
}

TEST_F(LoserLayerTest, EquipmentOpensTheTopBarOverTheDefeatScreen) {
  kx::LoserLayer& window = enter();
  ASSERT_TRUE(engine::tapWidget(window.equipBtn));
  ASSERT_EQ(bars_.size(), 1u);
  // The bar hangs on the defeat window itself instead of replacing the scene, and receives a
  // single code.
  EXPECT_EQ(bars_[0]->getParent(), &window);
  EXPECT_EQ(bars_[0]->codes, std::vector<int>{kx::LoserLayer::kEquipmentCode});
  // Closing the bar leaves the defeat screen answering its buttons.
  bars_[0]->removeFromParent();
  ASSERT_TRUE(engine::tapWidget(window.equipBtn));
  // The first bar is still counted because bars_ keeps it, so 2 means that the second tap built a
  // new one.
  EXPECT_EQ(bars_.size(), 2u);
}

TEST_F(LoserLayerTest, ReturnPlaysTheBackSoundAndComesToTheMapWithItsMusic) {
  kx::LoserLayer& window = enter();
  ASSERT_TRUE(engine::tapWidget(window.returnBtn));
  // Returning has its own sound, Effectfanhui, where the upgrade buttons play Effectanniu.
  EXPECT_EQ(effects(), std::vector<std::string>{kx::Config.MusicType.Effectfanhui});
  EXPECT_EQ(Director::instance().getRunningScene()->getName(), "LevelMapScene");
  EXPECT_DOUBLE_EQ(Director::instance().fadeState().duration, kx::LoserLayer::kMapFade);
  EXPECT_EQ(audio_->currentMusic(), kx::Config.MusicType.BGMusic2);
}

TEST_F(LoserLayerTest, ScreensThatAreNotThereLeaveTheDefeatScreenInPlace) {
  // With the registry emptied after SetUp(), none of the three lookups can find a class. The taps
  // must still be accepted, but no scene may change.
  kx::classRegistry.clear();
  kx::LoserLayer& window = enter();
  auto scene = Director::instance().getRunningScene();
  for (const char* button : {"Button_hero", "Button_equip", "Button_return"}) {
    ASSERT_TRUE(engine::tapWidget(window.getComponent(button)));
  }
  EXPECT_EQ(Director::instance().getRunningScene(), scene);
  // A third child would mean that the equipment button had added something although no top bar
  // could be made.
  EXPECT_EQ(window.getChildrenCount(), 2u);  // the background and the content layer
}

TEST(StaminaWidgetTest, CountdownTextByStamina) {
  struct Case {
    long long stamina;
    long long left;
    const char* text;
  };
  // Below 6 stamina the text is the time left: 545 s is 9 × 60 + 5, so 9:05, and -3 is held at
  // 0:00. From 6 on the time is ignored and the surplus over 5 shows: 15 gives +10.
  for (const Case& c : {Case{0, 600, "10:00"}, Case{3, 545, "9:05"}, Case{5, 59, "0:59"}, Case{5, -3, "0:00"},
                        Case{6, 100, "+1"}, Case{15, 0, "+10"}}) {
    EXPECT_EQ(kx::wz_tili::countdownText(c.stamina, c.left), c.text) << c.stamina << " " << c.left;
  }
}

}  // namespace
