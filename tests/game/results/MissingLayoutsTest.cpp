// The result and flow screens without their layout files: every operation still runs.
#include <gtest/gtest.h>

#include "app/datas/MyConfig.h"
#include "app/results/BattleWin.h"
#include "app/results/LoserLayer.h"
#include "app/results/Pause.h"
#include "app/results/SetupScene.h"
#include "app/results/wz_tili.h"
#include "game/kxcore/SceneFixture.h"

namespace {

class MissingLayoutsTest : public kxtest::SceneFixture {};

TEST_F(MissingLayoutsTest, ScreensOpenAndPlayWithoutTheirFiles) {
  auto pause = kx::Pause::create();
  auto mpause = kx::Mpause::create();
  auto banner = kx::BattleWin::create();
  auto mbanner = kx::Mbattlewin::create();
  auto setup = kx::SetupScene::create();
  auto loser = kx::LoserLayer::create();
  auto stamina = kx::wz_tili::create();
  for (const auto& window : std::initializer_list<std::shared_ptr<kx::UIBase>>{
           pause, mpause, banner, mbanner, setup, loser, stamina}) {
    scene_->addChild(window);
  }
  // Each window stands with an empty layout: only its own dimming, where it has one.
  for (const auto& window : std::initializer_list<std::shared_ptr<kx::UIBase>>{
           pause, mpause, banner, mbanner, setup, loser, stamina}) {
    ASSERT_EQ(window->uiNodes.size(), 1u);
    EXPECT_TRUE(window->uiNodes[0]->getChildren().empty());
    EXPECT_TRUE(window->isVisible());
  }
  EXPECT_TRUE(pause->layerBg->isVisible());
  EXPECT_TRUE(setup->layerBg->isVisible());
  EXPECT_FALSE(banner->layerBg->isVisible());
  EXPECT_EQ(pause->continueBtn, nullptr);
  mpause->setData();
  pause->setcleartData();  // no battle under it
  // The paused game still goes on from the menu: it resumes and the dimming goes.
  engine::Director::instance().pause();
  pause->onContinue();
  EXPECT_FALSE(engine::Director::instance().isPaused());
  EXPECT_FALSE(pause->isVisible());
  banner->init();
  banner->setGuanqia(3);
  banner->setLevel(5);
  banner->showAction(12345);
  mbanner->setGuanqia(0);
  mbanner->showAction(456);
  advance(3);
  EXPECT_TRUE(banner->isVisible());
  EXPECT_EQ(banner->num, "12345");
  setup->onQualityFirst();
  setup->onBack();
  stamina->refresh();
  EXPECT_FALSE(setup->isVisible());
}

}  // namespace
