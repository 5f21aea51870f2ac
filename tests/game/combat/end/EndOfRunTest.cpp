// The end of a run: the adventure win with its level result report and settlement, the
// endless death with the settlement that reports it, and the task-progress hooks.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/combat/BulletLayer.h"
#include "app/combat/Combat.h"
#include "app/combat/MonsterLayer.h"
#include "app/combat/UICombatLayer.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/ProtoDelegate.h"
#include "app/datas/objects/Role.h"
#include "app/results/Msettle.h"
#include "app/results/Settle.h"
#include "engine/ui/TextAtlas.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/net/HttpClient.h"
#include "engine/proto/ProtoCodec.h"
#include "game/combat/BattleFixture.h"
#include "game/net/NetTestServer.h"
#include "kxcore/ClassRegistry.h"
#include "kxcore/manager/NetManager.h"
#include "support/FrameWaits.h"

namespace {

using engine::Value;

// A stage 1000 px long without placeholders: scrolled through 40 px after the start.
constexpr const char* kShortStage = R"({"format":"morv-layout","version":1,"root":{"kind":"Node","children":[
  {"kind":"Panel","name":"Panel_1","tag":0,"size":[1000,640],"children":[]}]}})";
// A long empty stage for endless runs.
constexpr const char* kLongStage = R"({"format":"morv-layout","version":1,"root":{"kind":"Node","children":[
  {"kind":"Panel","name":"Panel_1","tag":0,"size":[20000,640],"children":[]}]}})";

