// An endless run paused, continued, paused again and left for the hub from the pause menu.
#include <gtest/gtest.h>

#include "app/Prewar/Prewar.h"
#include "app/combat/UICombatLayer.h"
#include "app/datas/MyConfig.h"
#include "app/results/Pause.h"
#include "e2e/support/GameDriver.h"
#include "engine/base/Director.h"
#include "kxcore/manager/NetManager.h"

namespace {

// Stops at the first step that fails. The closing wait for an empty request buffer settles the
// login's own requests before a test sends or counts any of its own.
bool logInToTheHub(e2e::GameDriver& game) {
  if (!game.waitFor("Button_1", nullptr, 400)) return false;
  game.stepFrames(90);
  if (!game.tap("Button_1") || !game.waitForScene(kx::Prewar::kName)) return false;
  game.stepFrames(30);
  return game.stepUntil([] { return kx::netManager->getRequestBuffer().empty(); });
}

TEST(PauseE2ETest, EndlessRunPausedContinuedAndLeftForTheHub) {
  e2e::GameDriver game;
  ASSERT_TRUE(game.startServer());
  ASSERT_TRUE(game.boot());
  ASSERT_EQ(game.registerAccount(6262, "僚机"), 1);
  ASSERT_TRUE(game.writeIdentityFile(6262));
  ASSERT_TRUE(game.restart());
  ASSERT_TRUE(logInToTheHub(game));
  // The guide step is sent from a logged-in session; the restart and second login after it open
  // the hub with that step already recorded.
  ASSERT_TRUE(game.request(1029, engine::Value{{"step", 29}}).has_value());
  ASSERT_TRUE(game.restart());
  ASSERT_TRUE(logInToTheHub(game));
  ASSERT_TRUE(game.tap("buttonKaiShi"));
  ASSERT_TRUE(game.waitForScene("CombatScene", 1200));
  game.stepSeconds(4);
  auto& director = engine::Director::instance();

  ASSERT_TRUE(game.tap("Button3"));  // the HUD's pause button
  ASSERT_TRUE(director.isPaused());
  ASSERT_NE(game.findKind<kx::Pause>(), nullptr);
  auto* battle = game.findKind<kx::UICombatLayer>();
  ASSERT_NE(battle, nullptr);
  // Taken once the pause holds, so exact equality of doubles is the right check: any scrolling in
  // the next second would make it differ. It is also the floor for the run after the menu closes.
  const double scrolled = battle->currentPosX;
  game.stepSeconds(1);
  EXPECT_EQ(battle->currentPosX, scrolled);  // nothing moves under the menu
  ASSERT_TRUE(game.tap("Button_continue"));
  EXPECT_FALSE(director.isPaused());
  game.stepSeconds(1);
  EXPECT_GT(battle->currentPosX, scrolled);

  // Read before the menu opens again, so a request sent by pausing, by leaving or on the way to
  // the hub would raise the number and fail the equality below.
  const unsigned long long sent = kx::netManager->getSeqId();
  ASSERT_TRUE(game.tap("Button3"));
  ASSERT_TRUE(director.isPaused());
  ASSERT_TRUE(game.tap("Button_leave"));
  ASSERT_TRUE(game.waitForScene(kx::Prewar::kName, 120));
  EXPECT_EQ(kx::netManager->getSeqId(), sent);  // left without a result report
  EXPECT_FALSE(director.isPaused());
}

}  // namespace
