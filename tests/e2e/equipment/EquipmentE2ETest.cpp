// A player whose first guide is over wins a piece in a level, carries it on the equipment
// screen, decomposes the starter pieces and a stack, upgrades the won piece, exchanges diamonds
// for gold, and after a restart finds the server's record and the screens agree.
#include <gtest/gtest.h>

#include "app/Prewar/Prewar.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/EquipmentManager.h"
#include "app/equipment/MaterialEquip.h"
#include "app/equipment/ShopScreens.h"
#include "app/equipment/xkq_fenjie.h"
#include "app/equipment/xkq_zhuangbei.h"
#include "app/equipment/xkq_zhuangbeiCell.h"
#include "app/equipment/xkq_zhuangbeiUp.h"
#include "app/newbieGuide/NewGuildeLayer.h"
#include "e2e/support/GameDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/NodeSearch.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TestTouch.h"
#include "engine/ui/Text.h"
#include "kxcore/ClassRegistry.h"
#include "kxcore/manager/NetManager.h"

namespace {

using engine::Value;

constexpr long long kChannelUId = 5151;

bool idle() { return kx::netManager->getRequestBuffer().empty(); }

// Logs in with the stored identity and waits on the hub until every request is answered.
bool logInToTheHub(e2e::GameDriver& game) {
  if (!game.waitFor("Button_1", nullptr, 400)) return false;
  game.stepFrames(90);
  if (!game.tap("Button_1") || !game.waitForScene(kx::Prewar::kName)) return false;
  game.stepFrames(30);  // the hub's fade in: touches begin only after it
  return game.stepUntil(idle);
}

Value& player() { return *kx::DataManager.baseData(); }

// Starts the server and the game, registers an account whose guide the server holds at
// `guideStep` and logs it in on the hub.
bool newAccountOnTheHub(e2e::GameDriver& game, long long channelUId, const std::string& name, int guideStep) {
  if (!game.startServer() || !game.boot()) return false;
  if (game.registerAccount(channelUId, name) != 1 || !game.writeIdentityFile(channelUId)) return false;
  if (!game.restart() || !logInToTheHub(game)) return false;
  if (!game.request(1029, Value{{"step", guideStep}}).has_value()) return false;
  return game.restart() && logInToTheHub(game);
}

// Plays adventure fights through the server until one drops a piece (half of the wins do),
// buying stamina with diamonds when it runs short; the won piece's uid, or 0.
long long winAPiece(e2e::GameDriver& game) {
  long long mission = 1;
  for (int attempt = 0; attempt < 20; ++attempt) {
    auto fight = game.request(1003, Value{{"fightType", 2}, {"missionId", mission}});
    if (!fight) return 0;
    const long long result = engine::getInt(*fight, "result");
    if (result == 3) {  // too little stamina
      game.request(1028, Value{{"exchangeId", 4}});
      continue;
    }
    if (result == 4) {  // no fights left on this level: the next one is open after a win
      ++mission;
      continue;
    }
    if (result != 1) return 0;
    auto won = game.request(1011, Value{{"star1", 1}, {"star2", 1}, {"star3", 1}, {"point", 0}, {"gold", 0}});
    if (!won) return 0;
    const Value& equips = engine::getField(*won, "equips");
    if (equips.is_array() && !equips.empty()) return engine::getInt(equips[0], "uid");
  }
  return 0;
}

// Opens a screen of the top bar by its registered name on the running hub.
template <class T>
T* openOnHub(e2e::GameDriver& game, const std::string& name) {
  auto screen = kx::classRegistry.create(name);
  if (!screen) return nullptr;
  game.runningScene()->addChild(screen, 5);
  game.stepFrames(2);
  return dynamic_cast<T*>(screen.get());
}

std::string textOf(engine::Node* in, const std::string& name) {
  auto* text = engine::findByName<engine::Text>(in, name);
  return text ? text->getString() : "<none>";
}

kx::xkq_zhuangbeiCell* rowOf(kx::xkq_zhuangbei& screen, long long uid) {
  for (const auto& row : screen.cellList) {
    auto* cell = dynamic_cast<kx::xkq_zhuangbeiCell*>(row.get());
    if (cell && cell->uid == uid) return cell;
  }
  return nullptr;
}

// Drags the list until the widget lies inside it, then taps it.
bool tapInList(e2e::GameDriver& game, kx::xkq_zhuangbei& screen, engine::Node* target) {
  if (!target) return false;
  const engine::Rect view = screen.listView->getWorldBoundingBox();
  for (int i = 0; i < 10 && !view.containsPoint(engine::worldCenterOf(*target)); ++i) {
    const float up = engine::worldCenterOf(*target).y < view.getMinY() ? 90.0f : -90.0f;
    engine::dragWidget(screen.listView, engine::Vec2(0, up), 6);
    game.stepFrames(40);
  }
  return engine::tapWidget(target);
}

TEST(EquipmentE2ETest, CarryUpgradeDecomposeAndExchangeSurviveARestart) {
  e2e::GameDriver game;
  ASSERT_TRUE(game.startServer());
  ASSERT_TRUE(game.boot());
  ASSERT_EQ(game.registerAccount(kChannelUId, "机师"), 1);
  ASSERT_TRUE(game.writeIdentityFile(kChannelUId));
  ASSERT_TRUE(game.restart());
  ASSERT_TRUE(logInToTheHub(game));
  ASSERT_TRUE(game.request(1029, Value{{"step", 29}}).has_value());  // the first guide is over
  const long long won = winAPiece(game);
  ASSERT_NE(won, 0);

  ASSERT_TRUE(game.restart());
  ASSERT_TRUE(logInToTheHub(game));
  ASSERT_FALSE(kx::Config.isOpenGuide);
  ASSERT_NE(kx::EquipmentManager.getEquipmentData(won), nullptr);
  ASSERT_GE(player()["equipments"].size(), 3u);
  const long long starterEmitter = engine::getInt(player()["equipments"][0], "uid");
  const long long starterArmour = engine::getInt(player()["equipments"][1], "uid");

  auto* screen = openOnHub<kx::xkq_zhuangbei>(game, "xkq_zhuangbei");
  ASSERT_NE(screen, nullptr);
  EXPECT_DOUBLE_EQ(engine::getNumber(kx::DataManager.propertyData, "attackadd"), 0);

  // Carry the won emitter: the bonuses appear and the server hears of the slots.
  kx::xkq_zhuangbeiCell* wonRow = rowOf(*screen, won);
  ASSERT_NE(wonRow, nullptr);
  ASSERT_TRUE(tapInList(game, *screen, wonRow->Zhuangbei));
  ASSERT_TRUE(game.stepUntil(idle));
  EXPECT_EQ(engine::getInt(player(), "emitterId"), won);
  EXPECT_GT(engine::getNumber(kx::DataManager.propertyData, "attackadd"), 0);
  EXPECT_NE(textOf(screen, "Text_pro4"), "0");
  EXPECT_TRUE(screen->slotImages[0]);

  // Decompose the two starter pieces and the first stack for energy stones.
  ASSERT_TRUE(game.tap("Button_fenjie1", screen));
  ASSERT_TRUE(tapInList(game, *screen, rowOf(*screen, starterEmitter)->checkbox));
  ASSERT_TRUE(tapInList(game, *screen, rowOf(*screen, starterArmour)->checkbox));
  kx::MaterialEquip* stack = nullptr;
  for (const auto& row : screen->cellList) {
    if ((stack = dynamic_cast<kx::MaterialEquip*>(row.get()))) break;
  }
  ASSERT_NE(stack, nullptr);
  ASSERT_TRUE(tapInList(game, *screen, stack->checkbox));
  const double yield = screen->fenjie.huodeExp;
  EXPECT_GE(yield, 18 + 18 + 15);
  ASSERT_TRUE(game.tap("Button_fenjie2", screen));
  ASSERT_TRUE(game.tap("Button_queding", screen));
  ASSERT_TRUE(game.stepUntil(idle));
  EXPECT_DOUBLE_EQ(engine::getNumber(player(), "energy"), yield);
  EXPECT_EQ(kx::EquipmentManager.getEquipmentData(starterEmitter), nullptr);
  EXPECT_EQ(screen->fenjieOrNot, kx::xkq_zhuangbei::kNormalMode);

  // Upgrade the carried piece from level 1 to 2: 140 gold and 50 energy stones.
  const long long gold = engine::getInt(player(), "gold");
  wonRow = rowOf(*screen, won);
  ASSERT_TRUE(tapInList(game, *screen, wonRow->shengji));
  auto* panel = dynamic_cast<kx::xkq_zhuangbeiUp*>(game.findKind<kx::xkq_zhuangbeiUp>(screen));
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(engine::tapWidget(panel->upgradeBtn));
  ASSERT_TRUE(game.stepUntil(idle));
  EXPECT_EQ(engine::getInt(*kx::EquipmentManager.getEquipmentData(won), "level"), 2);
  EXPECT_EQ(engine::getInt(player(), "gold"), gold - 140);
  EXPECT_DOUBLE_EQ(engine::getNumber(player(), "energy"), yield - 50);
  ASSERT_TRUE(engine::tapWidget(panel->returnBtn));
  const double bonus = engine::getNumber(kx::DataManager.propertyData, "attackadd");
  screen->removeFromParent();

  // Exchange ten diamonds for a thousand gold.
  auto* shop = openOnHub<kx::coin>(game, "coin");
  ASSERT_NE(shop, nullptr);
  const long long diamonds = engine::getInt(player(), "diamond");
  ASSERT_TRUE(engine::tapWidget(shop->offerButtons[0]));
  ASSERT_TRUE(game.stepUntil(idle));
  EXPECT_EQ(engine::getInt(player(), "diamond"), diamonds - 10);
  EXPECT_EQ(engine::getInt(player(), "gold"), gold - 140 + 1000);
  const Value before = player();

  // After a restart the server's record is the one the screens left.
  ASSERT_TRUE(game.restart());
  ASSERT_TRUE(logInToTheHub(game));
  for (const char* field : {"emitterId", "armorId", "shoeId", "gold", "diamond", "equipments", "materials"}) {
    EXPECT_EQ(player()[field], before[field]) << field;
  }
  EXPECT_EQ(engine::getInt(player(), "energy"), static_cast<long long>(engine::getNumber(before, "energy")));
  screen = openOnHub<kx::xkq_zhuangbei>(game, "xkq_zhuangbei");
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->slotImages[0]);
  EXPECT_DOUBLE_EQ(engine::getNumber(kx::DataManager.propertyData, "attackadd"), bonus);
  EXPECT_EQ(rowOf(*screen, starterArmour), nullptr);
  EXPECT_EQ(textOf(rowOf(*screen, won), "Text_level"), "2/10");
}