// Binary mode keeps the descriptor bytes unchanged. A file that cannot be opened gives an empty
// string, not an error.
std::string readSourceFile(const std::string& rel) {
  std::ifstream in(std::string(MORV_SOURCE_DIR) + "/" + rel, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs a battle against a loopback server that answers its result reports. The same descriptor set
// serves the game and codec_, so the tests can encode replies and decode what was sent.
class EndOfRunTest : public kxtest::BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    const std::string descriptors = readSourceFile("res/ProtoBuf/protobuf.pb");
    // Registration has to come before setReplies, which encodes with this codec and dereferences
    // the result without a check.
    ASSERT_TRUE(codec_.registerDescriptorSet(descriptors));
    put("res/ProtoBuf/protobuf.pb", descriptors);
    put("res/juqingmoshi/short.csb", kShortStage);
    for (const char* layout : {"res/Racing modes and settlement/M Racing modes and settlement.csb",
                               "res/Racing modes and settlement/Racing modes and settlement_1.csb"}) {
      // The settlement windows use their real layouts because the tests read labels and scores
      // from them. The stages are replaced by empty ones, so no enemy disturbs the numbers.
      put(layout, readSourceFile(layout));
    }
    put("res/wujinmoshi/awujin1.csb", kLongStage);
    put("res/jiangliguanqia/1jiangli1.csb", kLongStage);
    prepareState();
    if (!kx::classRegistry.has("Prewar")) {
      kx::classRegistry.add("Prewar", [] { return engine::Scene::create("Prewar"); });
    }

    // Message 1011 gets the level result and any other message the endless result. The lock is
    // needed because setReplies can change both strings while the server is running.
    server_ = std::make_unique<nettest::NetTestServer>([this](const kx::RequestFrame& request) {
      std::lock_guard lock(mutex_);
      const std::string body = request.msgId == 1011 ? reply1011_ : reply1010_;
      return nettest::answer(request, 2, body);
    });
    // The manager is renewed before it gets its delegate and address, and the address exists only
    // once the server has been made. Replies are in place before a test can start a battle.
    kx::resetNetManager();
    kx::netManager->setProtoDelegate(kx::ProtoDelegate::getInstance());
    kx::netManager->setHttpUrl(server_->url());
    setReplies(1, 1);
  }

  // The order matters: the battle goes first so that it starts no more requests, pending requests
  // are cancelled while their server still exists, and the manager is renewed last. A test may
  // already have dropped battle_, hence the null check.
  void TearDown() override {
    if (battle_) battle_->clearData();
    battle_.reset();
    engine::HttpClient::instance().cancelAll();
    server_.reset();
    kx::resetNetManager();
    BattleFixture::TearDown();
  }

  // Kept apart from SetUp because the task hook cases wipe the shared state and need this base
  // again. Mission row 2 supplies the counts of 6 and 4 that the win test finds in the newly
  // opened level.
  static void prepareState() {
    kx::DataManager.actorData = Value::parse(R"({"attack":60,"hp":100})");
    kx::DataManager.petData = Value::parse(R"({"attack":0,"hp":0})");
    kx::DataManager.datas["mission"] =
        Value::parse(R"([{"id":1,"fightCount":5,"sweepCount":3,"count1":9000,"count2":90,"count3":90},
                       {"id":2,"fightCount":6,"sweepCount":4,"count1":9000,"count2":90,"count3":90}])");
    kx::Config.isOpenGuide = false;
    kx::Config.isPet = false;
    kx::Config.currentName = "short";
  }

  // Result 1 accepts the report and 0 refuses it. The 100 gold of an accepted level result is
  // added to the run's own gold in the settlement.
  void setReplies(int result1011, int result1010) {
    std::lock_guard lock(mutex_);
    reply1011_ = *codec_.encode("protoMorv.missionResultRes", {{"result", result1011}, {"gold", 100}});
    reply1010_ = *codec_.encode("protoMorv.noEndResultRes", {{"result", result1010}});
  }

  void startBattle(bool endless) {
    // Mode is true for endless and false for adventure. It must be set before the base fixture
    // builds the battle.
    kx::Config.Mode = endless;
    BattleFixture::startBattle();
  }

  // Steps frames with short pauses so the loopback server can answer.
  template <typename Done>
  static bool stepUntil(Done done, int maxFrames = testsupport::kUntilDone) {
    return testsupport::stepUntil(done, maxFrames);
  }

  // The decoded bodies of the requests the server received with that message.
  std::vector<Value> received(int msgId, const std::string& message) const {
    // A body that cannot be decoded becomes an empty value instead of being skipped, so the size
    // of the result still equals the number of requests sent.
    std::vector<Value> out;
    for (const auto& frame : server_->frames()) {
      if (frame.msgId == msgId) out.push_back(codec_.decode("protoMorv." + message, frame.body).value_or(Value()));
    }
    return out;
  }

  // Returns the first direct child of the running scene that has type T, or null when there is no
  // scene or no such child. The scene owns the window, so the pointer is good only while the
  // window stays there.
  template <class T>
  static T* runningChild() {
    auto scene = engine::Director::instance().getRunningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren()) {
      if (auto* window = dynamic_cast<T*>(child.get())) return window;
    }
    return nullptr;
  }
  static kx::Settle* settlement() { return runningChild<kx::Settle>(); }

  static std::string runningScene() {
    auto scene = engine::Director::instance().getRunningScene();
    return scene ? scene->getName() : "";
  }

  engine::ProtoCodec codec_;
  // Guards reply1011_ and reply1010_, which the tests write and the server's callback reads.
  std::mutex mutex_;
  std::string reply1011_;
  std::string reply1010_;
  std::unique_ptr<nettest::NetTestServer> server_;
};

