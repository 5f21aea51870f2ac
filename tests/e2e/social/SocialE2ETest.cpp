// Tasks, mail, friends, leaderboards and the sign-in played against the stand-in server: each
// screen is opened by name on the running hub, the way the hub's top bar opens it.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <string>

#include "app/Prewar/Prewar.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/timerManager.h"
#include "app/social/EmailScene.h"
#include "app/social/FriendRows.h"
#include "app/social/friends.h"
#include "app/social/vjd_paihangban.h"
#include "app/social/xkq_Activity.h"
#include "app/social/xkq_activityCell.h"
#include "app/social/xkq_qiandao.h"
#include "app/tools/Common.h"
#include "engine/base/Label.h"
#include "engine/base/Sprite.h"
#include "e2e/hub/HubRoad.h"
#include "e2e/support/GameDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TestTouch.h"
#include "engine/ui/TextField.h"
#include "engine/ui/ScrollView.h"
#include "kxcore/ClassRegistry.h"
#include "kxcore/manager/NetManager.h"
#include "server/StandInServer.h"

namespace {

using engine::Value;

bool idle() { return kx::netManager->getRequestBuffer().empty(); }

// Logs in with the stored identity and waits on the hub until every request is answered.
bool logInToTheHub(e2e::GameDriver& game) {
  if (!game.waitFor("Button_1", nullptr, 400)) return false;
  game.stepFrames(90);
  if (!game.tap("Button_1") || !game.waitForScene(kx::Prewar::kName)) return false;
  game.stepFrames(30);
  return game.stepUntil(idle);
}

// A new account whose first guide is over, logged in on the hub.
bool newPlayerOnTheHub(e2e::GameDriver& game, long long channelUId, const std::string& name, int guideStep = 29) {
  if (game.registerAccount(channelUId, name) != 1 || !game.writeIdentityFile(channelUId)) return false;
  if (!game.restart() || !logInToTheHub(game)) return false;
  if (!game.request(1029, Value{{"step", guideStep}})) return false;
  return game.restart() && logInToTheHub(game) && !kx::Config.isOpenGuide;
}

template <class T>
std::shared_ptr<T> openOnHub(e2e::GameDriver& game, const std::string& name) {
  auto node = std::dynamic_pointer_cast<T>(kx::classRegistry.create(name));
  if (node) game.runningScene()->addChild(node);
  return node;
}

long long recordInt(const char* key) { return engine::getInt(*kx::DataManager.baseData(), key); }

// The server's own copy of the player record.
long long serverInt(e2e::GameDriver& game, const char* key) {
  auto reply = game.request(1001, Value());
  if (!reply) return -1;
  const Value& base = engine::getField(*reply, "userBaseData");
  return engine::getInt(base.is_object() ? base : *reply, key, -1);
}

class SocialE2ETest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.startServer());
    ASSERT_TRUE(game.boot());
  }
  e2e::GameDriver game;
};

TEST_F(SocialE2ETest, MailIsClaimedAndLeavesTheList) {
  ASSERT_TRUE(newPlayerOnTheHub(game, 7101, "收信人"));
  const size_t waiting = kx::timerManager.mails.size();
  ASSERT_GE(waiting, 2u);
  auto box = openOnHub<kx::EmailScene>(game, "EmailScene");
  ASSERT_TRUE(box);
  ASSERT_TRUE(game.stepUntil([&] { return box->listArrived && idle(); }));
  ASSERT_EQ(box->friendTab.size(), 1u);
  const long long stamina = recordInt("strength");
  ASSERT_TRUE(game.tap("Button_lingqu", box->friendTab[0].get()));
  ASSERT_TRUE(game.stepUntil([&] { return box->friendTab.empty() && idle(); }));
  EXPECT_EQ(recordInt("strength"), stamina + 1);
  EXPECT_EQ(kx::timerManager.mails.size(), waiting - 1);

  box->showOfficial();
  ASSERT_EQ(box->officalTab.size(), 1u);
  const long long gold = recordInt("gold");
  ASSERT_TRUE(game.tap("Button_lingqu", box->officalTab[0].get()));
  ASSERT_TRUE(game.stepUntil([&] { return box->officalTab.empty() && idle(); }));
  EXPECT_EQ(recordInt("gold"), gold + 500);
  EXPECT_EQ(serverInt(game, "gold"), recordInt("gold"));
  EXPECT_TRUE(kx::timerManager.mails.empty());
}

