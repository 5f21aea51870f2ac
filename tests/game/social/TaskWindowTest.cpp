// The task window and its rows: progress by goal kind, the claim with its grants, hints and
// level-ups, the chain advance and the task-list file.
#include <gtest/gtest.h>

#include "app/datas/MyConfig.h"
#include "app/levelMap/LevelMapScene.h"
#include "app/results/IdlevelUp.h"
#include "app/social/RewardIconCell.h"
#include "app/social/xkq_Activity.h"
#include "app/social/xkq_activityCell.h"
#include "app/tools/Common.h"
#include "app/views/HubLinks.h"
#include "engine/base/LabelAtlas.h"
#include "engine/base/Sprite.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TestTouch.h"
#include "engine/ui/Text.h"
#include "game/social/SocialFixture.h"
#include "kxcore/ClassRegistry.h"

namespace {

using engine::Value;
using socialtest::SocialFixture;

// Builds one design row that pays nothing unless told to. The value is either a plain number or a
// string such as "1|4", whose goal is the second part, and after is the id of the next task in the
// chain, with 0 for the end of it.
Value task(long long id, long long type, long long kind, Value value, long long after, Value rewards = Value::object()) {
  Value row{{"id", id}, {"type", type}, {"missionType", kind}, {"value", std::move(value)}, {"dec", "任务"},
            {"afterid", after}, {"modetype", 1}, {"diamond", 0}, {"gold", 0}, {"exp", 0}, {"credit", 0},
            {"itemID", 0}, {"itemnum", 0}, {"equipmentID", 0}, {"equipmentnum", 0}, {"materialID", 0}};
  // Runs after the defaults are in, so a given key replaces its zero: {{"gold", 200}} changes gold
  // and leaves the other rewards at 0.
  for (auto& [key, v] : rewards.items()) row[key] = v;
  return row;
}

class TaskWindowTest : public SocialFixture {
 protected:
  void SetUp() override {
    SocialFixture::SetUp();
    player();
    // With the guide on, opening the window or claiming can move guide steps along; the tests that
    // want this switch it on again after SetUp.
    kx::Config.isOpenGuide = false;
    // The level table is taken from the design tables that the base SetUp has loaded, so this line
    // cannot move above it.
    kx::DataManager.EXPTab = kx::DataManager.datas["user_level"];
    // The default answer accepts a claim. A test that wants a refusal sets another reply for the
    // same id before it claims.
    reply(1026, "finishTaskRes", {{"result", 1}});
  }

  // Claims the row and waits for the server's answer.
  static void claimOn(const std::shared_ptr<kx::xkq_activityCell>& row) {
    row->claim();
    // A fatal assertion in a helper leaves only the helper, so the calling test runs on to its own
    // checks even when this one fails.
    ASSERT_TRUE(settle());
  }

  // Makes the task table, the progress (one entry per given head) and RenWuTab as the login does.
  void useTasks(const Value& rows, const std::vector<std::pair<long long, bool>>& progress) {
    // The progress goes out to the file and is read back by loadTaskList, so the tables and flags
    // must be set before saving and RenWuTab emptied before loading. A task may stand in rows
    // without a progress entry: it is then known to the game but not yet offered, like the second
    // link of a chain.
    kx::DataManager.datas["task"] = rows;
    kx::DataManager.curMissonID = Value::array();
    for (auto [id, state] : progress) kx::DataManager.curMissonID.push_back({{"id", id}, {"state", state}});
    kx::DataManager.RenWuTab = Value::array();
    ASSERT_TRUE(kx::saveTaskList());
    kx::loadTaskList();
  }

  std::shared_ptr<kx::xkq_Activity> open() {
    auto window = kx::UIBase::create<kx::xkq_Activity>();
    scene_->addChild(window);
    return window;
  }

