// The hub against the stand-in server: the status panel shows the player record, the item
// panel buys an item that the server keeps, and a refused start changes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/Prewar/PrewarBuyCell1.h"
#include "app/Prewar/PrewarBuyPanel.h"
#include "app/Prewar/PrewarScene.h"
#include "app/Prewar/beginScene.h"
#include "app/Prewar/xkq_MainScene.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/buyItemManager.h"
#include "e2e/hub/HubRoad.h"
#include "engine/base/Label.h"
#include "engine/base/LabelAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/TestTouch.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace {

// Call it only while the hub is the running scene: the expectation records a failure but does not
// stop the function, and the next line dereferences the pointer. The reference points into that
// scene's menu, so it must not be kept beyond a scene change.
kx::beginScene& hubMenu(e2e::GameDriver& game) {
  auto* hub = dynamic_cast<kx::Prewar*>(game.runningScene());
  EXPECT_NE(hub, nullptr);
  return *hub->begin;
}

// Reads the client's own copy of the player record, whereas game.request(1001) asks the server.
// The tests compare the two to see that both sides agree. A login must have come first, as there
// is no record before it.
long long recordInt(const char* field) { return engine::getInt(*kx::DataManager.baseData(), field); }

// The text is expected in a Label that is the toast's first child. A null toast, one without
// children or a first child of another kind gives an empty string, so a comparison with the
// expected text fails instead of crashing.
std::string toastText(const std::shared_ptr<engine::Node>& toast) {
  if (!toast || toast->getChildren().empty()) return "";
  auto* label = dynamic_cast<engine::Label*>(toast->getChildren().front().get());
  return label ? label->getString() : "";
}

TEST(HubE2ETest, StatusPanelShowsThePlayerRecordOfTheServer) {
  e2e::GameDriver game;
  ASSERT_TRUE(e2e::playerPastTheGuides(game, 5151, "星际飞行员", 29));
  const auto record = game.request(1001, engine::Value());
  ASSERT_TRUE(record.has_value());

  const kx::PrewarScene& status = *hubMenu(game).prewarscene;
  EXPECT_EQ(status.labelMingZi->getString(), "星际飞行员");
  EXPECT_EQ(status.level->getString(), std::to_string(engine::getInt(*record, "level")));
  EXPECT_EQ(status.labelShuYi->getString(), std::to_string(engine::getInt(*record, "gold")));
  EXPECT_EQ(status.labelShuEr->getString(), std::to_string(engine::getInt(*record, "diamond")));
  EXPECT_EQ(status.jifen->getString(), std::to_string(engine::getInt(*record, "credit")));
  EXPECT_EQ(status.RoleExp->getString(), std::to_string(engine::getInt(*record, "exp")));
  const long long stamina = engine::getInt(*record, "strength");
  int lit = 0;
  for (engine::Node* pip : status.roleEnergy) lit += pip->isVisible() ? 1 : 0;
  // The pips show at most five points and the label takes the rest: stamina 7 lights five pips and
  // reads "+2", while stamina 3 lights three and leaves the label unchecked.
  EXPECT_EQ(lit, std::min(stamina, 5LL));
  if (stamina > 5) EXPECT_EQ(status.labelTime->getString(), "+" + std::to_string(stamina - 5));
  // The combat power of the hero at its level, without a pet.
  const double power = engine::getNumber(kx::DataManager.actorData, "power");
  EXPECT_GT(power, 0);
  // The fraction is cut off, not rounded, so a power of 123.9 has to read 123.
  EXPECT_EQ(status.zhandouli_txt->getString(), std::to_string(static_cast<long long>(std::floor(power))));
  ASSERT_NE(status.head, nullptr);
}

