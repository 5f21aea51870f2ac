// The adventure road against the stand-in server: the level map, a level's details, a fight
// into the battle, the map again with the next level open, a sweep and a refused start.
#include <gtest/gtest.h>

#include "app/combat/UICombatLayer.h"
#include "app/datas/MyConfig.h"
#include "app/levelMap/LevelCell.h"
#include "app/levelMap/LevelDetails.h"
#include "app/levelMap/LevelMapLayer.h"
#include "app/levelMap/LevelMapScene.h"
#include "app/levelMap/LevelSweepRewards.h"
#include "e2e/levelMap/HubScreensE2E.h"
#include "engine/base/Label.h"
#include "engine/base/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/TestTouch.h"
#include "engine/ui/Text.h"

namespace {

using engine::Value;

kx::LevelMapScene* levelMap(e2e::GameDriver& game) { return dynamic_cast<kx::LevelMapScene*>(game.runningScene()); }

// Opens level n's details by a tap on its cell.
kx::LevelDetails* openLevel(e2e::GameDriver& game, int n) {
  auto* map = levelMap(game);
  if (!map || static_cast<int>(map->levelmap->cells.size()) < n) return nullptr;
  auto* cell = dynamic_cast<kx::LevelCell*>(map->levelmap->cells[n - 1].get());
  if (!cell || !game.tap("Button_guanka", cell)) return nullptr;
  game.stepFrames(12);  // the pop-in
  return map->levelDetails.get();
}

// Level 1 fought and won with its three stars, reported as the battle does; the game then
// holds no level list, so the map fetches it.
bool winLevelOneWithThreeStars(e2e::GameDriver& game) {
  auto fight = game.request(1003, Value{{"fightType", 2}, {"missionId", 1}});
  auto won = game.request(1011, Value{{"star1", 1}, {"star2", 1}, {"star3", 1}, {"point", 1}});
  kx::DataManager.userData.erase("missionsData");
  return fight && won && engine::getInt(*fight, "result") == 1 && engine::getInt(*won, "result") == 1;
}

std::string toastText(kx::LevelDetails& details) {
  if (!details.heiKuang) return "";
  for (const auto& c : details.heiKuang->getChildren()) {
    if (auto* label = dynamic_cast<engine::Label*>(c.get())) return label->getString();
  }
  return "";
}

TEST(LevelMapE2ETest, FirstLevelIntoTheBattleThenTheMapWithTheNextLevelOpen) {
  e2e::GameDriver game;
  ASSERT_TRUE(e2e::veteranOnTheHub(game, 5151, "探险者"));
  ASSERT_TRUE(e2e::enterLevelMap(game));
  auto* map = levelMap(game);
  ASSERT_TRUE(map);
  EXPECT_EQ(kx::Config.openLevel, 1);
  ASSERT_TRUE(map->levelmap->cells[0]);
  EXPECT_FALSE(map->levelmap->cells[1]);

  kx::LevelDetails* details = openLevel(game, 1);
  ASSERT_TRUE(details);
  EXPECT_EQ(details->clearedText->getString(), "未通关");
  const Value& row = kx::DataManager.datas["mission"][0];
  EXPECT_EQ(details->costText->getString(), std::to_string(engine::getInt(row, "strength")));
  EXPECT_EQ(details->fightsText->getString(),
            std::to_string(engine::getInt(row, "fightCount")) + "/" + std::to_string(engine::getInt(row, "fightCount")));
  EXPECT_EQ(details->itemCells.size(), 3u);  // one piece and two materials

  const long long stamina = e2e::player("strength");
  ASSERT_TRUE(game.tap("Button_kaishi", details));
  ASSERT_TRUE(game.waitForScene("CombatScene", 1500));
  EXPECT_FALSE(kx::Config.Mode);
  EXPECT_EQ(kx::Config.currentLevel, 1);
  EXPECT_EQ(kx::Config.currentName, "ajuqing1");
  EXPECT_EQ(e2e::player("strength"), stamina - engine::getInt(row, "strength"));
  EXPECT_EQ(engine::getInt(kx::DataManager.userData["missionsData"][0], "fightCount"),
            engine::getInt(row, "fightCount") - 1);

  // The level's end is reached (its last boss down): the battle reports the result and the
  // adventure settlement returns to the map, where level 2 is open.
  game.stepFrames(120);
  auto* battle = game.findKind<kx::UICombatLayer>();
  ASSERT_TRUE(battle);
  battle->levelWon();
  ASSERT_TRUE(game.waitFor("Button_fanhui", nullptr, 1500));
  game.stepFrames(200);
  ASSERT_TRUE(game.tap("Button_fanhui"));
  ASSERT_TRUE(game.waitForScene("LevelMapScene", 600));
  game.stepFrames(30);
  map = levelMap(game);
  ASSERT_TRUE(map && map->levelmap->built);
  EXPECT_EQ(kx::Config.openLevel, 2);
  ASSERT_TRUE(map->levelmap->cells[1]);
  details = openLevel(game, 1);
  ASSERT_TRUE(details);
  EXPECT_EQ(details->clearedText->getString(), "已通关");
}

TEST(LevelMapE2ETest, AfterMidnightTheDetailsShowTheServersNewCounts) {
  e2e::GameDriver game;
  ASSERT_TRUE(e2e::veteranOnTheHub(game, 5757, "夜行者"));
  // Two fights of level 1 today, as a battle starts them; the next start reads the list.
  for (int i = 0; i < 2; ++i) {
    auto fight = game.request(1003, Value{{"fightType", 2}, {"missionId", 1}});
    ASSERT_TRUE(fight && engine::getInt(*fight, "result") == 1);
  }
  ASSERT_TRUE(game.restart() && e2e::logInToTheHub(game));
  const long long allowed = engine::getInt(kx::DataManager.datas["mission"][0], "fightCount");
  const std::string fresh = std::to_string(allowed) + "/" + std::to_string(allowed);

  game.passTime(86400);
  ASSERT_TRUE(e2e::enterLevelMap(game));
  kx::LevelDetails* details = openLevel(game, 1);
  ASSERT_TRUE(details);
  ASSERT_TRUE(game.stepUntil([] { return kx::netManager->getRequestBuffer().empty(); }));
  EXPECT_EQ(details->fightsText->getString(), fresh);
  auto list = game.request(1002, Value{{"reqType", 1}});
  ASSERT_TRUE(list);
  EXPECT_EQ(engine::getInt(engine::getField(*list, "missions")[0], "fightCount"), allowed);
}

TEST(LevelMapE2ETest, WithoutALevelListHeldTheMapFetchesIt) {
  e2e::GameDriver game;
  ASSERT_TRUE(e2e::veteranOnTheHub(game, 5252, "测绘员"));
  ASSERT_TRUE(winLevelOneWithThreeStars(game));
  ASSERT_TRUE(e2e::enterLevelMap(game));
  auto* map = levelMap(game);
  ASSERT_TRUE(map && map->levelmap->built);
  EXPECT_EQ(kx::Config.openLevel, 2);
  ASSERT_TRUE(map->levelmap->cells[1]);
  kx::LevelDetails* details = openLevel(game, 1);
  ASSERT_TRUE(details);
  EXPECT_TRUE(details->stars[0][2]->isVisible());
}

TEST(LevelMapE2ETest, SweepOfAThreeStarLevelThenAStartRefusedForStamina) {
  e2e::GameDriver game;
  ASSERT_TRUE(e2e::veteranOnTheHub(game, 6161, "扫荡者"));
  ASSERT_TRUE(winLevelOneWithThreeStars(game));
  ASSERT_TRUE(e2e::enterLevelMap(game));

  kx::LevelDetails* details = openLevel(game, 1);
  ASSERT_TRUE(details);
  const long long gold = e2e::player("gold");
  const long long sweeps = engine::getInt(kx::DataManager.userData["missionsData"][0], "sweepCount");
  ASSERT_TRUE(game.tap("Button_saodang", details));
  ASSERT_TRUE(game.stepUntil([&] { return details->sweepRewards != nullptr; }));
  auto* rewards = dynamic_cast<kx::LevelSweepRewards*>(details->sweepRewards.get());
  ASSERT_TRUE(rewards);
  const long long won = engine::getInt(rewards->response, "gold");
  EXPECT_GT(won, 0);
  EXPECT_EQ(e2e::player("gold"), gold + won);
  EXPECT_EQ(rewards->goldText->getString(), std::to_string(won));
  EXPECT_EQ(engine::getInt(kx::DataManager.userData["missionsData"][0], "sweepCount"), sweeps - 1);
  EXPECT_FALSE(details->panelJiRong->isVisible());
  // The server recorded the sweep.
  auto list = game.request(1002, Value{{"reqType", 1}});
  ASSERT_TRUE(list.has_value());
  EXPECT_EQ(engine::getInt((*list)["missions"][0], "sweepCount"), sweeps - 1);
  game.stepFrames(12);
  ASSERT_TRUE(game.tap("Button_guanbi", rewards));
  game.stepFrames(12);
  EXPECT_TRUE(details->panelJiRong->isVisible());

  // Endless starts take the rest of the stamina; the level's start is then refused.
  while (engine::getInt(*game.request(1003, Value{{"fightType", 1}}), "result") == 1) {
  }
  const Value before = kx::DataManager.userData;
  ASSERT_TRUE(game.tap("Button_kaishi", details));
  ASSERT_TRUE(game.stepUntil([] { return kx::netManager->getRequestBuffer().empty(); }));
  EXPECT_EQ(toastText(*details), "体力不足！");
  EXPECT_EQ(game.runningSceneName(), "LevelMapScene");
  EXPECT_EQ(kx::DataManager.userData, before);
}

}  // namespace