TEST_F(SocialE2ETest, MailClaimedElsewhereKeepsItsRowAndSaysSo) {
  ASSERT_TRUE(newPlayerOnTheHub(game, 7105, "两台机"));
  auto box = openOnHub<kx::EmailScene>(game, "EmailScene");
  ASSERT_TRUE(box);
  ASSERT_TRUE(game.stepUntil([&] { return box->listArrived && idle(); }));
  box->showOfficial();
  ASSERT_EQ(box->officalTab.size(), 1u);
  auto row = std::dynamic_pointer_cast<kx::EmailOffical>(box->officalTab[0]);
  ASSERT_TRUE(row);
  // Another device of the player claims the mail first.
  auto other = game.request(kx::EmailScene::kMsgClaim, Value{{"getType", 1}, {"mailType", 2}, {"mailId", row->emailid}});
  ASSERT_TRUE(other && engine::getInt(*other, "result") == 1);
  const long long gold = recordInt("gold");

  ASSERT_TRUE(game.tap("Button_lingqu", row.get()));
  ASSERT_TRUE(game.stepUntil(idle));
  EXPECT_TRUE(row->isVisible());
  EXPECT_EQ(box->officalTab.size(), 1u);
  ASSERT_EQ(box->officalTable.size(), 1u);
  const auto& hint = box->officalTable[0]->getChildren();
  ASSERT_FALSE(hint.empty());
  auto* text = dynamic_cast<engine::Label*>(hint.front().get());
  ASSERT_TRUE(text);
  EXPECT_EQ(text->getString(), kx::EmailScene::kClaimRefusedText);
  EXPECT_EQ(recordInt("gold"), gold);
}

TEST_F(SocialE2ETest, SignInPaysTheDayOnceAndTheServerAgrees) {
  ASSERT_TRUE(newPlayerOnTheHub(game, 7102, "签到者"));
  ASSERT_EQ(recordInt("landAwardCount"), 1);
  const long long gold = recordInt("gold");
  auto popup = openOnHub<kx::xkq_qiandao>(game, "xkq_qiandao");
  ASSERT_TRUE(popup);
  game.stepFrames(20);
  ASSERT_TRUE(game.tap("Button_ok", popup.get()));
  ASSERT_TRUE(game.stepUntil([&] { return popup->gift && idle(); }));
  EXPECT_EQ(recordInt("landAwardCount"), 0);
  EXPECT_EQ(recordInt("gold"), gold + 1000);
  EXPECT_EQ(serverInt(game, "gold"), recordInt("gold"));
  game.stepFrames(20);
  ASSERT_TRUE(game.tap("Button_ok", popup->gift.get()));
  ASSERT_TRUE(game.stepUntil([&] { return !popup->getParent(); }, 60));

  // A second popup the same day is refused by the server and pays nothing.
  auto again = openOnHub<kx::xkq_qiandao>(game, "xkq_qiandao");
  game.stepFrames(20);
  ASSERT_TRUE(game.tap("Button_ok", again.get()));
  ASSERT_TRUE(game.stepUntil(idle));
  EXPECT_FALSE(again->gift);
  EXPECT_EQ(recordInt("gold"), gold + 1000);
}