TEST(HubE2ETest, ItemPanelBuysAnItemThatTheServerKeeps) {
  e2e::GameDriver game;
  ASSERT_TRUE(e2e::playerPastTheGuides(game, 5252, "采购员"));
  const long long gold = recordInt("gold");

  ASSERT_TRUE(game.tap("Button_wujin"));
  auto* panel = game.findKind<kx::PrewarBuyPanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->cells.size(), 4u);
  kx::PrewarBuyCell1& row = *panel->cells[2];  // 500 gold
  // Pay type 1 has to hold here because the price is subtracted from the gold further down.
  ASSERT_EQ(engine::getInt(row.data, "payType"), 1);
  const long long price = engine::getInt(row.data, "payValue");
  ASSERT_TRUE(engine::tapWidget(row.buttonGoumai));
  ASSERT_TRUE(game.stepUntil([] { return kx::netManager->getRequestBuffer().empty(); }));

  EXPECT_EQ(recordInt("gold"), gold - price);
  EXPECT_EQ(hubMenu(game).prewarscene->labelShuYi->getString(), std::to_string(gold - price));
  EXPECT_TRUE(row.itemNum->isVisible());
  EXPECT_EQ(row.itemNum->getString(), "1");
  // The record is fetched anew, since the checks above only prove that the client's copy and its
  // labels changed.
  const auto record = game.request(1001, engine::Value());
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(engine::getInt(*record, "gold"), gold - price);
  bool owned = false;
  for (const auto& entry : engine::getField(*record, "itemList")) {
    // Id and count must match in the same entry; once one entry fits, the result stays true for
    // the rest of the list.
    owned = owned || (engine::getInt(entry, "itemId") == row.userItemData.id && engine::getInt(entry, "count") == 1);
  }
  EXPECT_TRUE(owned);
}

TEST(HubE2ETest, TimedItemBoughtAgainAfterItRanOutRunsAnewOnBothSides) {
  e2e::GameDriver game;
  ASSERT_TRUE(e2e::playerPastTheGuides(game, 5656, "限时者"));
  const long long diamonds = recordInt("diamond");
  ASSERT_TRUE(game.tap("Button_wujin"));
  auto* panel = game.findKind<kx::PrewarBuyPanel>();
  ASSERT_NE(panel, nullptr);
  kx::PrewarBuyCell1* timed = nullptr;
  for (auto& cell : panel->cells) {
    if (engine::getInt(cell->data, "type") == kx::BuyItemManagerTable::kTimedType) timed = cell.get();
  }
  ASSERT_NE(timed, nullptr);
  const long long price = engine::getInt(timed->data, "payValue");
  // A lost reply gives -1, which keeps it apart from 0, the answer for an item that is not in the
  // list or has no time left.
  auto serverTimeLeft = [&]() -> long long {
    const auto record = game.request(1001, engine::Value());
    if (!record) return -1;
    for (const auto& entry : engine::getField(*record, "itemList")) {
      if (engine::getInt(entry, "itemId") == timed->userItemData.id) return engine::getInt(entry, "time");
    }
    return 0;
  };
  // While any request is out the busy overlay takes the taps (the hub asks for mail on its own).
  auto idle = [] { return kx::netManager->getRequestBuffer().empty(); };
  // The steps stop at the first that fails: the tap is made only with no request out, and the
  // result is true only once the buffer has emptied again after it.
  auto buy = [&] { return game.stepUntil(idle) && engine::tapWidget(timed->buttonGoumai) && game.stepUntil(idle); };

  ASSERT_TRUE(buy());
  // The buy button is hidden while the item runs, so its return below is the sign that the client
  // noticed the expiry.
  ASSERT_FALSE(timed->buttonGoumai->isVisible());
  // A week later, during the session, its time runs out and it can be bought again.
  game.passTime(kx::BuyItemManagerTable::ITEMTIME);
  ASSERT_TRUE(game.stepUntil([&] { return timed->buttonGoumai->isVisible(); }, 300));
  EXPECT_EQ(serverTimeLeft(), 0);
  ASSERT_TRUE(buy());

  EXPECT_FALSE(timed->buttonGoumai->isVisible());
  EXPECT_TRUE(timed->checkPanel->isVisible());
  // The margin of 60 allows for time that runs off between the purchase and the check, yet still
  // demands a nearly full new term.
  EXPECT_GT(timed->userItemData.time, kx::BuyItemManagerTable::ITEMTIME - 60);
  EXPECT_GT(serverTimeLeft(), kx::BuyItemManagerTable::ITEMTIME - 60);
  // Both purchases cost the same, so a start of 100 diamonds and a price of 20 would leave 60.
  EXPECT_EQ(recordInt("diamond"), diamonds - 2 * price);
  const auto record = game.request(1001, engine::Value());
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(engine::getInt(*record, "diamond"), diamonds - 2 * price);
}

