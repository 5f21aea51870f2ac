// The teaching battle played through, as a new player would: follow every guide step, steer
// the craft, end in account creation without a word to the server, then register and reach
// the hub.
#include <gtest/gtest.h>

#include "app/Prewar/Prewar.h"
#include "app/login/LoginLayer.h"
#include "app/login/NewUserCell.h"
#include "app/newbieGuide/NewGuildeLayer.h"
#include "e2e/support/GameDriver.h"
#include "engine/base/Director.h"
#include "engine/ui/TestTouch.h"
#include "kxcore/manager/NetManager.h"

namespace {

TEST(TeachingBattleE2ETest, GuidedBattleEndsInAccountCreationAndTheNewAccountReachesTheHub) {
  e2e::GameDriver game;
  ASSERT_TRUE(game.startServer());
  ASSERT_TRUE(game.boot());
  ASSERT_NE(game.waitFor("Button_1", nullptr, 400), nullptr);
  game.stepFrames(90);  // the start button's pop-up
  ASSERT_TRUE(game.tap("Button_1"));
  ASSERT_TRUE(game.waitForScene("CombatScene", 1200));

  // Up to five minutes of battle: complete each guide step on its target, weave up and down.
  int steps = 0;
  const bool ended = game.stepUntil(
      [&] {
        if (game.findKind<kx::NewUserCell>()) return true;
        if (engine::Node* area = game.findVisible(kx::NewGuildeLayer::kTouchAreaName)) {
          engine::tapAt(engine::worldCenterOf(*area));
          ++steps;
        } else if (engine::Director::instance().frameCount() % 240 == 0) {
          const float y = (engine::Director::instance().frameCount() / 240) % 2 ? 200.0f : 440.0f;
          engine::dragTouch({150, 320}, {150, y}, 10);
        }
        return false;
      },
      60 * 300);
  ASSERT_TRUE(ended) << "still in " << game.runningSceneName() << " after " << steps << " guide taps";
  EXPECT_GE(steps, 1);
  // No account yet: nothing was reported for the teaching battle.
  EXPECT_EQ(kx::netManager->getSeqId(), 0u);

  auto* cell = game.findKind<kx::NewUserCell>();
  game.stepFrames(30);
  ASSERT_TRUE(game.tap("Button_2", cell));  // a name from the name library
  ASSERT_TRUE(game.tap("Button_1", cell));
  ASSERT_TRUE(game.waitForScene(kx::Prewar::kName, 1200));
  ASSERT_TRUE(game.identityFile().has_value());
  EXPECT_EQ(engine::getInt(*game.identityFile(), "channel"), 6173);
}

}  // namespace