TEST_F(EndOfRunTest, AdventureWinReportsTheRunAndEndsOnItsSettlement) {
  // The level played is also the highest one open, which is the condition for a win to open the
  // next.
  kx::Config.currentLevel = 1;
  kx::Config.openLevel = 1;
  kx::DataManager.userData["missionsData"] =
      Value::parse(R"([{"missionId":1,"star1":0,"star2":0,"star3":0,"fightCount":5,"sweepCount":3}])");
  startBattle(false);
  // These three values fix every later number: 500 + 4 × 20 + 21 × 7 = 727 points. Stars 1 and 3
  // are set by hand and star 2 is left out, so a mix-up between stars would show.
  battle_->score = 500;
  battle_->maxCombo = 4;
  battle_->count = 21;
  battle_->combat->isOpenStar1 = true;
  battle_->combat->isOpenStar3 = true;

  advance(3.5);  // the start wait, then 40 px of scroll: the level is won and the hero flies off
  ASSERT_TRUE(battle_->cc);
  EXPECT_FALSE(battle_->cc->isRunning());
  // The run-off alone does not count the win; the counter moves only with the level-won steps.
  EXPECT_EQ(kx::Config.TongguanNum, 0);
  advance(3.0);  // a map without a boss: the level-won steps 3 s after the run-off
  EXPECT_EQ(kx::Config.TongguanNum, 1);
  EXPECT_TRUE(kx::Config.TongguanState);
  ASSERT_TRUE(battle_->mbattle);  // the level-clear banner
  EXPECT_TRUE(battle_->mbattle->isVisible());
  EXPECT_EQ(kx::DataManager.StartNum, 21);
  // The banner is already up, yet nothing has been sent: the report follows later as a step of its
  // own.
  EXPECT_TRUE(received(1011, "missionResultReq").empty());

  // The report 8 s after the run-off, then the settlement with the reply's gold.
  ASSERT_TRUE(stepUntil([&] { return runningChild<kx::Msettle>() != nullptr; }));
  // The reply's 100 gold plus the 20 the run earned.
  EXPECT_EQ(runningChild<kx::Msettle>()->settleui->goldLabel->getString(), "120");
  EXPECT_EQ(runningChild<kx::Msettle>()->settleui->lastScore, 500 + 4 * 20 + 21 * 7);
  // Exactly one report may leave the client, even though many frames have passed since the win.
  const auto sent = received(1011, "missionResultReq");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(engine::getInt(sent[0], "star1"), 1);
  EXPECT_EQ(engine::getInt(sent[0], "star2"), 0);
  EXPECT_EQ(engine::getInt(sent[0], "star3"), 1);
  EXPECT_EQ(engine::getInt(sent[0], "point"), 500 + 4 * 20 + 21 * 7);
  EXPECT_EQ(engine::getInt(sent[0], "gold"), 20);  // floor(21 × 0.955)

  const Value& missions = kx::DataManager.userData["missionsData"];
  // One row existed before the run, so the second was appended for the level just opened.
  ASSERT_EQ(missions.size(), 2u);
  EXPECT_EQ(engine::getInt(missions[0], "star1"), 1);
  EXPECT_EQ(engine::getInt(missions[0], "star3"), 1);
  EXPECT_EQ(kx::Config.openLevel, 2);
  EXPECT_EQ(engine::getInt(missions[1], "missionId"), 2);
  EXPECT_EQ(engine::getInt(missions[1], "fightCount"), 6);
  EXPECT_EQ(engine::getInt(missions[1], "sweepCount"), 4);
  // The new level starts without stars; those just earned belong to the first row.
  EXPECT_EQ(engine::getInt(missions[1], "star1"), 0);
}

TEST_F(EndOfRunTest, LevelResultReplyOpensTheNextLevelUpToThirtyAndARefusalChangesNothing) {
  struct Case {
    int level;
    int openLevel;
    int result;
    int openAfter;
    bool callback;
  };
  // In turn: level 29 opens 30, level 30 has nothing further to open, a replay of level 3 leaves 5
  // as the highest, and a refused report opens nothing.
  const Case cases[] = {{29, 29, 1, 30, true}, {30, 30, 1, 30, true}, {3, 5, 1, 5, true}, {1, 1, 0, 1, false}};
  startBattle(false);
  for (const Case& c : cases) {
    kx::Config.currentLevel = c.level;
    kx::Config.openLevel = c.openLevel;
    // Emptied for each case, so the size afterwards shows whether a row was appended.
    kx::DataManager.userData["missionsData"] = Value::array();
    setReplies(c.result, 1);
    bool called = false;
    bool refused = false;
    // Requests pile up over the cases, so the wait compares with the count before this one.
    const size_t before = server_->frames().size();
    battle_->ResNetLevelData([&](const Value&, const Value&) { called = true; }, [&] { refused = true; });
    // A frame at the server proves only that the request arrived. The empty request buffer shows
    // that the client has also finished with the reply, so both are awaited before the state is
    // read.
    ASSERT_TRUE(stepUntil([&] { return server_->frames().size() > before && kx::netManager->getRequestBuffer().empty(); }));
    EXPECT_EQ(kx::Config.openLevel, c.openAfter) << "level " << c.level;
    // A row is appended exactly when openLevel rises, which among these cases happens for level 29
    // alone.
    EXPECT_EQ(kx::DataManager.userData["missionsData"].size(), c.openAfter != c.openLevel ? 1u : 0u);
    EXPECT_EQ(called, c.callback) << "level " << c.level;
    EXPECT_EQ(refused, !c.callback) << "level " << c.level;  // a refused result still ends the run
  }
}