TEST_F(SocialE2ETest, AnsweredRequestCountsForTheFriendTaskWhichIsClaimed) {
  ASSERT_TRUE(newPlayerOnTheHub(game, 7103, "任务者"));
  auto screen = openOnHub<kx::friends>(game, "friends");
  ASSERT_TRUE(game.stepUntil(idle));
  ASSERT_TRUE(game.tap("Button_shenqing", screen.get()));
  ASSERT_TRUE(game.stepUntil([&] { return idle() && !screen->rows.empty(); }));
  ASSERT_TRUE(game.tap("Button_tongyi", screen->rows[0].get()));
  ASSERT_TRUE(game.stepUntil([&] { return idle() && screen->tishiTab.size() == 1; }));
  screen->removeFromParent();
  // The hub counts the friends of the friend-list reply.
  kx::Config.FriendCount = 1;

  const long long gold = recordInt("gold");
  const long long credit = recordInt("credit");
  auto window = openOnHub<kx::xkq_Activity>(game, "xkq_Activity");
  ASSERT_TRUE(window);
  std::shared_ptr<kx::xkq_activityCell> friendTask;
  for (auto& row : window->cellTab) {
    if (row->Dutyid == 1) friendTask = row;
  }
  ASSERT_TRUE(friendTask);
  game.stepFrames(2);
  ASSERT_TRUE(game.tap("Button_lingqu", friendTask.get()));
  ASSERT_TRUE(game.stepUntil(idle));
  EXPECT_EQ(recordInt("gold"), gold + 200);
  EXPECT_EQ(recordInt("credit"), credit + 20);
  EXPECT_EQ(serverInt(game, "gold"), recordInt("gold"));
  auto saved = engine::parseJson(kx::readFromDoc(), "data.txt");
  ASSERT_TRUE(saved);
  bool advanced = false;
  for (const auto& entry : *saved) advanced = advanced || engine::getInt(entry, "id") == 2;
  EXPECT_TRUE(advanced);

  // After a new start the chain goes on from the file.
  ASSERT_TRUE(game.restart());
  ASSERT_TRUE(logInToTheHub(game));
  ASSERT_FALSE(kx::DataManager.taskFind(1) == nullptr);
  for (const auto& row : kx::DataManager.RenWuTab) EXPECT_NE(engine::getInt(row, "id"), 1);
}

TEST_F(SocialE2ETest, EachAccountOnTheDeviceKeepsItsOwnTaskList) {
  auto entry = [](long long id) -> const Value* {
    for (const auto& e : kx::DataManager.curMissonID) {
      if (engine::getInt(e, "id") == id) return &e;
    }
    return nullptr;
  };
  auto offered = [](long long id) {
    for (const auto& row : kx::DataManager.RenWuTab) {
      if (engine::getInt(row, "id") == id) return true;
    }
    return false;
  };
  // A returning player's list from before: chain 1 at its second task, done.
  std::ofstream(game.writableDir() / "data.txt") << R"([{"id":2,"state":true}])";
  ASSERT_TRUE(newPlayerOnTheHub(game, 7106, "老玩家"));
  ASSERT_TRUE(entry(2));
  EXPECT_TRUE(engine::getBool(*entry(2), "state"));
  EXPECT_TRUE(offered(2));
  EXPECT_FALSE(offered(1));

  // A second account on the same device starts at the chain heads with nothing done.
  ASSERT_TRUE(newPlayerOnTheHub(game, 7107, "新玩家"));
  EXPECT_TRUE(offered(1));
  EXPECT_FALSE(offered(2));
  for (const auto& e : kx::DataManager.curMissonID) EXPECT_FALSE(engine::getBool(e, "state")) << e.dump();
  auto window = openOnHub<kx::xkq_Activity>(game, "xkq_Activity");  // saves the list as it opens
  ASSERT_TRUE(window);
  window->removeFromParent();

  // The first player finds the list as it was left.
  ASSERT_TRUE(game.writeIdentityFile(7106));
  ASSERT_TRUE(game.restart() && logInToTheHub(game));
  ASSERT_TRUE(entry(2));
  EXPECT_TRUE(engine::getBool(*entry(2), "state"));
  EXPECT_FALSE(offered(1));
}

