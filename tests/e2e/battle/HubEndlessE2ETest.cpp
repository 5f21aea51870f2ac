// A returning player whose first guide is over starts an endless run from the hub.
#include <gtest/gtest.h>

#include "app/Prewar/Prewar.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/login/LoginLayer.h"
#include "e2e/support/GameDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/TestTouch.h"
#include "kxcore/manager/NetManager.h"

namespace {

// Logs in with the stored identity and waits on the hub until every request is answered.
bool logInToTheHub(e2e::GameDriver& game) {
  if (!game.waitFor("Button_1", nullptr, 400)) return false;
  game.stepFrames(90);
  if (!game.tap("Button_1") || !game.waitForScene(kx::Prewar::kName)) return false;
  game.stepFrames(30);  // the hub's fade in: touches begin only after it
  return game.stepUntil([] { return kx::netManager->getRequestBuffer().empty(); });
}

TEST(HubEndlessE2ETest, GuideDoneHubStartsAnEndlessRunAndSpendsStamina) {
  e2e::GameDriver game;
  ASSERT_TRUE(game.startServer());
  ASSERT_TRUE(game.boot());
  ASSERT_EQ(game.registerAccount(4242, "老兵"), 1);
  ASSERT_TRUE(game.writeIdentityFile(4242));
  ASSERT_TRUE(game.restart());
  ASSERT_TRUE(logInToTheHub(game));
  EXPECT_FALSE(game.findVisible("buttonKaiShi"));  // the first guide still leads
  ASSERT_TRUE(game.request(1029, engine::Value{{"step", 29}}).has_value());  // guide one done

  ASSERT_TRUE(game.restart());
  ASSERT_TRUE(logInToTheHub(game));
  EXPECT_FALSE(kx::Config.isOpenGuide);
  const long long stamina = engine::getInt(*kx::DataManager.baseData(), "strength");

  ASSERT_TRUE(game.tap("buttonKaiShi"));
  ASSERT_TRUE(game.waitForScene("CombatScene", 1200));
  EXPECT_TRUE(kx::Config.Mode);
  EXPECT_EQ(engine::getInt(*kx::DataManager.baseData(), "strength"), stamina - 1);
}

}  // namespace
