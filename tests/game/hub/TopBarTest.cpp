// The top bar: sub-screens by code, created once and then shown again, and the back button's
// close rule by the last recorded code.
#include <gtest/gtest.h>

#include "app/Prewar/NamedWindow.h"
#include "app/Prewar/PrewarBuyPanel.h"
#include "app/Prewar/PrewarScene.h"
#include "app/Prewar/beginScene.h"
#include "app/Prewar/xkq_MainScene.h"
#include "engine/base/LabelAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TestTouch.h"
#include "game/hub/HubFixture.h"

namespace hubtest {
namespace {

// A hosted screen that counts how often it is made and linked to its bar.
struct Counts {
  int created = 0;
  int linked = 0;
};
Counts counts;

class CountingScreen : public kx::UIBase {
 public:
  CountingScreen() : UIBase("CountingScreen") { ++counts.created; }
  void setParent(const std::shared_ptr<engine::Node>& opener) override {
    UIBase::setParent(opener);
    ++counts.linked;
  }

 protected:
  void onCreate() override { setClickType(kx::UIClickTypeThroughable); }
};

class TopBarTest : public HubFixture {
 protected:
  void SetUp() override {
    HubFixture::SetUp();
    counts = {};
    for (const char* name : {"xkq_Activity", "vjd_paihangban", "coin", "EmailScene"}) {
      kx::classRegistry.add(name, [] { return kx::UIBase::create<CountingScreen>(); });
    }
    menu_ = kx::UIBase::create<kx::beginScene>();
    scene_->addChild(menu_);
    play(0.4);
    ASSERT_TRUE(idle());  // the entry requests are answered
  }

  std::shared_ptr<kx::xkq_MainScene> openBar(int code, std::function<void()> callback = {}) {
    auto bar = kx::UIBase::create<kx::xkq_MainScene>();
    menu_->addChild(bar, 1);
    bar->setBtnType(code);
    bar->setParent(menu_, std::move(callback));
    return bar;
  }