namespace {

// Touches as the window's mouse sends them: queued, then handed out at the next frame.
void queueTouch(engine::TouchPhase phase, const engine::Vec2& at) {
  engine::Director::instance().touchDispatcher().handleTouch(phase, at);
}

}  // namespace

TEST(LevelMapE2ETest, FirstTapAfterADragOpensTheLevel) {
  e2e::GameDriver game;
  ASSERT_TRUE(e2e::veteranOnTheHub(game, 5152, "探险者"));
  ASSERT_TRUE(e2e::enterLevelMap(game));
  auto* map = levelMap(game);
  ASSERT_TRUE(map && map->levelmap->cells[0]);
  auto* cell = dynamic_cast<kx::LevelCell*>(map->levelmap->cells[0].get());
  ASSERT_TRUE(cell && cell->button);
  // A drag over empty sky, a frame per move, then the fling runs out.
  queueTouch(engine::TouchPhase::Began, engine::Vec2(700, 600));
  game.stepFrames(1);
  for (float x = 690; x >= 640; x -= 10) {
    queueTouch(engine::TouchPhase::Moved, engine::Vec2(x, 600));
    game.stepFrames(1);
  }
  queueTouch(engine::TouchPhase::Ended, engine::Vec2(640, 600));
  game.stepFrames(120);
  ASSERT_FALSE(map->levelDetails);
  const engine::Vec2 node = engine::worldCenterOf(*cell->button);
  queueTouch(engine::TouchPhase::Began, node);
  queueTouch(engine::TouchPhase::Ended, node);
  game.stepFrames(2);
  EXPECT_TRUE(map->levelDetails);
}