TEST_F(SocialE2ETest, TaskReachedInABattleIsClaimedOnTheHub) {
  // Both guide chapters over, so that the endless panel starts runs at once.
  ASSERT_TRUE(newPlayerOnTheHub(game, 7104, "飞行员", 33));
  ASSERT_TRUE(e2e::signInIfDue(game));
  auto stateOf = [](long long id) {
    for (const auto& entry : kx::DataManager.curMissonID) {
      if (engine::getInt(entry, "id") == id) return engine::getBool(entry, "state");
    }
    return false;
  };
  constexpr long long kKillTask = 38;  // destroy 50 enemies in endless mode
  ASSERT_FALSE(stateOf(kKillTask));
  // Kills add up over runs; each run ends on the hub when the hero falls.
  for (int run = 0; run < 8 && !stateOf(kKillTask); ++run) {
    ASSERT_TRUE(game.tap("Button_wujin"));
    ASSERT_TRUE(game.tap("buttonKaiShi"));
    ASSERT_TRUE(game.waitForScene("CombatScene", 1200));
    // The hero falls, the revive offer runs out and the settlement leads back to the hub.
    ASSERT_TRUE(game.stepUntil([&] { return game.findVisible("Button_fanhui") != nullptr; }, 60 * 300)) << run;
    game.stepFrames(30);
    ASSERT_TRUE(game.stepUntil(idle));
    ASSERT_TRUE(game.tap("Button_fanhui"));
    ASSERT_TRUE(game.waitForScene(kx::Prewar::kName, 120)) << "run " << run;
    game.stepFrames(30);
    ASSERT_TRUE(game.stepUntil(idle));
  }
  ASSERT_TRUE(stateOf(kKillTask)) << "kills " << kx::Config.Dijinum;
  game.stepFrames(40);
  ASSERT_TRUE(game.stepUntil(idle));

  const long long gold = recordInt("gold");
  auto window = openOnHub<kx::xkq_Activity>(game, "xkq_Activity");
  ASSERT_TRUE(window);
  ASSERT_TRUE(window->redDots[1]->isVisible());
  ASSERT_TRUE(game.tap("Button_meiri", window.get()));
  std::shared_ptr<kx::xkq_activityCell> row;
  for (auto& r : window->cellTab) {
    if (r->Dutyid == kKillTask) row = r;
  }
  ASSERT_TRUE(row);
  const long long reward = engine::getInt(row->row, "gold");
  ASSERT_TRUE(game.tap("Button_lingqu", row.get()));
  ASSERT_TRUE(game.stepUntil(idle));
  EXPECT_EQ(recordInt("gold"), gold + reward);
  EXPECT_EQ(serverInt(game, "gold"), recordInt("gold"));
  EXPECT_FALSE(stateOf(kKillTask));
}