TEST(HubE2ETest, StartRefusedForWantOfStaminaChangesNothing) {
  e2e::GameDriver game;
  ASSERT_TRUE(e2e::playerPastTheGuides(game, 5353, "疲惫者"));
  // The server's stamina is spent behind the client's back.
  for (int i = 0; i < 20; ++i) {
    const auto reply = game.request(1003, engine::Value{{"fightType", 1}});
    ASSERT_TRUE(reply.has_value());
    if (engine::getInt(*reply, "result") != 1) break;
  }
  // The whole record is kept, taken after the spending and before the tap, so a change to any
  // field by the refused start shows in the comparison below.
  const engine::Value before = *kx::DataManager.baseData();

  ASSERT_TRUE(game.tap("Button_wujin"));
  auto* panel = game.findKind<kx::PrewarBuyPanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(game.tap("buttonKaiShi"));
  ASSERT_TRUE(game.stepUntil([] { return kx::netManager->getRequestBuffer().empty(); }));

  EXPECT_EQ(toastText(panel->heiKuang), kx::PrewarBuyPanel::kNoStaminaText);
  EXPECT_FALSE(panel->isStarting());
  EXPECT_EQ(*kx::DataManager.baseData(), before);
  // The extra two seconds give a scene change time to appear if the refused start had set one off.
  // The same panel pointer afterwards shows that the panel stayed open.
  game.stepSeconds(2);
  EXPECT_EQ(game.runningSceneName(), kx::Prewar::kName);
  EXPECT_EQ(game.findKind<kx::PrewarBuyPanel>(), panel);
}

TEST(HubE2ETest, TopBarsOpenFromTheMenuAndThePanelAndCloseByTheirBackButton) {
  e2e::GameDriver game;
  ASSERT_TRUE(e2e::playerPastTheGuides(game, 5454, "巡逻员"));
  ASSERT_TRUE(e2e::signInIfDue(game));
  kx::beginScene& menu = hubMenu(game);
  for (const char* opener : {"Button_renwu", "Button_paihang", "Button_zhuangbei", "buttonMailbox", "buttonJiaEr"}) {
    SCOPED_TRACE(opener);
    ASSERT_TRUE(game.tap(opener));
    // Each of the five buttons leads to the same kind of bar, so one lookup by type serves them
    // all.
    auto* bar = game.findKind<kx::xkq_MainScene>();
    ASSERT_NE(bar, nullptr);
    // The hosted screen's own request (leaderboards, mail, friends) holds the busy overlay.
    ASSERT_TRUE(game.stepUntil([] { return kx::netManager->getRequestBuffer().empty(); }));
    ASSERT_TRUE(game.tap("backButton", bar));
    game.stepSeconds(0.2);
    // The old bar has to be gone before the next round, or the lookup by type could find it
    // instead of the one just opened.
    EXPECT_EQ(game.findKind<kx::xkq_MainScene>(), nullptr);
  }
  // The menu reference taken before the loop is still good here because the bars open and close
  // without leaving the hub scene.
  EXPECT_TRUE(menu.panelJiRong->isVisible());
  EXPECT_EQ(game.runningSceneName(), kx::Prewar::kName);
}

}  // namespace
