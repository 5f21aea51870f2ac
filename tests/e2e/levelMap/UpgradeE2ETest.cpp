// The hero and pet upgrades against the stand-in server: the server records them, and the
// next start of the game shows them.
#include <gtest/gtest.h>

#include "app/Prewar/training/CWTraining.h"
#include "app/Prewar/training/RoleTraining.h"
#include "app/datas/MyConfig.h"
#include "e2e/levelMap/HubScreensE2E.h"
#include "engine/ui/Button.h"
#include "kxcore/ClassRegistry.h"

namespace {

using engine::Value;

// Reads just the first entry of the list, because the loop returns on its first pass. The result
// is -1 when no player record is held or the list is empty.
long long unitLevel(const char* list, const char* key) {
  const Value* user = kx::DataManager.baseData();
  if (!user) return -1;
  for (const Value& entry : engine::getField(*user, list)) return engine::getInt(entry, key);
  return -1;
}

// Opens the screen by name on the hub, as the hub's menu does, and taps its upgrade.
template <class Screen>
Screen* upgradeOnTheHub(e2e::GameDriver& game, const char* className) {
  // The cast gives null when the created object is not a Screen. Each later step that fails also
  // ends in nullptr, so one check by the caller covers them all.
  auto screen = std::dynamic_pointer_cast<Screen>(kx::classRegistry.create(className));
  if (!screen) return nullptr;
  game.runningScene()->addChild(screen, 20);
  screen->move();
  game.stepFrames(20);
  if (!game.tap("Button_shengji", screen.get())) return nullptr;
  // The reply must be in before the caller compares gold and levels.
  if (!game.stepUntil([] { return kx::netManager->getRequestBuffer().empty(); })) return nullptr;
  return screen.get();
}

TEST(UpgradeE2ETest, HeroAndPetUpgradesAreRecordedAndSurviveARestart) {
  e2e::GameDriver game;
  ASSERT_TRUE(e2e::veteranOnTheHub(game, 7171, "机师"));
  const Value& actor = kx::DataManager.datas["actor"][0];
  const Value& pet = kx::DataManager.datas["pet"][0];
  const long long gold = e2e::player("gold");
  const long long heroLevel = unitLevel("actorinfo", "actorLevel");
  const long long petLevel = unitLevel("petinfo", "petLevel");
  // Both costs use the levels read before either upgrade: with gold_base 100, gold_param 50 and
  // level 1 the cost is 150. Table row 0 is paired with the first entry of the player's list, so
  // the two must describe the same unit.
  const long long heroCost = engine::getInt(actor, "gold_base") + heroLevel * engine::getInt(actor, "gold_param");
  const long long petCost = engine::getInt(pet, "gold_base") + petLevel * engine::getInt(pet, "gold_param");
  ASSERT_GE(gold, heroCost + petCost);

  auto* hero = upgradeOnTheHub<kx::RoleTraining>(game, "RoleTraining");
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->level, heroLevel + 1);
  EXPECT_EQ(e2e::player("gold"), gold - heroCost);
  auto* cw = upgradeOnTheHub<kx::CWTraining>(game, "CWTraining");
  ASSERT_TRUE(cw);
  EXPECT_EQ(cw->level, petLevel + 1);
  EXPECT_EQ(e2e::player("gold"), gold - heroCost - petCost);

  // From here the numbers have to come through a new login, not from what the two screens left
  // behind.
  ASSERT_TRUE(game.restart());
  ASSERT_TRUE(e2e::logInToTheHub(game));
  EXPECT_EQ(e2e::player("gold"), gold - heroCost - petCost);
  EXPECT_EQ(unitLevel("actorinfo", "actorLevel"), heroLevel + 1);
  EXPECT_EQ(unitLevel("petinfo", "petLevel"), petLevel + 1);
}

}  // namespace
