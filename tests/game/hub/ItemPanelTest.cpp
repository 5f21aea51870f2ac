// The endless item panel: price checks, purchases and their task marks, the timed item's check
// box and stage-skip choice, and the start request.
#include <gtest/gtest.h>

#include "app/Prewar/PrewarBuyCell1.h"
#include "app/Prewar/PrewarBuyPanel.h"
#include "app/Prewar/PrewarScene.h"
#include "app/Prewar/beginScene.h"
#include "app/loading/LoadingNode.h"
#include "kxcore/manager/RetryPrompt.h"
#include "engine/base/Label.h"
#include "engine/base/LabelAtlas.h"
#include "engine/base/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TestTouch.h"
#include "engine/ui/Text.h"
#include "game/hub/HubFixture.h"

namespace hubtest {
namespace {

// The rows of the item table, in its order.
constexpr size_t kTimedRow = 0;  // id 1, type 4, 50 diamonds
// Tests use this row where a plain gold purchase is wanted; the fixture's 1000 gold covers its
// price exactly once.
constexpr size_t kSprintRow = 1;  // id 2, type 1, 800 gold

class ItemPanelTest : public HubFixture {
 protected:
  // Purchase (1007) and start (1003) are granted by default. A test that wants a refusal calls
  // reply() again with another result before it opens the panel.
  void SetUp() override {
    HubFixture::SetUp();
    reply(1007, Value{{"result", 1}});
    reply(1003, Value{{"result", 1}});
  }
  // Builds a new menu on each call, so a test that opens twice takes the former menu out of the
  // scene first. The entry requests must be answered before changeNext(); otherwise they would
  // still be out when a test waits for its own request.
  kx::PrewarBuyPanel& open() {
    menu_ = kx::UIBase::create<kx::beginScene>();
    scene_->addChild(menu_);
    play(0.4);
    EXPECT_TRUE(idle());
    menu_->changeNext();
    panel_ = find<kx::PrewarBuyPanel>(menu_.get());
    return *panel_;
  }
  kx::PrewarBuyCell1& row(size_t i) { return *panel_->cells.at(i); }
  // Returns an empty string when there is no toast, when it has no children, or when its first
  // child is not a Label. Tests therefore read "" as "no message shown".
  static std::string toastOf(const std::shared_ptr<engine::Node>& toast) {
    if (!toast || toast->getChildren().empty()) return "";
    auto* label = dynamic_cast<engine::Label*>(toast->getChildren().front().get());
    return label ? label->getString() : "";
  }

