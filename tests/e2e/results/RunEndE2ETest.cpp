// Runs played to their end screens against the stand-in server: the teaching battle through
// its settlement into account creation and the hub; an endless run that dies, lets the revive
// count run out and lands on the settlement whose report the server keeps; and a won adventure
// level 1 with its settlement and the way back to the level map.
#include <gtest/gtest.h>

#include <cmath>

#include "app/Prewar/Prewar.h"
#include "app/combat/UICombatLayer.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/objects/Role.h"
#include "app/login/NewUserCell.h"
#include "app/newbieGuide/NewGuildeLayer.h"
#include "app/results/Msettle.h"
#include "app/results/Revive.h"
#include "app/results/Settle.h"
#include "e2e/hub/HubRoad.h"
#include "e2e/support/GameDriver.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TestTouch.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Text.h"
#include "kxcore/ClassRegistry.h"
#include "kxcore/manager/NetManager.h"
#include "server/AccountStore.h"

namespace {

using engine::Value;

bool idle() { return kx::netManager->getRequestBuffer().empty(); }

bool logInToTheHub(e2e::GameDriver& game) {
  if (!game.waitFor("Button_1", nullptr, 400)) return false;
  game.stepFrames(90);
  if (!game.tap("Button_1") || !game.waitForScene(kx::Prewar::kName)) return false;
  game.stepFrames(30);
  return game.stepUntil(idle);
}

// A registered player whose first guide is over, on the hub.
bool veteranOnTheHub(e2e::GameDriver& game, long long channelUId) {
  if (!game.startServer() || !game.boot()) return false;
  if (game.registerAccount(channelUId, "老兵") != 1 || !game.writeIdentityFile(channelUId)) return false;
  if (!game.restart() || !logInToTheHub(game)) return false;
  if (!game.request(1029, Value{{"step", 29}})) return false;
  return game.restart() && logInToTheHub(game);
}

// The stand-in server's record of the account, read through a store of its own.
Value serverAccount(const e2e::GameDriver& game, long long channelUId) {
  standin::AccountStore store;
  if (!store.load((game.writableDir().parent_path() / "accounts.json").string())) return Value();
  const standin::AccountStore::Account* account = store.findByChannel(6173, channelUId);
  return account == nullptr ? Value() : account->record;
}

TEST(RunEndE2ETest, TeachingBattleEndsOnItsSettlementWhichOpensAccountCreationThenTheHub) {
  e2e::GameDriver game;
  ASSERT_TRUE(game.startServer());
  ASSERT_TRUE(game.boot());
  ASSERT_NE(game.waitFor("Button_1", nullptr, 400), nullptr);
  game.stepFrames(90);
  ASSERT_TRUE(game.tap("Button_1"));
  ASSERT_TRUE(game.waitForScene("CombatScene", 1200));

  bool settled = false;
  const bool ended = game.stepUntil(
      [&] {
        settled = settled || game.findKind<kx::Settle>() != nullptr;
        if (game.findKind<kx::NewUserCell>()) return true;
        if (engine::Node* area = game.findVisible(kx::NewGuildeLayer::kTouchAreaName)) {
          engine::tapAt(engine::worldCenterOf(*area));
        } else if (engine::Director::instance().frameCount() % 240 == 0) {
          const float y = (engine::Director::instance().frameCount() / 240) % 2 ? 200.0f : 440.0f;
          engine::dragTouch({150, 320}, {150, y}, 10);
        }
        return false;
      },
      60 * 300);
  ASSERT_TRUE(ended) << "still in " << game.runningSceneName();
  EXPECT_TRUE(settled);
  auto* settle = game.findKind<kx::Settle>();
  ASSERT_NE(settle, nullptr);
  EXPECT_TRUE(kx::Config.guide.guideData[4].isGuide);
  EXPECT_FALSE(settle->settleui->expPanel->isVisible());
  EXPECT_EQ(kx::netManager->getSeqId(), 0u);  // no account: no report
  // The medal count beside the medal score is this battle's: the score is 7 per medal.
  auto* medalScore = dynamic_cast<engine::Text*>(settle->settleui->getComponent("Text_xunzhang"));
  ASSERT_TRUE(medalScore && settle->settleui->medalsText);
  EXPECT_EQ(std::stoll(medalScore->getString()), 7 * std::stoll(settle->settleui->medalsText->getString()));

  auto* cell = game.findKind<kx::NewUserCell>();
  game.stepFrames(30);
  ASSERT_TRUE(game.tap("Button_2", cell));
  ASSERT_TRUE(game.tap("Button_1", cell));
  ASSERT_TRUE(game.waitForScene(kx::Prewar::kName, 1200));
}

TEST(RunEndE2ETest, EndlessDeathWaitsOutTheReviveCountAndTheSettlementReportsTheRun) {
  e2e::GameDriver game;
  ASSERT_TRUE(e2e::playerPastTheGuides(game, 5151, "老兵"));  // both guide chapters over
  ASSERT_TRUE(game.tap("Button_wujin"));  // the endless item panel
  ASSERT_TRUE(game.tap("buttonKaiShi"));
  ASSERT_TRUE(game.waitForScene("CombatScene", 1200));
  game.stepSeconds(8);
  auto* battle = game.findKind<kx::UICombatLayer>();
  ASSERT_NE(battle, nullptr);
  kx::Role* hero = battle->hero();
  ASSERT_NE(hero, nullptr);
  if (hero->hp > 0) hero->setHurtHp(hero->maxHp * 2);

  ASSERT_TRUE(game.stepUntil([&] { return game.findKind<kx::ReviveOffer>() != nullptr; }, 60 * 10));
  const unsigned long long sentBefore = kx::netManager->getSeqId();
  // The run is over: its score, highest combo, metres and medals are what the report reckons with.
  const long long score = battle->score, combo = battle->maxCombo, metres = battle->killmeter, medals = battle->count;
  // Nothing tapped: four seconds later the settlement replaces the battle.
  ASSERT_TRUE(game.stepUntil([&] { return game.findKind<kx::Settle>() != nullptr; }, 60 * 6));
  EXPECT_EQ(game.findKind<kx::ReviveOffer>(), nullptr);
  const long long distance = kx::DataManager.Distance;
  EXPECT_GT(distance, 0);
  ASSERT_TRUE(game.stepUntil([&] {
    auto* settle = game.findKind<kx::Settle>();
    return settle && settle->settleui->jichuLevel > 0 && idle();
  }));
  EXPECT_EQ(kx::netManager->getSeqId(), sentBefore + 1);  // the report only
  const Value account = serverAccount(game, 5151);
  EXPECT_EQ(engine::getInt(account, "bestLength"), distance);
  EXPECT_EQ(metres, distance);
  // No equipment screen was opened, so no score bonus: the base score is the best one.
  EXPECT_EQ(engine::getInt(account, "bestPoint"),
            static_cast<long long>(std::floor(score + 20.0 * combo + 3.4 * metres + 7.0 * medals)));

  ASSERT_TRUE(game.stepUntil([&] { return game.findVisible("Button_fanhui") != nullptr; }, 200));
  game.stepSeconds(0.5);
  ASSERT_TRUE(game.tap("Button_fanhui"));
  ASSERT_TRUE(game.waitForScene(kx::Prewar::kName, 120));
}

TEST(RunEndE2ETest, AdventureLevelOneWonEndsOnItsSettlementAndReturnsToTheLevelMap) {
  e2e::GameDriver game;
  ASSERT_TRUE(veteranOnTheHub(game, 6161));
  // The level details' start: the fight request and the battle set-up of level 1.
  const auto fight = game.request(1003, Value{{"fightType", 2}, {"missionId", 1}});
  ASSERT_TRUE(fight.has_value());
  ASSERT_EQ(engine::getInt(*fight, "result"), 1);
  kx::Config.Mode = false;
  kx::Config.currentLevel = 1;
  kx::Config.currentName = "ajuqing1";
  kx::Config.currentLevelConsumeStrength = 5;
  kx::Config.currentLevelfightCount = 4;
  kx::Config.start1 = 2000;
  kx::Config.start2 = 20;
  kx::Config.start3 = 20;
  const long long gold = engine::getInt(*kx::DataManager.baseData(), "gold");
  const long long level = engine::getInt(*kx::DataManager.baseData(), "level");
  auto scene = std::dynamic_pointer_cast<engine::Scene>(kx::classRegistry.create("CombatScene"));
  ASSERT_TRUE(scene);
  engine::Director::instance().replaceScene(scene);

  // The player flies the level through; the craft is kept whole. The run's figures are read
  // until the settlement takes over.
  long long score = 0, combo = 0, medals = 0;
  const bool won = game.stepUntil(
      [&] {
        if (game.findKind<kx::Msettle>()) return true;
        if (auto* battle = game.findKind<kx::UICombatLayer>()) {
          if (kx::Role* hero = battle->hero(); hero && hero->hp > 0) hero->hp = hero->maxHp;
          score = battle->score;
          combo = battle->maxCombo;
          medals = battle->count;
        }
        return false;
      },
      60 * 400);
  ASSERT_TRUE(won) << "still in " << game.runningSceneName();
  auto* settle = game.findKind<kx::Msettle>();
  ASSERT_TRUE(game.stepUntil([&] { return game.findVisible("Button_fanhui") != nullptr && idle(); }, 300));
  kx::MsettleUi& ui = *settle->settleui;
  // The report's point and gold; the level's own gold and experience come with the reply.
  const long long point = score + 20 * combo + 7 * medals;
  const long long medalGold = static_cast<long long>(std::floor(kx::DataManager.StartNum * 0.955));
  const long long replyGold = engine::getInt(ui.blackData, "gold");
  EXPECT_EQ(replyGold, 40 + 10 * 1 + medalGold);
  EXPECT_EQ(engine::getInt(ui.blackData, "exp"), 15 + 5 * 1 + point / 300);
  EXPECT_EQ(ui.goldLabel->getString(), std::to_string(replyGold + medalGold));
  EXPECT_EQ(ui.expLabel->getString(), std::to_string(engine::getInt(ui.blackData, "exp") + point / 300));
  EXPECT_EQ(ui.scoreLabel->getString(), std::to_string(point));
  const long long reached = engine::getInt(ui.blackData, "userLevel");
  long long levelGold = 0;
  if (reached > level) {
    for (const Value& row : *kx::DataManager.getDataForKey("user_level")) {
      if (engine::getInt(row, "id") == reached) levelGold = engine::getInt(row, "gold");
    }
  }
  EXPECT_EQ(engine::getInt(*kx::DataManager.baseData(), "gold"), gold + replyGold + medalGold + levelGold);
  EXPECT_GE(kx::Config.openLevel, 2);
  game.stepSeconds(0.5);
  ASSERT_TRUE(game.tap("Button_fanhui"));
  ASSERT_TRUE(game.waitForScene("LevelMapScene", 120));
}

}  // namespace