  std::shared_ptr<kx::beginScene> menu_;
};

TEST_F(TopBarTest, ScreenIsMadeOnceAndLinkedByItsCode) {
  auto bar = openBar(kx::SubScreenCode::Tasks);  // linked after every showing
  bar->setBtnType(kx::SubScreenCode::Tasks);
  EXPECT_EQ(counts.created, 1);
  EXPECT_EQ(counts.linked, 2);
  bar->setBtnType(kx::SubScreenCode::Leaderboard);  // never linked
  bar->setBtnType(kx::SubScreenCode::GoldExchange);  // linked once
  bar->setmenuChange();
  bar->setBtnType(kx::SubScreenCode::GoldExchange);
  EXPECT_EQ(counts.created, 3);
  EXPECT_EQ(counts.linked, 3);
  EXPECT_TRUE(bar->subScreen(kx::SubScreenCode::GoldExchange)->isVisible());
  EXPECT_FALSE(bar->subScreen(kx::SubScreenCode::Tasks)->isVisible());
  EXPECT_EQ(bar->type, kx::SubScreenCode::GoldExchange);

  // Settings and friends keep the recorded code; 6 does nothing.
  bar->setBtnType(kx::SubScreenCode::Settings);
  bar->setBtnType(kx::SubScreenCode::Friends);
  bar->setBtnType(6);
  EXPECT_EQ(bar->type, kx::SubScreenCode::GoldExchange);
  EXPECT_EQ(bar->subScreen(6), nullptr);
  // A screen whose class is not registered is an empty window of that name.
  ASSERT_NE(bar->subScreen(kx::SubScreenCode::Friends), nullptr);
  EXPECT_NE(dynamic_cast<kx::EmptyWindow*>(bar->subScreen(kx::SubScreenCode::Friends)), nullptr);
  EXPECT_EQ(bar->subScreen(kx::SubScreenCode::Friends)->getName(), "friends");
}

// The bar stays drawn above the screens it hosts; a dialog open over them (one of theirs that
// dims, or the settings popup) still takes the taps meant for the bar's buttons.
TEST_F(TopBarTest, ADialogOverTheHostedScreensHoldsTheBarsButtons) {
  int closed = 0;
  auto bar = openBar(kx::SubScreenCode::Tasks, [&closed] { ++closed; });
  auto dialog = kx::UIBase::create<CountingScreen>();
  dialog->layerBg->setVisible(true);
  bar->subScreen(kx::SubScreenCode::Tasks)->addChild(dialog);
  ASSERT_TRUE(engine::tapWidget(bar->mailButton));
  ASSERT_TRUE(engine::tapWidget(bar->backButton));
  play(0.1);
  EXPECT_EQ(bar->subScreen(kx::SubScreenCode::Mail), nullptr);
  EXPECT_EQ(closed, 0);

  dialog->setVisible(false);  // the dialog closed
  bar->setBtnType(kx::SubScreenCode::Settings);
  ASSERT_TRUE(engine::tapWidget(bar->mailButton));
  EXPECT_EQ(bar->subScreen(kx::SubScreenCode::Mail), nullptr) << "the settings popup holds the bar too";
  bar->subScreen(kx::SubScreenCode::Settings)->setVisible(false);
  ASSERT_TRUE(engine::tapWidget(bar->mailButton));
  EXPECT_NE(bar->subScreen(kx::SubScreenCode::Mail), nullptr);
}

TEST_F(TopBarTest, TaskBarClosesAfterItsCallbackAndShowsTheTaskMark) {
  int closed = 0;
  auto bar = openBar(kx::SubScreenCode::Tasks, [&closed] { ++closed; });
  kx::DataManager.curMissonID[0]["state"] = true;
  record()["credit"] = 99;
  ASSERT_TRUE(engine::tapWidget(bar->backButton));
  bar->CLoseCallBack();  // a second tap while it closes does nothing more
  EXPECT_EQ(closed, 0);
  play(0.05);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(bar->getParent(), nullptr);
  EXPECT_TRUE(menu_->renwuTishi->isVisible());
  EXPECT_EQ(menu_->prewarscene->jifen->getString(), "99");
  EXPECT_EQ(effectPlays(kx::Config.MusicType.Effectfanhui), 1);
}

TEST_F(TopBarTest, MailAfterTasksClosesByTheMailRule) {
  auto bar = openBar(kx::SubScreenCode::Tasks);
  ASSERT_TRUE(engine::tapWidget(bar->mailButton));
  EXPECT_EQ(bar->type, kx::SubScreenCode::Mail);
  kx::DataManager.curMissonID[0]["state"] = true;
  bar->CLoseCallBack();
  play(0.1);
  EXPECT_EQ(bar->getParent(), nullptr);
  EXPECT_FALSE(menu_->renwuTishi->isVisible());
}

TEST_F(TopBarTest, LeaderboardAndFriendBarsHandTheirNumbersToTheStatusPanel) {
  for (int code : {kx::SubScreenCode::Leaderboard, kx::SubScreenCode::Friends}) {
    auto bar = openBar(code);
    bar->setStringGold(4321);
    bar->updataResNumber(1, 5);  // 60 + 5 diamonds shown
    bar->updataResNumber(2, 1000);
    bar->CLoseCallBack();
    EXPECT_DOUBLE_EQ(kx::xkq_Data.GoldNumbers, 4321);
    EXPECT_DOUBLE_EQ(kx::xkq_Data.DiamondNumbers, 65);
    EXPECT_EQ(menu_->prewarscene->labelShuYi->getString(), "4321");
    EXPECT_EQ(menu_->prewarscene->labelShuEr->getString(), "65");
    play(0.05);
    EXPECT_NE(bar->getParent(), nullptr);
    play(0.05);
    EXPECT_EQ(bar->getParent(), nullptr) << code;
  }
}

TEST_F(TopBarTest, UpDataTakesTheNumbersFromThePlayerRecord) {
  auto bar = openBar(kx::SubScreenCode::GoldExchange);
  bar->setStringGold(1);
  record()["gold"] = 2500;
  record()["diamond"] = 40;
  bar->upData();
  EXPECT_EQ(bar->GoldNumber->getString(), "2500");
  EXPECT_EQ(bar->DiamondNumber->getString(), "40");
}

TEST_F(TopBarTest, NumbersChangedByAnotherScreenShowAtTheNextTick) {
  auto bar = openBar(kx::SubScreenCode::Mail);
  record()["gold"] = 1500;
  record()["diamond"] = 75;
  play(1.0);
  EXPECT_EQ(bar->GoldNumber->getString(), "1500");
  EXPECT_EQ(bar->DiamondNumber->getString(), "75");
}

TEST_F(TopBarTest, BackActsOnTouchDownWhileGuideOneRuns) {
  kx::Config.isOpenGuide = true;
  int closed = 0;
  auto bar = openBar(kx::SubScreenCode::Equipment, [&closed] { ++closed; });
  engine::Director::instance().touchDispatcher().dispatchTouch(
      engine::TouchPhase::Began, engine::worldCenterOf(*bar->backButton));
  play(0.05);
  EXPECT_EQ(closed, 1);
}

TEST_F(TopBarTest, LevelMapBarClosesAShopBackToTheMapAndLeadsToTheHub) {
  auto bar = kx::UIBase::create<kx::xkq_MainScene>();
  scene_->addChild(bar);
  bar->setBtnType(kx::SubScreenCode::LevelMap);
  EXPECT_EQ(bar->getClickType(), kx::UIClickTypeThroughable);
  EXPECT_FALSE(bar->mailButton->isVisible());
  ASSERT_TRUE(engine::tapWidget(bar->buyGoldsButton));
  EXPECT_EQ(bar->type, kx::SubScreenCode::GoldExchange);

  bar->CLoseCallBack();
  play(0.2);
  EXPECT_EQ(bar->getParent(), scene_.get());  // the map keeps its bar
  EXPECT_EQ(bar->type, kx::SubScreenCode::LevelMap);
  EXPECT_FALSE(bar->subScreen(kx::SubScreenCode::GoldExchange)->isVisible());

  bar->CLoseCallBack();
  auto running = engine::Director::instance().getRunningScene();
  ASSERT_NE(running, nullptr);
  EXPECT_EQ(running->getName(), kx::Prewar::kName);
}

TEST_F(TopBarTest, ItsOwnTimerCountsTheStaminaDownAndCreditsAPoint) {
  auto bar = openBar(kx::SubScreenCode::GoldExchange);  // 3 points, 30 s to the next
  auto lit = [&] {
    int n = 0;
    for (engine::Node* pip : bar->roleEnergy) n += pip && pip->isVisible();
    return n;
  };
  play(1.5);  // one tick of the bar, a second after its creation
  EXPECT_EQ(bar->labelTime->getString(), "0:29");
  EXPECT_EQ(lit(), 3);
  play(31);
  EXPECT_EQ(engine::getInt(record(), "strength"), 4);
  EXPECT_EQ(lit(), 4);
  record()["strength"] = 7;
  play(1);
  EXPECT_EQ(bar->labelTime->getString(), "+2");
}

TEST_F(TopBarTest, TaskGoButtonsLeadThroughTheBarToTheFriendScreenOrTheEndlessPanel) {
  auto children = [&](auto* kind) {
    int n = 0;
    for (const auto& child : menu_->getChildren()) n += dynamic_cast<decltype(kind)>(child.get()) != nullptr;
    return n;
  };
  auto bar = openBar(kx::SubScreenCode::Tasks);
  ASSERT_EQ(children(static_cast<kx::xkq_MainScene*>(nullptr)), 1);
  // Friend tasks: a second bar with the friend screen opens over this one.
  bar->HaoyouScene();
  ASSERT_EQ(children(static_cast<kx::xkq_MainScene*>(nullptr)), 2);
  std::shared_ptr<kx::xkq_MainScene> friendsBar;
  for (const auto& child : menu_->getChildren()) {
    auto other = std::dynamic_pointer_cast<kx::xkq_MainScene>(child);
    if (other && other != bar) friendsBar = other;
  }
  ASSERT_TRUE(friendsBar);
  EXPECT_NE(friendsBar->subScreen(kx::SubScreenCode::Friends), nullptr);
  EXPECT_EQ(bar->getParent(), menu_.get());
  friendsBar->removeFromParent();

  // Other tasks: the endless panel opens on the hub and the bar goes a moment later.
  kx::Config.isOpenGuideTwo = false;
  kx::Config.Mode = false;
  bar->CLoseCallBack1();
  EXPECT_EQ(children(static_cast<kx::PrewarBuyPanel*>(nullptr)), 1);
  EXPECT_TRUE(kx::Config.Mode);
  EXPECT_EQ(bar->getParent(), menu_.get());
  play(0.15);
  EXPECT_EQ(bar->getParent(), nullptr);

  // While endless mode is locked the hub refuses, and the bar still goes.
  kx::Config.isOpenGuideTwo = true;
  kx::Config.openLevel = 3;
  auto locked = openBar(kx::SubScreenCode::Tasks);
  locked->CLoseCallBack1();
  play(0.15);
  EXPECT_EQ(children(static_cast<kx::PrewarBuyPanel*>(nullptr)), 1);
  EXPECT_EQ(locked->getParent(), nullptr);
}

}  // namespace
}  // namespace hubtest