  std::shared_ptr<kx::beginScene> menu_;
  // Not owned: the panel lives in the tree under menu_, and the next open() replaces the pointer.
  kx::PrewarBuyPanel* panel_ = nullptr;
};

TEST_F(ItemPanelTest, ListsTheTableUnderTheBanner) {
  open();
  ASSERT_EQ(panel_->cells.size(), 4u);
  EXPECT_EQ(row(kSprintRow).name->getString(), "终极冲刺");
  EXPECT_EQ(row(kSprintRow).labelJinShu->getString(), "800");
  EXPECT_TRUE(row(kSprintRow).coinImg->isVisible());
  EXPECT_FALSE(row(kSprintRow).zuanshiImg->isVisible());
  EXPECT_TRUE(row(kTimedRow).zuanshiImg->isVisible());
  EXPECT_FALSE(row(kTimedRow).checkPanel->isVisible());
  EXPECT_EQ(row(kTimedRow).timetext->getString(), "剩余7天0小时");
  // Four rows of 91 plus a fixed 107 make an inner height of 471.
  EXPECT_FLOAT_EQ(panel_->scrollView->getInnerContainerSize().height, 4 * 91 + 107);
  EXPECT_FALSE(menu_->prewarscene->panel3->isVisible());
}

// Each case sits on the edge of a price. 800 gold buys the 800 gold item, while 799 does not, even
// with 999 diamonds at hand. 49 diamonds miss the price of 50 whatever the gold.
TEST_F(ItemPanelTest, FundsAreCheckedBeforeAnythingIsSent) {
  struct Case {
    long long gold, diamond;
    size_t row;
    const char* toast;  // null: sent
  };
  for (const Case& c : {Case{800, 0, kSprintRow, nullptr}, Case{799, 999, kSprintRow, "金币不足"},
                        Case{99999, 49, kTimedRow, "钻石不足"}}) {
    // Funds are written before open(), so the panel is built on the figures of this case.
    record()["gold"] = c.gold;
    record()["diamond"] = c.diamond;
    open();
    // Requests pile up over the whole test, so each case counts only what was added after this
    // point.
    const size_t before = received(1007).size();
    ASSERT_TRUE(engine::tapWidget(row(c.row).buttonGoumai));
    ASSERT_TRUE(idle());
    EXPECT_EQ(toastOf(row(c.row).heiKuang), c.toast ? c.toast : "") << c.gold;
    EXPECT_EQ(received(1007).size() - before, c.toast ? 0u : 1u) << c.gold;
    // The loop opens a fresh menu for the next case, so this one must leave the scene first.
    menu_->removeFromParent();
  }
}

// Follows one granted purchase through all it touches: the request, the gold (1000 - 800 = 200),
// the status panel's label, the item list, the row's count and the task marks.
TEST_F(ItemPanelTest, PurchaseChargesRecordsTheItemAndMeetsItsTasks) {
  // Three open tasks whose conditions differ in the item types they accept, so one purchase shows
  // both a match and a miss.
  kx::DataManager.curMissonID = Value::parse(R"([{"id":16,"state":false},{"id":17,"state":false},
    {"id":18,"state":false}])");
  open();
  ASSERT_TRUE(engine::tapWidget(row(kSprintRow).buttonGoumai));
  ASSERT_TRUE(idle());
  ASSERT_EQ(received(1007).size(), 1u);
  EXPECT_EQ(engine::getInt(received(1007)[0], "itemId"), 2);
  EXPECT_EQ(engine::getInt(record(), "gold"), 200);
  EXPECT_EQ(menu_->prewarscene->labelShuYi->getString(), "200");
  // The whole list is compared, so a second entry or a time on an untimed item would fail here.
  EXPECT_EQ(record()["itemList"], Value::parse(R"([{"itemId":2,"count":1,"time":0}])"));
  EXPECT_TRUE(row(kSprintRow).itemNum->isVisible());
  EXPECT_EQ(row(kSprintRow).itemNum->getString(), "1");
  // Type 1 meets "1|2" and "1|4", not "1|3".
  EXPECT_TRUE(engine::getBool(kx::DataManager.curMissonID[0], "state"));
  EXPECT_FALSE(engine::getBool(kx::DataManager.curMissonID[1], "state"));
  EXPECT_TRUE(engine::getBool(kx::DataManager.curMissonID[2], "state"));
}

TEST_F(ItemPanelTest, RefusedPurchaseChangesNothing) {
  // Replaces the granting answer from SetUp(). The request still goes out and is answered, but
  // with a result other than 1.
  reply(1007, Value{{"result", 2}});
  open();
  // Copied after open(), so that changes made by the entry requests do not count as changes made
  // by the purchase.
  const Value before = record();
  ASSERT_TRUE(engine::tapWidget(row(kSprintRow).buttonGoumai));
  ASSERT_TRUE(idle());
  EXPECT_EQ(record(), before);
  EXPECT_FALSE(row(kSprintRow).itemNum->isVisible());
  // The toast belongs to the funds check made before sending; a refusal by the server shows none
  // on the row.
  EXPECT_EQ(toastOf(row(kSprintRow).heiKuang), "");
}

TEST_F(ItemPanelTest, DeadServerOffersTheRetryAndChangesNothing) {
  open();
  // The address changes only after open(), because the entry requests still need a server that
  // answers.
  kx::netManager->setHttpUrl(nettest::NetTestServer::urlFor(nettest::NetTestServer::deadPort()));
  const Value before = record();
  ASSERT_TRUE(engine::tapWidget(row(kSprintRow).buttonGoumai));
  // Waits for the prompt itself rather than for idle(), as the unanswered request stays in the
  // buffer.
  ASSERT_TRUE(stepUntil([this] { return find<kx::RetryPrompt>(scene_.get()) != nullptr; }));
  EXPECT_EQ(record(), before);
  EXPECT_FALSE(row(kSprintRow).itemNum->isVisible());
  row(kSprintRow).purchaseItem();  // still out: nothing more is sent
  // The one entry is the first request, kept while the retry is offered. The second purchaseItem()
  // adds nothing to it.
  EXPECT_EQ(kx::netManager->getRequestBuffer().size(), 1u);
}

// The handlers are called directly, twice in a row with no frame between them, so the second call
// surely comes before the answer to the first. Purchase and start are each held to one request.
TEST_F(ItemPanelTest, SecondTapWhileTheRequestIsOutSendsNothing) {
  open();
  row(kSprintRow).purchaseItem();
  row(kSprintRow).purchaseItem();
  panel_->NETServer();
  panel_->NETServer();
  ASSERT_TRUE(idle());
  EXPECT_EQ(received(1007).size(), 1u);
  EXPECT_EQ(received(1003).size(), 1u);
  // One purchase takes 1000 to 200 and one start takes 3 points to 2. A doubled effect would show
  // in these figures even if the request count were right.
  EXPECT_EQ(engine::getInt(record(), "gold"), 200);
  EXPECT_EQ(engine::getInt(record(), "strength"), 2);
  // Once answered, the row buys again.
  record()["gold"] = 800;
  // The gold was put back to exactly one price, so only a row still waiting for its answer could
  // hold this purchase back.
  row(kSprintRow).purchaseItem();
  ASSERT_TRUE(idle());
  EXPECT_EQ(received(1007).size(), 2u);
}

TEST_F(ItemPanelTest, DragThatStartsOnTheBuyButtonBuysNothing) {
  open();
  // The touch begins on the button but moves 120 units, which the list must take as scrolling and
  // not as a tap.
  ASSERT_TRUE(engine::dragWidget(row(kSprintRow).buttonGoumai, engine::Vec2(0, 120)));
  ASSERT_TRUE(idle());
  EXPECT_TRUE(received(1007).empty());
}

TEST_F(ItemPanelTest, TimedItemShowsTheStageSkipChoiceAndItsTime) {
  open();
  ASSERT_TRUE(engine::tapWidget(row(kTimedRow).buttonGoumai));
  ASSERT_TRUE(idle());
  kx::PrewarBuyCell1& timed = row(kTimedRow);
  EXPECT_TRUE(timed.checkPanel->isVisible());
  // While time is left, the check box takes the place of the buy button, and no count is shown for
  // a timed item.
  EXPECT_FALSE(timed.buttonGoumai->isVisible());
  EXPECT_FALSE(timed.itemNum->isVisible());
  EXPECT_EQ(timed.timetext->getString(), "剩余7天0小时");
  // 60 diamonds less the price of 50.
  EXPECT_EQ(engine::getInt(record(), "diamond"), 10);
  // The check box says what ticking it does.
  auto* label = timed.getComponent<engine::Text>("Text_check", "Text");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getParent(), timed.checkPanel);
  EXPECT_TRUE(label->isVisible());
  EXPECT_FALSE(label->getString().empty());