TEST_F(SocialE2ETest, TwoPlayersBefriendGiveStaminaAndPart) {
  ASSERT_TRUE(newPlayerOnTheHub(game, 7201, "甲"));
  const long long firstId = recordInt("userId");
  ASSERT_TRUE(newPlayerOnTheHub(game, 7202, "乙"));
  const long long secondId = recordInt("userId");

  // The second player finds the first by id and asks.
  auto screen = openOnHub<kx::friends>(game, "friends");
  ASSERT_TRUE(game.stepUntil(idle));
  screen->field->setString(std::to_string(firstId));
  ASSERT_TRUE(game.tap("Button_sousuo", screen.get()));
  ASSERT_TRUE(game.stepUntil([&] { return idle() && screen->rows.size() == 1; }));
  ASSERT_TRUE(game.tap("Button_add", screen->rows[0].get()));
  ASSERT_TRUE(game.stepUntil([&] { return idle() && screen->tishiTab.size() == 1; }));

  // The first player agrees.
  ASSERT_TRUE(game.writeIdentityFile(7201));
  ASSERT_TRUE(game.restart());
  ASSERT_TRUE(logInToTheHub(game));
  screen = openOnHub<kx::friends>(game, "friends");
  ASSERT_TRUE(game.stepUntil(idle));
  ASSERT_TRUE(game.tap("Button_shenqing", screen.get()));
  ASSERT_TRUE(game.stepUntil([&] { return idle() && !screen->rows.empty(); }));
  std::shared_ptr<kx::UIBase> request;
  for (auto& row : screen->rows) {
    if (engine::getInt(dynamic_cast<kx::FriendWindow*>(row.get())->record, "friendId") == secondId) request = row;
  }
  ASSERT_TRUE(request);
  ASSERT_TRUE(game.tap("Button_tongyi", request.get()));
  ASSERT_TRUE(game.stepUntil(idle));

  // Now friends: a stamina gift, then the friend is removed through the role card.
  ASSERT_TRUE(game.tap("Button_haoyou", screen.get()));
  ASSERT_TRUE(game.stepUntil([&] { return idle() && !screen->rows.empty(); }));
  kx::vjd_myFriends* second = nullptr;
  for (auto& row : screen->rows) {
    auto* f = dynamic_cast<kx::vjd_myFriends*>(row.get());
    if (f && engine::getInt(f->record, "friendId") == secondId) second = f;
  }
  ASSERT_TRUE(second);
  const size_t friendsBefore = screen->rows.size();
  const size_t hints = screen->tishiTab.size();
  ASSERT_TRUE(game.tap("Button_zengsong", second));
  ASSERT_TRUE(game.stepUntil([&] { return idle() && screen->tishiTab.size() > hints; }));
  second->openCard();
  kx::vjd_RoleInfo* card = game.findKind<kx::vjd_RoleInfo>(screen.get());
  ASSERT_TRUE(card);
  ASSERT_TRUE(game.tap("Button_delete", card));
  ASSERT_TRUE(game.stepUntil([&] { return idle() && screen->rows.size() == friendsBefore - 1; }));
  EXPECT_FALSE(card->isVisible());

  // The second player got the gift as a mail, and has lost the friend.
  ASSERT_TRUE(game.writeIdentityFile(7202));
  ASSERT_TRUE(game.restart());
  ASSERT_TRUE(logInToTheHub(game));
  bool gift = false;
  for (const auto& mail : kx::timerManager.mails) gift = gift || engine::getInt(mail, "mailType") == 1;
  EXPECT_TRUE(gift);
  screen = openOnHub<kx::friends>(game, "friends");
  ASSERT_TRUE(game.stepUntil(idle));
  for (const auto& f : screen->friendsList) EXPECT_NE(engine::getInt(f, "friendId"), firstId);
}

TEST_F(SocialE2ETest, LeaderboardsAfterTwoAccountsPlayed) {
  ASSERT_EQ(game.registerAccount(7302, "榜下"), 1);
  ASSERT_TRUE(newPlayerOnTheHub(game, 7301, "榜上"));
  auto window = openOnHub<kx::vjd_paihangban>(game, "vjd_paihangban");
  ASSERT_TRUE(window);
  ASSERT_TRUE(game.stepUntil([&] { return window->arrived && idle(); }));
  game.stepFrames(2);
  for (size_t i = 0; i < std::min<size_t>(7, window->placeholders.size()); ++i) EXPECT_TRUE(window->placeholders[i].made);
  // Both accounts stand on the adventure board.
  ASSERT_GE(window->listStory.size(), 2u);
  EXPECT_GE(window->myRankStory, 1);
  ASSERT_TRUE(game.tap("Button_maoxian", window.get()));
  game.stepFrames(2);
  EXPECT_EQ(window->btnType, 2);
  ASSERT_EQ(window->placeholders.size(), window->listStory.size());
  EXPECT_TRUE(window->placeholders[0].made);
  EXPECT_TRUE(window->rewardPanel->isVisible() || window->noReward->isVisible());
  ASSERT_TRUE(game.tap("Button_jiangli", window.get()));
  EXPECT_TRUE(window->rewardTable && window->rewardTable->isVisible());
}

// A stand-in server whose clock the test moves on, and the game pointed at it.
class ClockedServerE2ETest : public ::testing::Test {
 protected:
  void SetUp() override {
    standin::StandInServer::Options options;
    options.port = 0;
    options.game.resDir = std::string(MORV_SOURCE_DIR) + "/res";
    options.game.clock = [this] { return now.load(); };
    ASSERT_TRUE(server.start(options));
    game.setServerPort(server.port());
    ASSERT_TRUE(game.boot());
  }
  // The player's item units, in the game's record and in the server's.
  static long long itemsOf(const Value& record, long long itemId) {
    for (const auto& item : listIn(record, "itemList"))
      if (engine::getInt(item, "itemId") == itemId) return engine::getInt(item, "count");
    return 0;
  }
  static const Value& listIn(const Value& record, const char* list) {
    static const Value none = Value::array();
    const Value& found = engine::getField(record, list);
    return found.is_array() ? found : none;
  }
  Value serverRecord() { return game.request(1001, Value()).value_or(Value()); }