TEST_F(EndOfRunTest, EndlessDeathStopsTheFieldOnceAndEndsOnTheSettlementThatReportsTheRun) {
  startBattle(true);
  // Gives the endless run time to cover some distance, so that the metres below are above zero.
  advance(4.0);
  battle_->score = 300;
  battle_->maxCombo = 2;
  battle_->count = 5;
  kx::Role& hero = *battle_->roleTab.front();
  // Twice the maximum health makes a single hit deadly.
  hero.setHurtHp(hero.maxHp * 2);
  advance(0.1);
  const float stoppedAt = battle_->currentMap()->getPositionX();
  // Five pixels make one metre and a started metre counts in full: 496 px is 99.2, so 100 metres.
  const int metres = static_cast<int>(std::ceil(battle_->currentPosX / 5));
  EXPECT_GT(metres, 0);
  EXPECT_FALSE(battle_->isUpdateScheduled());
  advance(0.5);
  // The map has to stand still after the death, since any further scroll would make the reported
  // distance differ from the one shown.
  EXPECT_EQ(battle_->currentMap()->getPositionX(), stoppedAt);
  EXPECT_EQ(kx::Config.FeiXIngMeter, metres);  // the death path ran once
  EXPECT_EQ(kx::Config.DanJuFeiXIngMeter, metres);
  // Both values are copied out at death, ready for the settlement that follows.
  EXPECT_EQ(kx::DataManager.StartNum, 5);
  EXPECT_EQ(kx::DataManager.Distance, metres);
  // Read now, while the battle is still the running screen, for use in the checks after the
  // settlement has opened.
  const long long killmeter = battle_->killmeter;

  // No death-sprint item: 1.2 s after the death the revive offer counts four seconds, then the
  // settlement takes over and reports the run.
  ASSERT_TRUE(stepUntil([&] { return settlement() && !received(1010, "noEndResultReq").empty(); }, 60 * 8));
  // The high score takes just the score and killmeter. Combo and pickups enter the reported points
  // below, not this value.
  EXPECT_EQ(settlement()->settleui->highscore, 300 + killmeter);
  const auto sent = received(1010, "noEndResultReq");
  ASSERT_EQ(sent.size(), 1u);
  // The count of 5 is sent as it is. The adventure factor of 0.955 would have given 4.
  EXPECT_EQ(engine::getInt(sent[0], "gold"), 5);
  EXPECT_EQ(engine::getInt(sent[0], "length"), metres);
  // The sum is rounded down once, at the end. With a killmeter of 10 it would be 300 + 40 + 34 +
  // 35 = 409.
  EXPECT_EQ(engine::getInt(sent[0], "point"),
            static_cast<long long>(std::floor(300 + 2 * 20 + killmeter * 3.4 + 5 * 7)));
  // Reporting the run leaves the summed distance alone, because distance tasks add it up over
  // several runs.
  EXPECT_EQ(kx::Config.FeiXIngMeter, metres);
}

// --- task-progress hooks ---

class TaskHookTest : public EndOfRunTest {
 protected:
  // Starts from an empty task table and an empty list of current tasks, so a test sees only the
  // tasks it adds.
  void SetUp() override {
    EndOfRunTest::SetUp();
    kx::DataManager.datas["task"] = Value::array();
    kx::DataManager.curMissonID = Value::array();
  }