  ASSERT_TRUE(engine::tapWidget(timed.checkbox));
  EXPECT_TRUE(kx::DataManager.guanqiachongci);
  // One hour and one second: 604800 - 3601 = 601199 seconds, which is 6 days and 82799 seconds, or
  // 22 whole hours. The hours are rounded down.
  clock_ += 3601;
  // Runs for just over a second so that the row's text is refreshed with the new clock.
  play(1.1);
  EXPECT_EQ(timed.timetext->getString(), "剩余6天22小时");

  // Closed and opened again: still ticked.
  menu_->removeFromParent();
  // The choice is held in DataManager, not in the panel, so the new panel has to take its tick
  // from there.
  open();
  EXPECT_TRUE(kx::DataManager.guanqiachongci);
  EXPECT_TRUE(row(kTimedRow).checkbox->isSelected());
  EXPECT_TRUE(row(kTimedRow).checkPanel->isVisible());

  // Its time runs out: the choice goes and the item can be bought again.
  clock_ += kx::BuyItemManagerTable::ITEMTIME;
  // A full item period has passed on top of the hour already used, so no time can be left.
  // Clearing the choice happens in the open panel, without opening it again.
  play(1.1);
  EXPECT_FALSE(kx::DataManager.guanqiachongci);
  EXPECT_TRUE(row(kTimedRow).buttonGoumai->isVisible());
}

