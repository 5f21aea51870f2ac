// A returning player whose guide is over starts an endless run from the hub's item panel.
#include <gtest/gtest.h>

#include "app/Prewar/PrewarBuyPanel.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/results/Settle.h"
#include "e2e/hub/HubRoad.h"
#include "app/Prewar/beginScene.h"

namespace {

TEST(HubEndlessE2ETest, GuideDoneHubStartsAnEndlessRunAndSpendsStamina) {
  e2e::GameDriver game;
  ASSERT_TRUE(e2e::playerPastTheGuides(game, 4242, "老兵"));
  EXPECT_FALSE(kx::Config.isOpenGuide);
  EXPECT_FALSE(kx::Config.isOpenGuideTwo);
  const long long stamina = engine::getInt(*kx::DataManager.baseData(), "strength");

  ASSERT_TRUE(game.tap("Button_wujin"));
  ASSERT_NE(game.findKind<kx::PrewarBuyPanel>(), nullptr);
  EXPECT_TRUE(kx::Config.Mode);
  ASSERT_TRUE(game.tap("buttonKaiShi"));
  ASSERT_TRUE(game.waitForScene("CombatScene", 1200));
  EXPECT_TRUE(kx::Config.Mode);
  EXPECT_EQ(engine::getInt(*kx::DataManager.baseData(), "strength"), stamina - 1);
  const auto record = game.request(1001, engine::Value());
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(engine::getInt(*record, "strength"), stamina - 1);

  // The hero left alone is shot down; after the revive offer's count the settlement reports the
  // run, and its return button leads to a new hub.
  ASSERT_TRUE(game.stepUntil([&] { return game.findKind<kx::Settle>() != nullptr; }, 60 * 600));
  ASSERT_TRUE(game.stepUntil([&] {
    auto* settle = game.findKind<kx::Settle>();
    return settle && settle->settleui->jichuLevel > 0 && kx::netManager->getRequestBuffer().empty();
  }));
  ASSERT_NE(game.waitFor("Button_fanhui", nullptr, 200), nullptr);
  game.stepSeconds(0.5);
  ASSERT_TRUE(game.tap("Button_fanhui"));
  ASSERT_TRUE(game.waitForScene(kx::Prewar::kName, 600));
  ASSERT_TRUE(game.stepUntil([] { return kx::netManager->getRequestBuffer().empty(); }));
  auto* hub = dynamic_cast<kx::Prewar*>(game.runningScene());
  ASSERT_NE(hub, nullptr);
  EXPECT_NE(hub->begin->wujinBtn, nullptr);
}

}  // namespace