  // Task rows of ids 1, 2, ... of one goal kind, each the current task of its own chain.
  static void tasks(int missionType, const std::vector<Value>& values) {
    // Ids start at 1 on each call, so a second call without clearing the tables would produce
    // duplicate ids.
    long long id = 0;
    for (const Value& value : values) {
      kx::DataManager.datas["task"].push_back({{"id", ++id}, {"missionType", missionType}, {"value", value}});
      kx::DataManager.curMissonID.push_back({{"id", id}, {"state", false}});
    }
  }
  // Returns the flags in the order of curMissonID, which for tasks() is the order of the values
  // given.
  static std::vector<bool> states() {
    std::vector<bool> out;
    for (const auto& entry : kx::DataManager.curMissonID) out.push_back(engine::getBool(entry, "state"));
    return out;
  }
};

TEST_F(TaskHookTest, HooksMarkTheTasksTheirEventMeets) {
  using Battle = kx::UICombatLayer;
  // One case is a battle in one mode, a set of tasks of a single kind, and an event that calls the
  // hook directly. It names the tasks that must be marked and what must be left of the counter.
  struct Case {
    const char* name;
    int missionType;
    // Plain goals are numbers and two-part goals are text with a bar. For missionType 13, "5|3" is
    // level 5 with three stars, and both parts must match: three stars do not meet "5|2".
    std::vector<Value> values;
    bool endless;
    std::function<void(Battle&)> event;
    std::vector<bool> done;
    // Checked after the event, since some hooks zero their counter once a task is met and keep it
    // while the goal is still ahead.
    std::function<bool()> counterAfter;
  };
  // Serves the cases that have no counter to look at.
  auto always = [] { return true; };
  // Most cases sit right at a limit. Two deaths at 500 px give 100 + 100 metres, which meets 150
  // and clears the counter, while one death keeps its 100. At 496 px the run counts as 100 metres,
  // so 100 is met and 101 is not. A boss time of 5 s passes and 6 s fails. In the kill count case
  // the first task takes the 10 and resets it, so an equal second task stays open. The last case
  // shows that text is not converted to a number.
  const std::vector<Case> cases = {
      {"level 5 won with 3 stars", 13, {"5|3", "5|2", "4|3"}, false,
       [](Battle& b) { kx::Config.currentLevel = 5; b.setstar(3); }, {true, false, false}, always},
      {"stars are no endless goal", 13, {"5|3"}, true,
       [](Battle& b) { kx::Config.currentLevel = 5; b.setstar(3); }, {false}, always},
      {"two deaths add their distance", 9, {150}, true,
       [](Battle& b) { b.currentPosX = 500; b.ChongciFeiXing(); b.ChongciFeiXing(); }, {true},
       [] { return kx::Config.FeiXIngMeter == 0; }},
      {"one death short of the distance", 9, {150}, true,
       [](Battle& b) { b.currentPosX = 500; b.ChongciFeiXing(); }, {false},
       [] { return kx::Config.FeiXIngMeter == 100; }},
      {"single-run distance", 10, {100, 101}, true,
       [](Battle& b) { b.currentPosX = 496; b.DanjuChongciFeiXing(); }, {true, false},
       [] { return kx::Config.DanJuFeiXIngMeter == 100; }},
      {"single-run distance is zeroed in adventure", 10, {0}, false,
       [](Battle& b) { kx::Config.DanJuFeiXIngMeter = 7; b.DanjuChongciFeiXing(); }, {false},
       [] { return kx::Config.DanJuFeiXIngMeter == 0; }},
      {"level 25 without a revive bought", 15, {25}, false,
       [](Battle& b) { kx::Config.currentLevel = 25; kx::Config.jinengNum = 2; b.NotUseJineng(); }, {true}, always},
      {"skill used on another level", 15, {24}, false,
       [](Battle& b) { kx::Config.currentLevel = 24; kx::Config.jinengNum = 1; b.NotUseJineng(); }, {false}, always},
      {"two pickups of one kind", 12, {"2|1", "2|2"}, false,
       [](Battle& b) { b.Zidan1 = 2; b.chhongci1 = 1; b.DanJuShiquDaoju(); }, {true, false}, always},
      {"one each of two kinds", 12, {"2|1", "2|2"}, false,
       [](Battle& b) { b.Zidan1 = 1; b.chhongci1 = 1; b.DanJuShiquDaoju(); }, {false, false}, always},
      {"second sprint item picked up", 8, {"1|2"}, false,
       [](Battle& b) { b.EatDaoJu(); b.EatDaoJu(); }, {true}, [] { return kx::Config.DaojuTabnum == 0; }},
      {"a met kill count resets for the next entry", 14, {10, 10}, true,
       [](Battle& b) { kx::Config.Dijinum = 10; b.JIhuiDiJiNum(); }, {true, false},
       [] { return kx::Config.Dijinum == 0; }},
      {"reward runs with the hero's level", 7, {"3|2", "4|1"}, true,
       [](Battle& b) {
         // The current hero is actor 2 at level 3, listed second. Taking the first entry would
         // give level 9 and miss the "3|2" task.
         kx::DataManager.userData["userBaseData"] = {
             {"curActorID", 2}, {"actorinfo", Value::parse(R"([{"actorId":1,"actorLevel":9},{"actorId":2,"actorLevel":3}])")}};
         kx::Config.wujinCishu = 2;
         b.WujinMoshi();
       },
       {true, false}, [] { return kx::Config.wujinCishu == 0; }},
      {"crystals collected", 16, {3, 4}, true,
       [](Battle& b) { kx::Config.ShuijingTab.assign(3, Value(1)); b.GetShuiJingNum(); }, {true, false}, always},
      {"levels won", 11, {3, 4}, false, [](Battle& b) { kx::Config.TongguanNum = 3; b.TongGuanNumState(); },
       {true, false}, always},
      {"first level won", 19, {1}, false, [](Battle& b) { kx::Config.TongguanState = true; b.FirstGuanQia(); },
       {true}, always},
      {"boss beaten in 5 s", 18, {"1|1", "2|1"}, false,
       [](Battle& b) { kx::Config.currentLevel = 1; b.ostime = 100; b.ostime2 = 105; b.mbattleWin(1); },
       {true, false}, always},
      {"boss beaten in 6 s", 18, {"1|1"}, false,
       [](Battle& b) { kx::Config.currentLevel = 1; b.ostime = 100; b.ostime2 = 106; b.mbattleWin(1); }, {false},
       always},
      {"a chain of 20 in endless mode", 17, {20, 21}, true,
       [](Battle& b) { for (int i = 0; i < 20; ++i) b.Combo(); }, {true, false}, always},
      {"a text where a number is compared", 14, {"10"}, true,
       [](Battle& b) { kx::Config.Dijinum = 50; b.JIhuiDiJiNum(); }, {false}, always},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The hooks keep their counters in global state, so each case starts from a full reset. That
    // also wipes the base values, which is why prepareState and both task tables follow before the
    // battle is built.
    kxtest::StateFixture::resetAll();
    prepareState();
    kx::DataManager.datas["task"] = Value::array();
    kx::DataManager.curMissonID = Value::array();
    tasks(c.missionType, c.values);
    startBattle(c.endless);
    // The hook is called directly with no frame stepped afterwards, so the flags show the effect
    // of this event.
    c.event(*battle_);
    EXPECT_EQ(states(), c.done);
    EXPECT_TRUE(c.counterAfter());
    // The battle is cleared, taken off the scene and released before the next case resets the
    // state it uses.
    battle_->clearData();
    battle_->removeFromParent();
    battle_.reset();
  }
}

TEST_F(TaskHookTest, HooksIgnoreEntriesWithoutARowAndRowsOfOtherKinds) {
  tasks(14, {10});
  // A row of another kind whose value of 1 would be met by a count of 10 if the kind were not
  // compared.
  kx::DataManager.datas["task"].push_back({{"id", 2}, {"missionType", 16}, {"value", 1}});
  kx::DataManager.curMissonID.push_back({{"id", 2}, {"state", false}});
  // Id 99 has no row in the task table; the hook must pass over it and leave its flag false.
  kx::DataManager.curMissonID.push_back({{"id", 99}, {"state", false}});
  startBattle(true);
  kx::Config.Dijinum = 10;
  battle_->JIhuiDiJiNum();
  EXPECT_EQ(states(), (std::vector<bool>{true, false, false}));
}

}  // namespace