TEST(EquipmentE2ETest, StaminaExchangePacksAndSingleDecompositionsSurviveARestart) {
  e2e::GameDriver game;
  ASSERT_TRUE(newAccountOnTheHub(game, kChannelUId + 1, "补给官", 29));
  const long long diamonds = engine::getInt(player(), "diamond");
  const long long stamina = engine::getInt(player(), "strength");

  // Stamina for diamonds, above the cap.
  auto* tili = openOnHub<kx::physical>(game, "physical");
  ASSERT_NE(tili, nullptr);
  ASSERT_TRUE(engine::tapWidget(tili->offerButtons[0]));
  ASSERT_TRUE(game.stepUntil(idle));
  EXPECT_EQ(engine::getInt(player(), "strength"), stamina + 5);
  EXPECT_EQ(engine::getInt(player(), "diamond"), diamonds - 10);
  tili->removeFromParent();

  // The packs sell nothing and ask the server nothing.
  auto* packs = openOnHub<kx::diamonds>(game, "diamonds");
  ASSERT_NE(packs, nullptr);
  ASSERT_TRUE(engine::tapWidget(packs->offerButtons[3]));
  EXPECT_TRUE(idle());
  EXPECT_EQ(engine::getInt(player(), "diamond"), diamonds - 10);
  packs->removeFromParent();

  // The starter stack from its detail, then the starter armour from its upgrade panel.
  auto* screen = openOnHub<kx::xkq_zhuangbei>(game, "xkq_zhuangbei");
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->cellList.size(), 3u);
  auto* stack = dynamic_cast<kx::MaterialEquip*>(screen->cellList[2].get());
  ASSERT_NE(stack, nullptr);
  ASSERT_TRUE(tapInList(game, *screen, stack->detailBtn));
  ASSERT_TRUE(game.tap("Button_fenjie", screen));
  ASSERT_TRUE(game.tap("Button_queding", screen));
  ASSERT_TRUE(game.stepUntil(idle));
  EXPECT_DOUBLE_EQ(engine::getNumber(player(), "energy"), 50);  // 10 units of 5
  EXPECT_TRUE(player()["materials"].empty());

  const long long armour = engine::getInt(player()["equipments"][1], "uid");
  ASSERT_TRUE(tapInList(game, *screen, rowOf(*screen, armour)->shengji));
  ASSERT_TRUE(game.tap("Button_fenjie", screen));
  ASSERT_TRUE(game.tap("Button_queding", screen));
  ASSERT_TRUE(game.stepUntil(idle));
  EXPECT_DOUBLE_EQ(engine::getNumber(player(), "energy"), 50 + 18);  // 0.6 × the level-1 price 30
  EXPECT_EQ(kx::EquipmentManager.getEquipmentData(armour), nullptr);
  EXPECT_EQ(screen->cellList.size(), 1u);
  const Value before = player();

  ASSERT_TRUE(game.restart());
  ASSERT_TRUE(logInToTheHub(game));
  for (const char* field : {"diamond", "equipments", "materials", "energy"}) {
    EXPECT_EQ(player()[field], before[field]) << field;
  }
  EXPECT_GE(engine::getInt(player(), "strength"), stamina + 5);
}

}  // namespace