  // Gives no value when the file is empty, so callers check the result before they look into it.
  static std::optional<Value> file() {
    auto text = kx::readFromDoc();
    return text.empty() ? std::nullopt : engine::parseJson(text, "data.txt");
  }
};

TEST_F(TaskWindowTest, ProgressFollowsTheGoalKind) {
  // These counters are set once and shared by all the cases. With a count of 3, a kind 11 goal of
  // 5 gives 3 / 5 = 60 percent; a goal of 2 shows "2" of "2" and 100, since the count is capped at
  // the goal. A task already flagged as done shows its full goal whatever the counter says, as
  // task 2 does with "5" of "5".
  kx::Config.TongguanNum = 3;
  kx::Config.wujinCishu = 2;
  kx::Config.DaojuTabnum = 1;
  kx::Config.FriendCount = 0;
  struct Case {
    Value row;
    bool done;
    std::string current, goal;
    float percent;
  } cases[] = {
      {task(1, 1, 11, 5, 0), false, "3", "5", 60},
      {task(2, 1, 11, 5, 0), true, "5", "5", 100},
      {task(3, 2, 7, "1|4", 0), false, "2", "4", 50},
      {task(4, 2, 8, "2|3", 0), false, "1", "3", 100.f / 3},
      {task(5, 3, 13, "5|3", 0), false, "0", "3", 0},
      {task(6, 3, 12, "1|2", 0), true, "2", "2", 100},
      {task(7, 2, 6, "1|1", 0), true, "1", "1", 100},
      {task(8, 2, 8, 3, 0), false, "1", "3", 100.f / 3},  // a goal without "|" is its one number
      {task(9, 1, 5, 3, 0), false, "3", "3", 100},         // hero level 3 meets the goal: done
      {task(10, 1, 1, 2, 0), false, "0", "2", 0},
      {task(11, 3, 11, 2, 0), false, "2", "2", 100},  // wins counted before the task came up meet it: done
  };
  for (const auto& c : cases) {
    const long long id = engine::getInt(c.row, "id");
    // Each case gets a table and a progress list of its own with one entry, which is why index 0
    // below is always the task under test.
    useTasks(Value::array({c.row}), {{id, c.done}});
    auto row = kx::UIBase::create<kx::xkq_activityCell>();
    scene_->addChild(row);
    row->setActInfo({c.row}, 1, 0);
    EXPECT_EQ(row->currentText->getString(), c.current) << id;
    EXPECT_EQ(row->goalText->getString(), c.goal) << id;
    EXPECT_NEAR(row->bar->getPercent(), c.percent, 0.01) << id;
    // Read after setActInfo, because filling a row can itself turn the flag on. The buttons are
    // held against the flag as it now stands and not against c.done: exactly one of the two is
    // visible.
    const bool doneNow = engine::getBool(kx::DataManager.curMissonID[0], "state");
    EXPECT_EQ(row->claimButton->isVisible(), doneNow) << id;
    EXPECT_EQ(row->goButton->isVisible(), !doneNow) << id;
  }
}

TEST_F(TaskWindowTest, ProgressOfTheKindsTheBattleAndTheServerMark) {
  // Counters the rows of these kinds do not read, each set apart from the goals.
  kx::Config.FeiXIngMeter = 700;
  // Of the numbers set here, 700 and 40 come back as the counts of the open tasks of kinds 9 and
  // 14. The open tasks of the remaining kinds must show "0", so a value such as 300, 2 or 1 in
  // their text would mean that a row reads the wrong counter.
  kx::Config.DanJuFeiXIngMeter = 300;
  kx::Config.Dijinum = 40;
  kx::Config.ShuijingTab.assign(6, Value());
  kx::Config.jinengNum = 2;
  kx::Config.TongguanNum = 1;
  // Task 23 starts with its flag off, but its id is in this list, so filling the row must mark it
  // done and show "5" of "5".
  kx::DataManager.NetwanchengID = Value::array({23});  // the server's finished list
  struct Case {
    long long id, kind;
    Value value;
    bool done;
    std::string current, goal;
  } cases[] = {
      {21, 2, 3, false, "0", "3"},     {22, 3, 4, false, "0", "4"},      {23, 4, 5, false, "5", "5"},
      {24, 2, 3, true, "3", "3"},      {25, 9, 1000, false, "700", "1000"}, {26, 9, 1000, true, "1000", "1000"},
      {27, 10, 500, false, "0", "500"}, {28, 14, 100, false, "40", "100"}, {29, 14, 100, true, "100", "100"},
      {30, 15, 1, false, "0", "1"},    {31, 16, 10, false, "0", "10"},   {32, 17, 30, false, "0", "30"},
      {33, 17, 30, true, "30", "30"},  {34, 18, 1, false, "0", "1"},     {35, 19, 1, false, "0", "1"},
      {36, 19, 1, true, "1", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const Value row = task(c.id, 1, c.kind, c.value, 0);
    useTasks(Value::array({row}), {{c.id, c.done}});
    auto cell = kx::UIBase::create<kx::xkq_activityCell>();
    scene_->addChild(cell);
    cell->setActInfo({row}, 1, 0);
    EXPECT_EQ(cell->currentText->getString(), c.current);
    EXPECT_EQ(cell->goalText->getString(), c.goal);
    // Task 23 is the one case whose flag changes while the row is filled; all the others keep the
    // flag they started with.
    const bool doneNow = c.done || c.id == 23;
    EXPECT_EQ(engine::getBool(kx::DataManager.curMissonID[0], "state"), doneNow);
    EXPECT_EQ(cell->claimButton->isVisible(), doneNow);
  }
}

TEST_F(TaskWindowTest, ChoosingAnotherTabTakesTheHintsInFlightOff) {
  reply(1026, "finishTaskRes", {{"result", 1}});
  // The type picks the tab: task 40 is on the first, which is the one open at the start, and task
  // 50 on the second.
  useTasks(Value::array({task(40, 1, 6, "1|1", 0, {{"diamond", 30}, {"gold", 200}}), task(50, 2, 11, 9, 0)}),
           {{40, true}, {50, false}});
  auto window = open();
  ASSERT_EQ(window->cellTab.size(), 1u);
  window->cellTab[0]->claim();
  ASSERT_TRUE(settle());  // the hints rise once the server accepts the claim
  // One hint for each kind of reward, here diamonds and gold.
  ASSERT_EQ(window->tishiTab.size(), 2u);
  engine::Director::instance().stepFrame();
  // A copy of the shared pointers, not a reference: chooseTab empties tishiTab, and the nodes must
  // outlive that for their parent to be checked afterwards.
  const std::vector<std::shared_ptr<engine::Node>> hints = window->tishiTab;
  ASSERT_TRUE(hints[0]->isVisible());
  window->chooseTab(2);
  EXPECT_TRUE(window->tishiTab.empty());
  for (const auto& hint : hints) EXPECT_EQ(hint->getParent(), nullptr);
  ASSERT_TRUE(settle());
}

TEST_F(TaskWindowTest, TabsListTheirRowsAndRedDotsShowDoneTasks) {
  useTasks(Value::array({task(1, 1, 1, 1, 0), task(2, 2, 6, "1|1", 0), task(3, 2, 11, 5, 0), task(4, 3, 11, 5, 0)}),
           {{1, false}, {2, true}, {3, false}, {4, false}});
  // Its flag is on but its id matches no design row, so it must neither light a dot nor add a row
  // to a tab.
  kx::DataManager.curMissonID.push_back({{"id", 0}, {"state", true}});  // a finished chain
  kx::Config.FriendCount = 1;  // filling any row marks the friends task done
  auto window = open();
  EXPECT_EQ(window->cellTab.size(), 1u);
  // Task 1 starts with its flag off. Its goal is one friend and FriendCount is 1, so building the
  // window is enough to mark it done and light this dot; the second dot comes from the flag of
  // task 2.
  EXPECT_TRUE(window->redDots[0]->isVisible());
  EXPECT_TRUE(window->redDots[1]->isVisible());
  EXPECT_FALSE(window->redDots[2]->isVisible());
  // The tab that is open swaps its button for its marker.
  EXPECT_FALSE(window->tabButtons[0]->isVisible());
  EXPECT_TRUE(window->tabMarkers[0]->isVisible());

  window->chooseTab(2);
  ASSERT_EQ(window->cellTab.size(), 2u);
  EXPECT_EQ(window->cellTab[0]->Dutyid, 2);
  // cellid is the place within the open tab, counted from 1, and not the task id, which is 3 for
  // this row.
  EXPECT_EQ(window->cellTab[1]->cellid, 2);
  // Rows stack from the top of the list at a 100 px pitch.
  const float top = window->list->getInnerContainerSize().height;
  EXPECT_FLOAT_EQ(window->cellTab[0]->getPositionY(), top - 100);
  EXPECT_FLOAT_EQ(window->cellTab[1]->getPositionY(), top - 200);
  window->chooseTab(3);
  EXPECT_EQ(window->cellTab.size(), 1u);
  // Opening wrote the file with the flags as they were then.
  auto saved = file();
  ASSERT_TRUE(saved && saved->is_array());
  // The four tasks and the entry of the finished chain, which must survive the save although it
  // has no row.
  EXPECT_EQ(saved->size(), 5u);
}

TEST_F(TaskWindowTest, AcceptedClaimGrantsRaisesHintsAndMovesTheChainOn) {
  // Task 41 is in the table but has no progress entry, so the window opens with 40 and 50 only. It
  // comes in through the afterid of task 40 once that is claimed.
  useTasks(Value::array({task(40, 1, 6, "1|1", 41, {{"diamond", 30}, {"gold", 200}}), task(41, 1, 11, 5, 0),
                         task(50, 1, 11, 9, 0)}),
           {{40, true}, {50, false}});
  auto window = open();
  ASSERT_EQ(window->cellTab.size(), 2u);
  ASSERT_EQ(window->cellTab[0]->Dutyid, 40);
  EXPECT_TRUE(window->redDots[0]->isVisible());
  // One reward icon per kind, in the first two slots moved 45 px to the left.
  EXPECT_EQ(window->cellTab[0]->slots[0]->getChildrenCount(), 1u);
  EXPECT_EQ(window->cellTab[0]->slots[1]->getChildrenCount(), 1u);

  // Holds the row itself, because an accepted claim takes it out of cellTab and index 0 then means
  // another task.
  auto claimed = window->cellTab[0];
  claimed->claim();
  // Comes before the first answer has arrived, so the row must remember by itself that a claim is
  // on its way. The request count further down proves that one message went out.
  claimed->claim();  // a second claim pays nothing more
  EXPECT_EQ(engine::getInt(record(), "gold"), 100);  // nothing before the server accepts
  ASSERT_TRUE(settle());
  // The grants are added to the starting record: 10 + 30 diamonds and 100 + 200 gold.
  EXPECT_EQ(engine::getInt(record(), "diamond"), 40);
  EXPECT_EQ(engine::getInt(record(), "gold"), 300);
  ASSERT_EQ(window->tishiTab.size(), 2u);
  EXPECT_FLOAT_EQ(window->tishiTab[1]->getPositionY(), window->tishiTab[0]->getPositionY() - 75);
  // The next task of the chain stands at the end of the tab.
  ASSERT_EQ(window->cellTab.size(), 2u);
  EXPECT_EQ(window->cellTab[0]->Dutyid, 50);
  EXPECT_EQ(window->cellTab[1]->Dutyid, 41);
  EXPECT_FALSE(window->redDots[0]->isVisible());
  auto saved = file();
  ASSERT_TRUE(saved);
  // The order differs from that of the tab: in the progress list task 41 takes over the place of
  // task 40, ahead of 50, while its row is added behind the others.
  EXPECT_EQ(*saved, Value::parse(R"([{"id":41,"state":false},{"id":50,"state":false}])"));

  // The first hint shows after one tick, the second 25 ticks later.
  engine::Director::instance().stepFrame();
  EXPECT_TRUE(window->tishiTab[0]->isVisible());
  EXPECT_FALSE(window->tishiTab[1]->isVisible());
  engine::Director::instance().stepFrames(25);
  EXPECT_TRUE(window->tishiTab[1]->isVisible());

  auto requests = received(1026, "finishTaskReq");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(engine::getInt(requests[0], "taskId"), 40);

  // After a restart the login reads the advanced chain back.
  kx::DataManager.curMissonID = Value::array();
  kx::DataManager.RenWuTab = Value::array();
  kx::loadTaskList();
  ASSERT_EQ(kx::DataManager.RenWuTab.size(), 2u);
  EXPECT_EQ(engine::getInt(kx::DataManager.RenWuTab[0], "id"), 41);
}

// A claim the server refuses (a daily count that midnight started again) pays nothing and
// moves nothing on: the row shows the task open again, as the server sees it, and says why.
TEST_F(TaskWindowTest, RefusedClaimGrantsNothingAndShowsTheTaskOpenAgain) {
  reply(1026, "finishTaskRes", {{"result", 2}});
  // The local flag is off, so the task becomes claimable only through the server's finished list
  // set on the next line. Task 96 would follow if the claim went through; the single row at the
  // end shows that it did not.
  useTasks(Value::array({task(95, 1, 2, 1, 96, {{"gold", 300}, {"exp", 60}}), task(96, 1, 2, 3, 0)}), {{95, false}});
  kx::DataManager.NetwanchengID = Value::parse("[95]");
  auto window = open();
  ASSERT_EQ(window->cellTab.size(), 1u);
  ASSERT_TRUE(window->cellTab[0]->claimButton->isVisible());
  // A copy of the whole record, so that a change to any field shows up, not just to the gold and
  // exp this task would pay.
  const Value before = record();
  claimOn(window->cellTab[0]);
  EXPECT_EQ(record(), before);
  ASSERT_EQ(window->cellTab.size(), 1u);
  // Looked up again after the answer, so the checks hold for whatever row the window now shows, be
  // it the old one or a rebuilt one.
  const auto& row = window->cellTab[0];
  EXPECT_EQ(row->Dutyid, 95);
  EXPECT_TRUE(row->isVisible());
  EXPECT_FALSE(row->claimButton->isVisible());
  EXPECT_TRUE(row->goButton->isVisible());
  EXPECT_FALSE(window->redDots[0]->isVisible());
  // The id has to leave this list together with the flag. If it stayed, the next filling of the
  // row would find it there and mark the task done again.
  EXPECT_TRUE(kx::DataManager.NetwanchengID.empty());
  EXPECT_EQ(kx::DataManager.curMissonID, Value::parse(R"([{"id":95,"state":false}])"));
  EXPECT_EQ(file(), Value::parse(R"([{"id":95,"state":false}])"));
  // The one hint is the message about the refusal; no reward hint may join it.
  ASSERT_EQ(window->tishiTab.size(), 1u);
  EXPECT_EQ(sent(1001), 0u);
}

TEST_F(TaskWindowTest, TheLastTaskOfAChainLeavesAFinishedMarkThatTheNextStartKeeps) {
  // Chain 114 is a single task.
  useTasks(Value::array({task(114, 1, 6, "1|1", 0, {{"gold", 10}})}), {{114, true}});
  auto window = open();
  ASSERT_EQ(window->cellTab.size(), 1u);
  reply(1026, "finishTaskRes", Value{{"result", 1}});
  window->cellTab[0]->claim();
  ASSERT_TRUE(settle());
  auto saved = file();
  ASSERT_TRUE(saved);
  // With no next task the entry is kept under the negated id and its flag goes off. It no longer
  // matches a design row, but it still records which chain has ended.
  EXPECT_EQ(*saved, Value::parse(R"([{"id":-114,"state":false}])"));

  // Must exist before the load, so that a line about a dropped entry would be caught.
  engine::LogCapture capture;
  kx::DataManager.curMissonID = Value::array();
  kx::DataManager.RenWuTab = Value::array();
  kx::loadTaskList();
  EXPECT_FALSE(capture.hasLine("dropped"));
  EXPECT_EQ(kx::DataManager.curMissonID, Value::parse(R"([{"id":-114,"state":false}])"));
  EXPECT_TRUE(kx::DataManager.RenWuTab.empty());  // not offered again
}

TEST_F(TaskWindowTest, ExperienceOverSeveralLevelsGivesOnePopupWithTheSums) {
  const Value& levels = kx::DataManager.EXPTab;
  // The sums below read the rows of levels 1 to 3, at indexes 0 to 2.
  ASSERT_GE(levels.size(), 3u);
  // Going from level 1 to 3 costs the exp of the first two rows. The reward is 7 more than that,
  // and these 7 must be left over as exp on level 3.
  const long long toLevel3 = engine::getInt(levels[0], "exp") + engine::getInt(levels[1], "exp");
  useTasks(Value::array({task(60, 1, 6, "1|1", 0, {{"exp", toLevel3 + 7}})}), {{60, true}});
  record()["strength"] = 15;
  // The popup is created through the registry by its class name, so the name has to be registered
  // before the claim.
  kx::classRegistry.add("IdlevelUp", [] { return std::shared_ptr<engine::Node>(kx::UIBase::create<kx::IdlevelUp>()); });
  auto window = open();
  claimOn(window->cellTab[0]);
  size_t popups = 0;
  // Counts the popups among the window's children: two levels gained at once must share a single
  // one.
  for (const auto& child : window->getChildren()) popups += dynamic_cast<kx::IdlevelUp*>(child.get()) ? 1 : 0;
  EXPECT_EQ(popups, 1u);
  EXPECT_EQ(engine::getInt(record(), "level"), 3);
  EXPECT_EQ(engine::getInt(record(), "exp"), 7);
  // The level gifts come from the rows of the levels reached, 2 and 3, so the sum starts at index
  // 1, one row later than the exp sum.
  const long long gold = engine::getInt(levels[1], "gold") + engine::getInt(levels[2], "gold");
  const long long stamina = engine::getInt(levels[1], "strength") + engine::getInt(levels[2], "strength");
  EXPECT_EQ(engine::getInt(record(), "gold"), 100 + gold);
  EXPECT_EQ(engine::getInt(record(), "strength"), 15 + stamina);
  // The order is gold, strength and the new level.
  EXPECT_EQ(window->lastLevelUp, (std::vector<long long>{gold, stamina, 3}));

  // At the last level the experience is added and the level stays.
  const auto last = kx::xkq_activityCell::getstrCoin(static_cast<long long>(levels.size()), 50);
  EXPECT_EQ(last.level, static_cast<long long>(levels.size()));
  EXPECT_EQ(last.exp, 50);
  EXPECT_EQ(last.gold, 0);
}

TEST_F(TaskWindowTest, ChainEndLeavesAGapAndTheClosingTaskClosesIt) {
  // Tasks 114 and 70 both end their chains, yet claiming them has different effects: the row of 70
  // turns into a hidden gap, while claiming 114 shortens the list.
  useTasks(Value::array({task(114, 1, 6, "1|1", 0, {{"credit", 5}}), task(70, 1, 6, "1|1", 0, {{"credit", 5}}),
                         task(71, 1, 11, 9, 0)}),
           {{114, true}, {70, true}, {71, false}});
  auto window = open();
  ASSERT_EQ(window->cellTab.size(), 3u);
  // Kept so that its visibility can be checked after the claim without relying on its index.
  auto row70 = window->cellTab[1];
  claimOn(row70);
  EXPECT_EQ(window->cellTab.size(), 3u);  // a hidden gap until the next build
  EXPECT_FALSE(row70->isVisible());
  auto saved = file();
  ASSERT_TRUE(saved);
  // The entry keeps its place in the list, between those of 114 and 71, and only its id is
  // negated.
  EXPECT_EQ((*saved)[1], Value::parse(R"({"id":-70,"state":false})"));  // the chain is over

  // Must be read before the next claim, which starts to move this row.
  const float y71 = window->cellTab[2]->getPositionY();
  claimOn(window->cellTab[0]);  // task 114
  ASSERT_EQ(window->cellTab.size(), 2u);
  // The row that was third is now second, and its cellid has to follow.
  EXPECT_EQ(window->cellTab[1]->cellid, 2);
  // The row slides to its new place, so time has to pass before its position is compared; it ends
  // one 100 px pitch higher.
  advance(0.25);
  EXPECT_FLOAT_EQ(window->cellTab[1]->getPositionY(), y71 + 100);
  // Both claims have paid: 5 + 5.
  EXPECT_EQ(engine::getInt(record(), "credit"), 10);
}

TEST_F(TaskWindowTest, RewardsWithoutADesignRowAreSkippedAndNegativeAmountsGiveNothing) {
  // Four rewards that must give nothing: a negative amount, an item and an equipment id with no
  // design row, and an amount that is not a number. The claim itself is still accepted.
  useTasks(Value::array({task(80, 1, 6, "1|1", 0, {{"gold", -50}, {"itemID", 99}, {"itemnum", 2}, {"equipmentID", 999},
                                                   {"diamond", "x"}})}),
           {{80, true}});
  auto window = open();
  claimOn(window->cellTab[0]);
  EXPECT_EQ(engine::getInt(record(), "gold"), 100);
  EXPECT_EQ(engine::getInt(record(), "diamond"), 10);
  EXPECT_TRUE(record()["itemList"].empty());
  // A reward that is skipped must not raise a hint either.
  EXPECT_TRUE(window->tishiTab.empty());
}

TEST_F(TaskWindowTest, ItemRewardsStackExceptTheTimedItem) {
  useTasks(Value::array({task(90, 1, 6, "1|1", 0, {{"itemID", 2}, {"itemnum", 3}}),
                         task(91, 1, 6, "1|1", 0, {{"itemID", 1}, {"itemnum", 3}})}),
           {{90, true}, {91, true}});
  auto window = open();
  claimOn(window->cellTab[0]);
  // Index 1 is still task 91, because the first claim ended a chain and left its row in cellTab as
  // a hidden gap.
  claimOn(window->cellTab[1]);
  // Both tasks pay three pieces. Item 2 gets them all in one entry with count 3, while item 1 gets
  // a count of 1 and a running time in their place.
  EXPECT_EQ(record()["itemList"], Value::parse(R"([{"itemId":2,"count":3,"time":0},{"itemId":1,"count":1,"time":604800}])"));
}

TEST_F(TaskWindowTest, ClaimGuideStepPointsAtADoneRowAndEndsGuideOneWithoutABar) {
  reply(1029, "updateGuideRes", {{"result", 1}});
  useTasks(Value::array({task(30, 1, 11, 5, 0), task(31, 1, 6, "1|1", 0, {{"gold", 50}})}), {{30, false}, {31, true}});
  kx::Config.isOpenGuide = true;
  // Steps 1 to 27 count as done, so step 28, the one about claiming, is next when the window
  // opens.
  for (int step = 1; step <= 27; ++step) kx::Config.guide.guideData[step].isGuide = true;
  auto window = open();
  // The first row has no claim button to point at: the step goes to the row that has one.
  EXPECT_TRUE(kx::Config.guide.guideData[28].isGuide);
  advance(0.2);
  // Goes through a real touch and not through claim(), so the button must be reachable while the
  // guide is showing.
  ASSERT_TRUE(engine::tapWidget(window->cellTab[1]->claimButton));
  ASSERT_TRUE(settle());
  // The tap on the row's button also completes step 29.
  EXPECT_TRUE(kx::Config.guide.guideData[29].isGuide);
  EXPECT_FALSE(kx::Config.isOpenGuide);  // no bar to point at: the last step is skipped
  EXPECT_EQ(engine::getInt(record(), "gold"), 150);
}

TEST_F(TaskWindowTest, ClaimGuideStepWaitsWhileNoRowIsDone) {
  useTasks(Value::array({task(30, 1, 11, 5, 0)}), {{30, false}});
  kx::Config.isOpenGuide = true;
  for (int step = 1; step <= 27; ++step) kx::Config.guide.guideData[step].isGuide = true;
  open();
  // Step 28 must stay unmarked, so that it can still be shown later, once there is a claim button
  // to point at.
  EXPECT_FALSE(kx::Config.guide.guideData[28].isGuide);
}

// Stands for the top bar that hosts the window.
class FakeTopBar : public engine::Node, public kx::TopBarLinks {
 public:
  void setBtnType(int) override {}
  // The setters just keep the last number they were given, for the tests to compare.
  void setStringGold(double g) override { gold = g; }
  void setStringDimand(double d) override { diamonds = d; }
  void upData() override {}
  void HaoyouScene() override { ++friendScreens; }
  void CLoseCallBack1() override { ++closes; }
  engine::Node* backButtonNode() override { return nullptr; }
  // No real total is negative, so -1 tells "never set" apart from a total of 0.
  double gold = -1, diamonds = -1;
  int friendScreens = 0, closes = 0;
};

TEST_F(TaskWindowTest, GoButtonsLeadByTargetGroup) {
  Value rows = Value::array({task(3, 1, 11, 5, 0), task(9, 1, 11, 5, 0), task(50, 1, 11, 5, 0),
                             task(114, 1, 19, 1, 0), task(60, 1, 11, 5, 0)});
  // task() gives each row modetype 1, so the group is set here by index: 0 for tasks 3 and 9, 1
  // for task 50, 2 for task 114 and 3 for task 60.
  rows[0]["modetype"] = 0;
  rows[1]["modetype"] = 0;
  rows[2]["modetype"] = 1;
  rows[3]["modetype"] = 2;
  rows[4]["modetype"] = 3;
  useTasks(rows, {{3, false}, {9, false}, {50, false}, {114, false}, {60, false}});
  auto bar = std::make_shared<FakeTopBar>();
  scene_->addChild(bar);
  auto window = kx::UIBase::create<kx::xkq_Activity>();
  bar->addChild(window);
  // open() puts the window straight into the scene, where it has no bar; here the window is hung
  // under the bar and given it as its parent, so that the rows' calls can reach it.
  window->setParent(bar);
  ASSERT_EQ(window->cellTab.size(), 5u);
  auto rowOf = [&](long long id) {
    for (auto& row : window->cellTab) {
      if (row->Dutyid == id) return row;
    }
    // An explicit empty pointer: both returns of the lambda must have the same type for it to be
    // deduced.
    return std::shared_ptr<kx::xkq_activityCell>();
  };
  // Within group 0 the task id decides: task 3 opens the friends screen, while task 9 closes the
  // window.
  rowOf(3)->Duty(3);
  EXPECT_EQ(bar->friendScreens, 1);
  rowOf(9)->Duty(9);
  rowOf(50)->Duty(50);
  EXPECT_EQ(bar->closes, 2);
  // Group 3 leads nowhere: the number of closes stays at 2 and the same scene keeps running.
  rowOf(60)->Duty(60);
  EXPECT_EQ(bar->closes, 2);
  EXPECT_EQ(engine::Director::instance().getRunningScene(), scene_);

  kx::classRegistry.add("LevelMapScene", [] { return std::shared_ptr<engine::Node>(kx::LevelMapScene::create()); });
  // Has to come last, because it replaces the running scene that holds the window.
  rowOf(114)->Duty(114);
  auto* map = dynamic_cast<kx::LevelMapScene*>(engine::Director::instance().getRunningScene().get());
  ASSERT_TRUE(map);
  // The map must come up with the details of level 1 already open.
  EXPECT_TRUE(map->levelDetails);
  EXPECT_EQ(kx::Config.currentLevel, 1);
}

TEST_F(TaskWindowTest, ClaimShowsTheNewTotalsOnTheBar) {
  useTasks(Value::array({task(40, 1, 6, "1|1", 0, {{"diamond", 30}, {"gold", 200}})}), {{40, true}});
  auto bar = std::make_shared<FakeTopBar>();
  scene_->addChild(bar);
  auto window = kx::UIBase::create<kx::xkq_Activity>();
  bar->addChild(window);
  window->setParent(bar);
  claimOn(window->cellTab[0]);
  // The bar gets the new totals, 100 + 200 and 10 + 30, not the amounts just granted.
  EXPECT_EQ(bar->gold, 300);
  EXPECT_EQ(bar->diamonds, 40);
}

TEST(RewardIconCellTest, ClassByAmount) {
  // The class follows the number of digits: 9 has one and 10 has two. From five digits on there is
  // no larger class, so 10000 and 123456 share the last one.
  EXPECT_EQ(kx::RewardIconCell::classFor(9), "qzm_ActivityIcon");
  EXPECT_EQ(kx::RewardIconCell::classFor(10), "qzm_Icon2");
  EXPECT_EQ(kx::RewardIconCell::classFor(999), "qzm_Icon3");
  EXPECT_EQ(kx::RewardIconCell::classFor(9999), "qzm_Icon4");
  EXPECT_EQ(kx::RewardIconCell::classFor(10000), "qzm_Icon5");
  EXPECT_EQ(kx::RewardIconCell::classFor(123456), "qzm_Icon5");
}

TEST_F(TaskWindowTest, RewardCellShowsItsAmount) {
  auto cell = kx::RewardIconCell::createFor(5);
  // The label already reads "1000" before any amount is set, so whoever creates a cell has to call
  // setText1, which takes a string or a number.
  EXPECT_EQ(cell->amountLabel->getString(), "1000");
  cell->setText1("250");
  EXPECT_EQ(cell->amountLabel->getString(), "250");
  cell->setText1(7);
  EXPECT_EQ(cell->amountLabel->getString(), "7");
  // Touches must pass through the icon, so that it does not block what lies beneath it.
  EXPECT_FALSE(cell->panel->isSwallowTouches());
}

}  // namespace