TEST_F(ItemPanelTest, StageSkipIsClearedWithoutATimedItemWithTimeLeft) {
  kx::DataManager.guanqiachongci = true;
  record()["itemList"] = Value::parse(R"([{"itemId":1,"count":1,"time":100}])");
  // The stored 100 seconds count from curtime, which lies 200 seconds back, so the item is overdue
  // although its entry is still in the list with a positive time.
  kx::buyItemManager.curtime = clock_ - 200;  // its time ran out since the login
  open();
  EXPECT_FALSE(kx::DataManager.guanqiachongci);
  EXPECT_FALSE(row(kTimedRow).checkPanel->isVisible());
}

TEST_F(ItemPanelTest, StartSpendsAPointThenLoadsTheBattle) {
  open();
  ASSERT_TRUE(engine::tapWidget(panel_->buttonKaiShi));
  ASSERT_TRUE(idle());
  ASSERT_EQ(received(1003).size(), 1u);
  EXPECT_EQ(engine::getInt(received(1003)[0], "fightType"), 1);
  EXPECT_EQ(engine::getInt(record(), "strength"), 2);
  EXPECT_TRUE(panel_->tilisp->isVisible());
  // The loading node must not appear before 1.3 seconds have passed, and must be there by 1.5. In
  // between, the spent point is shown by tilisp.
  play(1.3);
  EXPECT_EQ(find<kx::LoadingNode>(panel_), nullptr);
  play(0.2);
  auto* loading = find<kx::LoadingNode>(panel_);
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->sceneNum, kx::LoadingMode::Battle);
  EXPECT_FALSE(menu_->prewarscene->isVisible());
}

TEST_F(ItemPanelTest, RefusedStartShowsItsToastAndSpendsNothing) {
  reply(1003, Value{{"result", 3}});
  open();
  ASSERT_TRUE(engine::tapWidget(panel_->buttonKaiShi));
  ASSERT_TRUE(idle());
  EXPECT_EQ(toastOf(panel_->heiKuang), kx::PrewarBuyPanel::kNoStaminaText);
  EXPECT_EQ(engine::getInt(record(), "strength"), 3);
  // Longer than the 1.5 seconds a granted start needs, so a loading node that was merely late
  // would be caught.
  play(2);
  EXPECT_EQ(find<kx::LoadingNode>(panel_), nullptr);
  EXPECT_EQ(panel_->getParent(), menu_.get());
}

TEST_F(ItemPanelTest, BackShowsTheMenuAgainAndKeepsEndlessMode) {
  open();
  ASSERT_TRUE(engine::tapWidget(panel_->buttonFanhui));
  EXPECT_TRUE(menu_->panelJiRong->isVisible());
  EXPECT_TRUE(menu_->prewarscene->panel3->isVisible());
  // The menu is visible right after the tap, but the panel leaves the tree a moment later, so time
  // must pass before looking for it.
  play(0.1);
  EXPECT_EQ(find<kx::PrewarBuyPanel>(menu_.get()), nullptr);
  EXPECT_TRUE(kx::Config.Mode);
}

TEST_F(ItemPanelTest, GuideTwoPointsAtTheFirstBuyButtonThenAtStart) {
  kx::Config.isOpenGuideTwo = true;
  // With guide two open the hub refuses endless mode at a low level (the top bar's tests use 3),
  // so a level that lets changeNext() through is needed.
  kx::Config.openLevel = 5;
  kx::Config.guide.guideData[31].isGuide = true;  // the hub's step on the endless button
  open();
  EXPECT_TRUE(kx::Config.guide.guideData[32].isGuide);
  play(0.2);
  ASSERT_TRUE(engine::tapWidget(row(kTimedRow).buttonGoumai));  // the step's touch also buys
  // The step moves on at the tap itself, before the purchase is answered. The same holds for the
  // end of the guide at the start button below.
  EXPECT_TRUE(kx::Config.guide.guideData[33].isGuide);
  ASSERT_TRUE(idle());
  EXPECT_EQ(received(1007).size(), 1u);
  play(0.2);
  ASSERT_TRUE(engine::tapWidget(panel_->buttonKaiShi));
  EXPECT_FALSE(kx::Config.isOpenGuideTwo);
  ASSERT_TRUE(idle());
  EXPECT_EQ(received(1003).size(), 1u);
}

}  // namespace
}  // namespace hubtest
