// What a battle left behind for the screens after it: leaving an endless run by its pause menu
// keeps the animation data the hub goes on using, the hero screen's laser demo cleans up after
// itself, and an adventure win back to the level map keeps the equipment icons whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/Prewar/Prewar.h"
#include "app/Prewar/training/RoleTraining.h"
#include "app/combat/UICombatLayer.h"
#include "app/equipment/xkq_zhuangbei.h"
#include "app/levelMap/LevelCell.h"
#include "app/levelMap/LevelDetails.h"
#include "app/levelMap/LevelMapLayer.h"
#include "app/levelMap/LevelMapScene.h"
#include "app/loading/LoadingNode.h"
#include "e2e/hub/HubRoad.h"
#include "e2e/levelMap/HubScreensE2E.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Director.h"
#include "engine/base/Sprite.h"
#include "engine/base/SpriteFrameCache.h"
#include "kxcore/ClassRegistry.h"

namespace {

// Serves as the stepUntil predicate in both tests, which go on after a battle only when the hub or
// level map that follows has no request waiting.
bool idle() { return kx::netManager->getRequestBuffer().empty(); }

// Walks the tree depth first and counts the root itself as well as its descendants: a matching
// root with two matching leaves gives 1 + 1 + 1 = 3. A null root gives 0. Visibility is not looked
// at, so hidden nodes count too.
int countNodes(engine::Node* root, const std::function<bool(engine::Node&)>& pred) {
  if (!root) return 0;
  int n = pred(*root) ? 1 : 0;
  for (const auto& child : root->getChildren()) n += countNodes(child.get(), pred);
  return n;
}

int armatures(engine::Node* root) {
  return countNodes(root, [](engine::Node& n) { return dynamic_cast<engine::Armature*>(&n) != nullptr; });
}

// Counts a subset of what armatures() counts: the cast has to succeed before hasData() is asked,
// so other nodes never match. Zero means that no armature in the tree lacks its data.
int armaturesWithoutData(engine::Node* root) {
  return countNodes(root, [](engine::Node& n) {
    auto* armature = dynamic_cast<engine::Armature*>(&n);
    return armature && !armature->hasData();
  });
}

TEST(AfterBattleE2ETest, LeavingARunByThePauseMenuKeepsTheHubsAnimationsAndTheLaserDemoCleansUp) {
  e2e::GameDriver game;
  ASSERT_TRUE(e2e::playerPastTheGuides(game, 7201, "返航者"));
  ASSERT_TRUE(game.tap("Button_wujin"));
  ASSERT_TRUE(game.tap("buttonKaiShi"));
  ASSERT_TRUE(game.waitForScene("CombatScene", 1200));
  game.stepSeconds(4);
  ASSERT_TRUE(game.tap("Button3"));  // pause
  ASSERT_TRUE(game.tap("Button_leave"));
  ASSERT_TRUE(game.waitForScene(kx::Prewar::kName, 120));
  game.stepSeconds(1);
  ASSERT_TRUE(game.stepUntil(idle));

  auto& armatureData = engine::ArmatureDataManager::getInstance();
  for (const std::string& stem : kx::LoadingNode::hubList()) {
    // The stem is streamed into the message because the loop would otherwise not tell which file
    // was gone.
    EXPECT_TRUE(armatureData.isFileLoaded("res/ziyuan/" + stem + ".ExportJson")) << stem;
  }

  ASSERT_TRUE(game.tap("Button_juese"));
  auto* hero = game.findKind<kx::RoleTraining>();
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(game.waitFor("Button_jineng", hero, 120), nullptr);
  game.stepSeconds(0.5);
  // The baseline includes the armatures the hero screen shows by itself, so the checks below
  // measure only what a demo adds. It has to be read before the first tap on the button.
  const int before = armatures(hero);
  EXPECT_EQ(armaturesWithoutData(hero), 0);  // the muzzle flash has its data

  // Both rounds compare with the same baseline, so anything the first demo left behind would also
  // upset the count in the second.
  for (int demo = 1; demo <= 2; ++demo) {
    SCOPED_TRACE("demo " + std::to_string(demo));
    ASSERT_TRUE(game.tap("Button_jineng", hero));
    game.stepSeconds(0.5);
    EXPECT_EQ(armatures(hero), before + 18);  // three cannons of six armatures
    EXPECT_EQ(armaturesWithoutData(hero), 0);
    // The demo counts as over when its button can be found again; two more seconds then pass
    // before the count must be back at the baseline.
    ASSERT_NE(game.waitFor("Button_jineng", hero, 600), nullptr);
    game.stepSeconds(2);
    EXPECT_EQ(armatures(hero), before);
  }
}

TEST(AfterBattleE2ETest, BackOnTheLevelMapAfterAWinTheEquipmentScreenShowsEveryIcon) {
  e2e::GameDriver game;
  ASSERT_TRUE(e2e::veteranOnTheHub(game, 7202, "凯旋者"));
  ASSERT_TRUE(e2e::enterLevelMap(game));
  auto* map = dynamic_cast<kx::LevelMapScene*>(game.runningScene());
  ASSERT_TRUE(map);
  auto* cell = dynamic_cast<kx::LevelCell*>(map->levelmap->cells[0].get());
  ASSERT_TRUE(cell && game.tap("Button_guanka", cell));
  game.stepFrames(12);
  ASSERT_TRUE(map->levelDetails);
  ASSERT_TRUE(game.tap("Button_kaishi", map->levelDetails.get()));
  ASSERT_TRUE(game.waitForScene("CombatScene", 1500));
  game.stepFrames(120);
  auto* battle = game.findKind<kx::UICombatLayer>();
  ASSERT_TRUE(battle);
  // Calling the win directly brings up the settlement without playing the level to its end.
  battle->levelWon();  // the settlement shows level 1's piece among its drops
  ASSERT_TRUE(game.waitFor("Button_fanhui", nullptr, 1500));
  game.stepFrames(200);
  ASSERT_TRUE(game.tap("Button_fanhui"));
  ASSERT_TRUE(game.waitForScene("LevelMapScene", 600));
  game.stepFrames(60);
  ASSERT_TRUE(game.stepUntil(idle));

  // The starter armour "轻型机甲" among the rest of the pieces.
  auto screen = kx::classRegistry.create("xkq_zhuangbei");
  ASSERT_TRUE(screen);
  game.runningScene()->addChild(screen, 5);
  game.stepFrames(30);
  const int missing = countNodes(screen.get(), [](engine::Node& n) {
    auto* sprite = dynamic_cast<engine::Sprite*>(&n);
    return sprite && sprite->isMissingImage();
  });
  EXPECT_EQ(missing, 0);
  // A missing count of zero would also come from a screen that built no sprites at all, so this
  // frame is looked up in the cache separately.
  EXPECT_TRUE(engine::SpriteFrameCache::instance().hasSpriteFrame("zhuangbei_2_1_1.png"));
}

}  // namespace
