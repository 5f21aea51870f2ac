// The roads through the battle's pause menu and defeat screen, as a returning player whose
// first guide is over takes them.
#include <gtest/gtest.h>

#include "app/Prewar/Prewar.h"
#include "app/combat/UICombatLayer.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/strengthManager.h"
#include "app/datas/objects/Role.h"
#include "app/results/LoserLayer.h"
#include "app/results/Pause.h"
#include "e2e/support/GameDriver.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "kxcore/ClassRegistry.h"
#include "kxcore/manager/NetManager.h"

namespace {

// False as soon as one step fails. It returns only when the request buffer has drained, so
// sequence numbers and player data read afterwards are not disturbed by late login traffic.
bool logInToTheHub(e2e::GameDriver& game) {
  if (!game.waitFor("Button_1", nullptr, 400)) return false;
  game.stepFrames(90);
  if (!game.tap("Button_1") || !game.waitForScene(kx::Prewar::kName)) return false;
  game.stepFrames(30);
  return game.stepUntil([] { return kx::netManager->getRequestBuffer().empty(); });
}

// Registers, logs in, finishes guide one and logs in again: the hub with every button.
bool returningPlayerOnTheHub(e2e::GameDriver& game, long long channelUId, const std::string& name) {
  // The order matters: the server must run before the game boots against it, and the account must
  // exist before its identity is written for the next login.
  if (!game.startServer() || !game.boot()) return false;
  if (game.registerAccount(channelUId, name) != 1 || !game.writeIdentityFile(channelUId)) return false;
  if (!game.restart() || !logInToTheHub(game)) return false;
  if (!game.request(1029, engine::Value{{"step", 29}}).has_value()) return false;  // guide one done
  // The guide flag is checked after the second login, so a guide that is still open fails here and
  // not later as a missing button.
  return game.restart() && logInToTheHub(game) && !kx::Config.isOpenGuide;
}

// Read from the game's own copy of the player record, not from the server.
long long stamina() { return engine::getInt(*kx::DataManager.baseData(), "strength"); }

// Level 1 is the first mission entry; -1 stands for a list that is absent or empty.
long long fightsLeft() {
  const engine::Value& missions = kx::DataManager.userData["missionsData"];
  return missions.is_array() && !missions.empty() ? engine::getInt(missions[0], "fightCount") : -1;
}

// Starts level 1 as the level details popup does once the server agreed to the fight.
void startLevelOne(e2e::GameDriver& game) {
  // A failed assertion in this void helper leaves only the helper. The calling test goes on and
  // then fails at its wait for the battle scene.
  ASSERT_EQ(engine::getInt(*game.request(1003, {{"fightType", 2}, {"missionId", 1}}), "result"), 1);
  const engine::Value& row = (*kx::DataManager.getDataForKey("mission"))[0];
  // These settings are filled in before the scene is created, so the battle can read them from its
  // construction on.
  kx::Config.Mode = false;
  kx::Config.currentLevel = 1;
  kx::Config.currentName = engine::getString(row, "layout");
  kx::Config.currentLevelConsumeStrength = static_cast<int>(engine::getInt(row, "strength"));
  kx::Config.start1 = static_cast<double>(engine::getInt(row, "count1"));
  kx::Config.start2 = static_cast<double>(engine::getInt(row, "count2"));
  kx::Config.start3 = static_cast<double>(engine::getInt(row, "count3"));
  kx::strengthManager.subCurPower(kx::Config.currentLevelConsumeStrength);
  // A reference into the shared user data, so the decrement is what fightsLeft() reads later. With
  // 5 fights left the record becomes 4, and Config is given the same 4.
  engine::Value& record = kx::DataManager.userData["missionsData"][0];
  record["fightCount"] = engine::getInt(record, "fightCount") - 1;
  kx::Config.currentLevelfightCount = static_cast<int>(engine::getInt(record, "fightCount"));
  // The cast gives null if the registry yields nothing or something that is not a scene; the
  // assertion keeps that from reaching the director.
  auto scene = std::dynamic_pointer_cast<engine::Scene>(kx::classRegistry.create("CombatScene"));
  ASSERT_TRUE(scene);
  engine::Director::instance().replaceScene(scene);
}

TEST(DefeatRetryE2ETest, DeathInLevelOneEndsOnTheDefeatScreenWhoseRetryStartsTheLevelAgain) {
  e2e::GameDriver game;
  ASSERT_TRUE(returningPlayerOnTheHub(game, 5151, "飞行员"));

  startLevelOne(game);
  ASSERT_TRUE(game.waitForScene("CombatScene", 60));
  // Valid only while this battle's scene lives; the retry builds another one, so the pointer is
  // not used after the defeat screen.
  auto* battle = game.findKind<kx::UICombatLayer>();
  ASSERT_NE(battle, nullptr);
  game.stepSeconds(4);  // the entrance; the map runs
  ASSERT_TRUE(battle->isUpdateScheduled());

  // The hero is shot down; nobody buys the revive.
  battle->hero()->setRoleActionState(kx::RoleActionState::Dead);
  // The limit of 600 frames has to cover both the death and the revive offer running out
  // unanswered.
  ASSERT_TRUE(game.waitForScene(kx::LoserLayer::kSceneName, 60 * 10));
  ASSERT_TRUE(game.stepUntil([&] { return game.findVisible("Button_retry") != nullptr; }, 120));
  game.stepFrames(10);

  // Taken on the defeat screen, when the first start has already been paid for, so the checks
  // below measure the retry alone. With 4 fights left here, exactly 3 must remain.
  const long long before = stamina();
  const long long fights = fightsLeft();
  const int cost = kx::Config.currentLevelConsumeStrength;
  ASSERT_TRUE(game.tap("Button_retry"));
  // The retry button only brings up a confirmation; the level starts again after that is tapped
  // too.
  ASSERT_NE(game.waitFor("QueDingBtn", nullptr, 60), nullptr);
  ASSERT_TRUE(game.tap("QueDingBtn"));
  // The defeat screen is the running scene until now, so finding the battle scene proves that a
  // new one was started.
  ASSERT_TRUE(game.waitForScene("CombatScene", 600));
  EXPECT_EQ(stamina(), before - cost);
  EXPECT_EQ(fightsLeft(), fights - 1);
  EXPECT_EQ(kx::Config.currentLevelfightCount, fights - 1);
  EXPECT_FALSE(kx::Config.Mode);
  EXPECT_EQ(kx::Config.currentLevel, 1);
}

TEST(PauseE2ETest, EndlessRunPausedContinuedAndLeftForTheHub) {
  e2e::GameDriver game;
  ASSERT_TRUE(returningPlayerOnTheHub(game, 6262, "僚机"));
  ASSERT_TRUE(game.tap("buttonKaiShi"));
  ASSERT_TRUE(game.waitForScene("CombatScene", 1200));
  game.stepSeconds(4);
  auto& director = engine::Director::instance();

  ASSERT_TRUE(game.tap("Button3"));  // the HUD's pause button
  ASSERT_TRUE(director.isPaused());
  ASSERT_NE(game.findKind<kx::Pause>(), nullptr);
  auto* battle = game.findKind<kx::UICombatLayer>();
  ASSERT_NE(battle, nullptr);
  // Both comparisons use this one reading: equal after a second under the menu, greater after a
  // second of play.
  const double scrolled = battle->currentPosX;
  game.stepSeconds(1);
  EXPECT_EQ(battle->currentPosX, scrolled);  // nothing moves under the menu
  ASSERT_TRUE(game.tap("Button_continue"));
  EXPECT_FALSE(director.isPaused());
  game.stepSeconds(1);
  EXPECT_GT(battle->currentPosX, scrolled);

  // Counted before the pause, so the equality after leaving covers the menu, the exit and the
  // change of scene.
  const unsigned long long sent = kx::netManager->getSeqId();
  ASSERT_TRUE(game.tap("Button3"));
  ASSERT_TRUE(director.isPaused());
  ASSERT_TRUE(game.tap("Button_leave"));
  ASSERT_TRUE(game.waitForScene(kx::Prewar::kName, 120));
  EXPECT_EQ(kx::netManager->getSeqId(), sent);  // left without a result report
  EXPECT_FALSE(director.isPaused());
}

}  // namespace