namespace {

// Waits for the guide overlay and touches its target; false when no step shows.
bool completeGuideStep(e2e::GameDriver& game) {
  engine::Node* area = nullptr;
  const bool shown = game.stepUntil(
      [&] {
        engine::Node* overlay = game.findVisible(kx::NewGuildeLayer::kOverlayName);
        area = overlay ? overlay->getChildByName(kx::NewGuildeLayer::kTouchAreaName) : nullptr;
        return area != nullptr;
      },
      600);
  if (!shown || !engine::tapWidget(area)) return false;
  return game.stepUntil(idle);
}

}  // namespace

// A new player on guide one's equipment chapter: from the hub's equipment button through
// carrying, decomposing the starter stack and the guided upgrade of the starter emitter, which
// the stones of that stack pay, to the task button.
TEST(EquipmentE2ETest, TheGuidedUpgradeIsPaidByTheStarterStack) {
  e2e::GameDriver game;
  ASSERT_TRUE(newAccountOnTheHub(game, kChannelUId + 2, "新机师", 12));  // the hero and pet chapters are over
  ASSERT_TRUE(kx::Config.isOpenGuide);
  const long long emitter = engine::getInt(player()["equipments"][0], "uid");
  const long long gold = engine::getInt(player(), "gold");

  for (int step = 13; step <= 22; ++step) {
    ASSERT_TRUE(completeGuideStep(game)) << "step " << step;
    EXPECT_EQ(kx::Config.guideCurrentCount, step);
  }
  ASSERT_TRUE(game.waitForScene(kx::Prewar::kName));
  const Value* piece = kx::EquipmentManager.getEquipmentData(emitter);
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(engine::getInt(*piece, "level"), 2);
  EXPECT_EQ(engine::getInt(player(), "gold"), gold - 140);
  EXPECT_DOUBLE_EQ(engine::getNumber(player(), "energy"), 0);  // 10 units of 5 stones, less 50
  // The hub goes on with the task button (step 23).
  engine::Node* overlay = nullptr;
  ASSERT_TRUE(game.stepUntil([&] { return (overlay = game.findVisible(kx::NewGuildeLayer::kOverlayName)); }, 600));

  const Value mine = player();
  ASSERT_TRUE(game.restart());
  ASSERT_TRUE(logInToTheHub(game));
  for (const char* field : {"gold", "energy", "equipments", "materials", "emitterId"}) {
    EXPECT_EQ(player()[field], mine[field]) << field;
  }
}