  // Opens the task window on the hub, on the tab of `type`, and taps the claim button of the
  // task's row; the row, or null when the task has none.
  std::shared_ptr<kx::xkq_activityCell> claimOnTheTaskWindow(std::shared_ptr<kx::xkq_Activity>& window,
                                                             long long taskId) {
    if (!window) window = openOnHub<kx::xkq_Activity>(game, "xkq_Activity");
    if (!window) return nullptr;
    game.stepFrames(2);
    const Value* task = kx::DataManager.taskFind(taskId);
    const char* tabs[3] = {"Button_chengzhang", "Button_meiri", "Button_guanka"};
    const long long type = task ? engine::getInt(*task, "type") : 0;
    if (type >= 1 && type <= 3 && window->actType != type && !game.tap(tabs[type - 1], window.get())) return nullptr;
    std::shared_ptr<kx::xkq_activityCell> row;
    for (auto& r : window->cellTab)
      if (r->Dutyid == taskId) row = r;
    if (!row || !row->claimButton) return nullptr;
    // The list is dragged until the claim button lies inside it.
    const engine::Rect view = window->list->getWorldBoundingBox();
    for (int i = 0; i < 12 && !view.containsPoint(engine::worldCenterOf(*row->claimButton)); ++i) {
      const float up = engine::worldCenterOf(*row->claimButton).y < view.getMinY() ? 90.0f : -90.0f;
      engine::dragWidget(window->list, engine::Vec2(0, up), 6);
      game.stepFrames(40);
    }
    if (!game.tap("Button_lingqu", row.get()) || !game.stepUntil(idle)) return nullptr;
    return row;
  }

  std::atomic<long long> now{1718000000};
  standin::StandInServer server;
  e2e::GameDriver game;
};

// After midnight the server counts the day's fights again, so the claim of yesterday's fight
// task is refused: the game pays nothing and shows the task open, as the server keeps it.
TEST_F(ClockedServerE2ETest, AClaimRefusedAfterMidnightPaysNothingOnScreen) {
  ASSERT_TRUE(newPlayerOnTheHub(game, 7402, "午夜"));
  ASSERT_EQ(engine::getInt(*game.request(1003, Value{{"fightType", 2}, {"missionId", 1}}), "result"), 1);
  ASSERT_TRUE(game.restart());
  ASSERT_TRUE(logInToTheHub(game));
  ASSERT_EQ(kx::DataManager.NetwanchengID, Value::parse("[108]"));
  now += 86400;

  std::shared_ptr<kx::xkq_Activity> window;
  auto row = claimOnTheTaskWindow(window, 108);
  ASSERT_TRUE(row);
  const Value server = serverRecord();
  for (const char* field : {"gold", "level", "exp", "diamond", "credit"})
    EXPECT_EQ(recordInt(field), engine::getInt(server, field)) << field;
  bool open = false;
  for (auto& r : window->cellTab) open = open || (r->Dutyid == 108 && r->goButton->isVisible());
  EXPECT_TRUE(open);
  bool kept = false;
  for (const auto& entry : kx::DataManager.curMissonID) kept = kept || engine::getInt(entry, "id") == 108;
  EXPECT_TRUE(kept);
}

