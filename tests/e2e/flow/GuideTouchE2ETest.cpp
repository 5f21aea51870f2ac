// A new player who taps each guide ring as soon as it shows: the touch that ends a step reaches
// its target, no touch lock outlives the screen that took it, and one guide overlay shows at a
// time.
#include <gtest/gtest.h>

#include <string>

#include "app/datas/MyConfig.h"
#include "app/levelMap/LevelCell.h"
#include "app/levelMap/LevelDetails.h"
#include "app/levelMap/LevelMapLayer.h"
#include "app/levelMap/LevelMapScene.h"
#include "app/loading/LodingLayer.h"
#include "app/newbieGuide/GVutil.h"
#include "app/newbieGuide/NewGuildeLayer.h"
#include "app/Prewar/Prewar.h"
#include "app/Prewar/training/RoleTraining.h"
#include "engine/ui/Button.h"
#include "e2e/levelMap/HubScreensE2E.h"
#include "e2e/support/GameDriver.h"
#include "engine/base/Director.h"
#include "kxcore/manager/NetManager.h"

namespace {

using engine::Value;

bool requestsOut() { return !kx::netManager->getRequestBuffer().empty(); }

bool sent(int msgId) {
  for (const auto& [seq, pending] : kx::netManager->getRequestBuffer())
    if (pending.msgId == msgId) return true;
  return false;
}

int overlayCount(e2e::GameDriver& game) {
  int count = 0;
  for (const auto& child : game.runningScene()->getChildren())
    if (child->getName() == kx::NewGuildeLayer::kOverlayName) ++count;
  return count;
}

// Waits for a guide ring that can be touched (no scene fade running).
bool waitForRing(e2e::GameDriver& game) {
  return game.stepUntil(
      [&] { return game.findVisible(kx::NewGuildeLayer::kTouchAreaName) && !engine::Director::instance().fadeState().active; },
      600);
}

// Taps a guide ring once no request is out, so that nothing covers its target.
bool tapRing(e2e::GameDriver& game) {
  return waitForRing(game) && game.stepUntil([] { return !requestsOut(); }) &&
         game.tap(kx::NewGuildeLayer::kTouchAreaName);
}

// A player just registered (the server holds no guide step), logged in and entering the hub.
bool newPlayerEntersTheHub(e2e::GameDriver& game, long long uid, const std::string& name) {
  if (!game.startServer() || !game.boot()) return false;
  if (game.registerAccount(uid, name) != 1 || !game.writeIdentityFile(uid) || !game.restart()) return false;
  if (!game.waitFor("Button_1", nullptr, 400)) return false;
  game.stepFrames(90);
  return game.tap("Button_1") && game.waitForScene(kx::Prewar::kName);
}

TEST(GuideTouchE2ETest, TheUpgradeStepEndsOnlyWhenTheUpgradeButtonGotTheTouch) {
  e2e::GameDriver game;
  ASSERT_TRUE(newPlayerEntersTheHub(game, 7101, "急性子"));
  ASSERT_TRUE(kx::Config.isOpenGuide);
  ASSERT_TRUE(tapRing(game));  // step 5, the hub's panel
  ASSERT_TRUE(tapRing(game));  // step 6, the hero button
  // Step 7, the upgrade button, comes while the hub's entry requests are out: the player taps
  // the ring with the busy overlay of the finished-tasks request still up.
  ASSERT_TRUE(waitForRing(game));
  auto* hero = game.findKind<kx::RoleTraining>();
  ASSERT_NE(hero, nullptr);
  if (!sent(1031)) kx::netManager->postMsg(1031, Value(), [](const Value&, int) {});
  ASSERT_TRUE(kx::LodingLayer::covers(hero->upgradeBtn));
  ASSERT_TRUE(game.tap(kx::NewGuildeLayer::kTouchAreaName));
  EXPECT_FALSE(sent(1004));
  EXPECT_NE(game.findVisible(kx::NewGuildeLayer::kOverlayName), nullptr);  // the step waits

  ASSERT_TRUE(game.stepUntil([] { return !requestsOut(); }));
  ASSERT_TRUE(tapRing(game));
  EXPECT_TRUE(sent(1004));
  ASSERT_TRUE(game.stepUntil([] { return !requestsOut(); }));
  const auto record = game.request(1001, Value());
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(engine::getInt(*record, "guideStep"), 7);
  EXPECT_LT(engine::getInt(*record, "gold"), 3000);  // the upgrade was paid
  EXPECT_EQ(engine::getInt(*record, "gold"), e2e::player("gold"));
}

TEST(GuideTouchE2ETest, ClosingTheLevelDetailsAsTheirStepComesLeavesNoTouchLock) {
  e2e::GameDriver game;
  ASSERT_TRUE(e2e::veteranOnTheHub(game, 7102, "手快者"));
  ASSERT_TRUE(e2e::enterLevelMap(game));
  auto* map = dynamic_cast<kx::LevelMapScene*>(game.runningScene());
  ASSERT_TRUE(map);
  // Guide one at the level details' step: the popup shows step 25 on its start button 0.8 s
  // after it opens. The player closes it just before, so that the popup goes about when the
  // step's wait begins.
  kx::Config.isOpenGuide = true;
  for (auto& [step, row] : kx::Config.guide.guideData) row.isGuide = step != kx::LevelMapScene::kDetailsGuideStep;
  auto* cell = dynamic_cast<kx::LevelCell*>(map->levelmap->cells[0].get());
  ASSERT_TRUE(cell);
  int lastClose = 0;
  for (int closeAt = 38; closeAt <= 50; ++closeAt) {
    SCOPED_TRACE("closed " + std::to_string(closeAt) + " frames after opening");
    kx::Config.guide.guideData[kx::LevelMapScene::kDetailsGuideStep].isGuide = false;
    ASSERT_TRUE(game.tap("Button_guanka", cell));
    ASSERT_TRUE(map->levelDetails && map->levelDetails->getParent());
    game.stepFrames(closeAt);
    // From here on the step's wait holds every touch: the close would not reach the popup.
    if (kx::GVutil::touchLockCount() > 0 || game.findVisible(kx::NewGuildeLayer::kOverlayName)) break;
    ASSERT_TRUE(game.tap("Button_guanbi", map->levelDetails.get()));
    lastClose = closeAt;
    game.stepFrames(60);
    EXPECT_EQ(kx::GVutil::touchLockCount(), 0);
    EXPECT_TRUE(engine::Director::instance().touchDispatcher().isEnabled());
    EXPECT_EQ(game.findVisible(kx::NewGuildeLayer::kOverlayName), nullptr);
    ASSERT_EQ(game.runningScene(), map);
    ASSERT_FALSE(map->levelDetails && map->levelDetails->getParent());
  }
  EXPECT_GE(lastClose, 43);  // the popup went as the step's wait began
}

// Levels 1 to 4 won as the battles report them: the endless mode opens.
bool winTheFirstFourLevels(e2e::GameDriver& game) {
  for (int level = 1; level <= 4; ++level) {
    auto fight = game.request(1003, Value{{"fightType", 2}, {"missionId", level}});
    if (fight && engine::getInt(*fight, "result") == 3) {  // too little stamina: diamonds buy some
      game.request(1028, Value{{"exchangeId", 4}});
      fight = game.request(1003, Value{{"fightType", 2}, {"missionId", level}});
    }
    auto won = game.request(1011, Value{{"star1", 1}, {"star2", 1}, {"star3", 1}, {"point", 1}, {"gold", 0}});
    if (!fight || !won || engine::getInt(*fight, "result") != 1 || engine::getInt(*won, "result") != 1) return false;
  }
  return true;
}

TEST(GuideTouchE2ETest, TheEndlessButtonTappedBeforeItsStepShowsLeavesOneStepOnScreen) {
  e2e::GameDriver game;
  ASSERT_TRUE(e2e::veteranOnTheHub(game, 7103, "抢先者"));
  ASSERT_TRUE(game.request(1005, Value()).has_value());  // the day's sign-in is claimed
  ASSERT_TRUE(winTheFirstFourLevels(game));
  ASSERT_TRUE(game.restart());
  ASSERT_TRUE(game.waitFor("Button_1", nullptr, 400));
  game.stepFrames(90);
  ASSERT_TRUE(game.tap("Button_1"));
  ASSERT_TRUE(game.waitForScene(kx::Prewar::kName));
  ASSERT_TRUE(kx::Config.isOpenGuideTwo);
  ASSERT_EQ(kx::Config.openLevel, 5);
  // Step 31 (the endless button) is due 0.5 s after the hub came; the player is quicker.
  ASSERT_TRUE(game.stepUntil([] { return !engine::Director::instance().fadeState().active; }));
  ASSERT_EQ(game.findVisible(kx::NewGuildeLayer::kOverlayName), nullptr);
  ASSERT_TRUE(game.stepUntil([] { return !requestsOut(); }));
  ASSERT_TRUE(game.tap("Button_wujin"));
  game.stepSeconds(1.5);
  EXPECT_EQ(overlayCount(game), 1);

  // The ring on the buy button takes the tap, and the purchase goes out.
  ASSERT_TRUE(tapRing(game));
  EXPECT_TRUE(sent(1007));
  ASSERT_TRUE(game.stepUntil([] { return !requestsOut(); }));
  game.stepSeconds(0.5);
  EXPECT_LE(overlayCount(game), 1);
}

}  // namespace
