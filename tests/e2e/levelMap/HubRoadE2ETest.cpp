// From the hub's own buttons: the adventure button opens the level map with its top bar, whose
// back button returns to the hub; the hero button opens the hero upgrade screen.
#include <gtest/gtest.h>

#include "app/Prewar/training/RoleTraining.h"
#include "app/datas/MyConfig.h"
#include "app/levelMap/LevelMapScene.h"
#include "e2e/levelMap/HubScreensE2E.h"
#include "engine/ui/Button.h"

namespace {

TEST(HubRoadE2ETest, AdventureButtonToTheMapAndItsBarBackToTheHub) {
  e2e::GameDriver game;
  ASSERT_TRUE(e2e::veteranOnTheHub(game, 8181, "领航员"));
  ASSERT_TRUE(game.tap("Button_maoxian"));
  ASSERT_TRUE(game.waitForScene("LevelMapScene", 1500));
  game.stepFrames(30);
  auto* map = dynamic_cast<kx::LevelMapScene*>(game.runningScene());
  ASSERT_TRUE(map && map->topBar());
  // A shop opened from the map's bar closes back to the map, which keeps a bar.
  ASSERT_TRUE(game.tap("buyGoldsButton", map->xkq_MainScene.get()));
  game.stepFrames(30);
  ASSERT_TRUE(game.tap("backButton", map->xkq_MainScene.get()));
  game.stepFrames(30);
  ASSERT_EQ(game.runningSceneName(), "LevelMapScene");
  ASSERT_TRUE(map->xkq_MainScene && map->xkq_MainScene->getParent() == map);
  ASSERT_TRUE(game.tap("backButton", map->xkq_MainScene.get()));
  ASSERT_TRUE(game.waitForScene("Prewar", 600));
}

TEST(HubRoadE2ETest, HeroButtonOpensTheUpgradeScreenInPlace) {
  e2e::GameDriver game;
  ASSERT_TRUE(e2e::veteranOnTheHub(game, 9191, "工程师"));
  ASSERT_TRUE(game.tap("Button_juese"));
  game.stepFrames(30);
  auto* hero = game.findKind<kx::RoleTraining>();
  ASSERT_TRUE(hero);
  const long long gold = e2e::player("gold");
  ASSERT_TRUE(game.tap("Button_shengji", hero));
  ASSERT_TRUE(game.stepUntil([] { return kx::netManager->getRequestBuffer().empty(); }));
  EXPECT_LT(e2e::player("gold"), gold);
  EXPECT_EQ(hero->level, 2);
}

}  // namespace