// What a task announces is the player's: the piece of task 25 is in the game's list and the
// server's at once and after a restart.
TEST_F(ClockedServerE2ETest, ATasksAnnouncedPieceIsThePlayersOnBothSides) {
  ASSERT_TRUE(newPlayerOnTheHub(game, 7403, "装备"));
  for (int k = 0; k < 4; ++k) ASSERT_TRUE(game.request(1028, Value{{"exchangeId", 6}}));  // 22000 gold
  for (int level = 1; level < 20; ++level)
    ASSERT_EQ(engine::getInt(*game.request(1004, Value{{"actorId", 1}}), "result"), 1) << level;
  ASSERT_TRUE(game.restart());
  ASSERT_TRUE(logInToTheHub(game));
  const size_t pieces = listIn(*kx::DataManager.baseData(), "equipments").size();
  std::shared_ptr<kx::xkq_Activity> window;
  for (long long task : {22, 23, 24, 25}) ASSERT_TRUE(claimOnTheTaskWindow(window, task)) << task;
  const Value& mine = listIn(*kx::DataManager.baseData(), "equipments");
  ASSERT_EQ(mine.size(), pieces + 1);
  EXPECT_EQ(engine::getInt(mine.back(), "equipId"), 7);
  EXPECT_EQ(mine, listIn(serverRecord(), "equipments"));
  const Value shown = mine;
  ASSERT_TRUE(game.restart());
  ASSERT_TRUE(logInToTheHub(game));
  EXPECT_EQ(listIn(*kx::DataManager.baseData(), "equipments"), shown);
}

// The sign-in against a server whose clock the test moves on by a day; day 3's run items are
// the player's on both sides, at once and after a restart.
TEST_F(ClockedServerE2ETest, TheNextDayBringsTheNextSignInDay) {
  ASSERT_TRUE(newPlayerOnTheHub(game, 7401, "每日"));
  ASSERT_EQ(recordInt("landAwardCount"), 1);
  auto first = openOnHub<kx::xkq_qiandao>(game, "xkq_qiandao");
  game.stepFrames(20);
  ASSERT_TRUE(game.tap("Button_ok", first.get()));
  ASSERT_TRUE(game.stepUntil([&] { return first->gift && idle(); }));

  now += 86400;
  ASSERT_TRUE(game.restart());
  ASSERT_TRUE(logInToTheHub(game));
  ASSERT_EQ(recordInt("landAwardCount"), 2);
  const long long gold = recordInt("gold");
  auto second = openOnHub<kx::xkq_qiandao>(game, "xkq_qiandao");
  EXPECT_EQ(second->stamps.size(), 1u);  // day 1 is stamped
  game.stepFrames(20);
  ASSERT_TRUE(game.tap("Button_ok", second.get()));
  ASSERT_TRUE(game.stepUntil([&] { return second->gift && idle(); }));
  const Value* day2 = dynamic_cast<kx::wz_getGift*>(second->gift.get())->getJson(2);
  ASSERT_TRUE(day2);
  EXPECT_EQ(recordInt("gold"), gold + engine::getInt(*day2, "gold"));
  EXPECT_EQ(serverInt(game, "gold"), recordInt("gold"));
  EXPECT_EQ(recordInt("landAwardCount"), 0);

  now += 86400;
  ASSERT_TRUE(game.restart());
  ASSERT_TRUE(logInToTheHub(game));
  ASSERT_EQ(recordInt("landAwardCount"), 3);
  auto third = openOnHub<kx::xkq_qiandao>(game, "xkq_qiandao");
  game.stepFrames(20);
  ASSERT_TRUE(game.tap("Button_ok", third.get()));
  ASSERT_TRUE(game.stepUntil([&] { return third->gift && idle(); }));
  const Value* day3 = dynamic_cast<kx::wz_getGift*>(third->gift.get())->getJson(3);
  ASSERT_TRUE(day3);
  const long long item = engine::getInt(*day3, "itemID");
  const long long units = engine::getInt(*day3, "itemsum");
  ASSERT_GT(units, 0);
  EXPECT_EQ(itemsOf(*kx::DataManager.baseData(), item), units);
  EXPECT_EQ(itemsOf(serverRecord(), item), units);
  ASSERT_TRUE(game.restart());
  ASSERT_TRUE(logInToTheHub(game));
  EXPECT_EQ(itemsOf(*kx::DataManager.baseData(), item), units);
}

}  // namespace
