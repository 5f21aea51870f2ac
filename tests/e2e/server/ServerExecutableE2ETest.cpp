// The server program itself, started with a set clock and reward seed: the game logs in against
// it, wins the first level and gets its drops, and a second server started the same way on a
// fresh accounts file gives the same drops again; a server started again a week later on the
// same accounts file mails the week's board rewards, which the game's next login fetches; a
// server killed right after its answers has every answered change on the disk.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/Prewar/Prewar.h"
#include "app/datas/managers/timerManager.h"
#include "app/login/LoginLayer.h"
#include "e2e/server/ServerProcess.h"
#include "e2e/support/GameDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/TestTouch.h"
#include "server/AccountStore.h"

namespace {

namespace fs = std::filesystem;

constexpr long long kChannelUId = 5150;
constexpr long long kWeek = 7 * 86400;

class ServerExecutableE2ETest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("morv_server_e2e_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // Starts the game against `server` and logs in with the stored identity up to the hub.
  static bool logInToTheHub(e2e::GameDriver& game, const e2e::ServerProcess& server) {
    game.setServerPort(server.port());
    if (!game.restart()) return false;
    auto* login = game.waitFor("Button_1", nullptr, 400) ? game.findKind<kx::LoginLayer>() : nullptr;
    if (login == nullptr || login->button == nullptr) return false;
    engine::Node* start = login->button;
    return game.stepUntil([start] { return start->getScale() == 1.0f; }, 400) && engine::tapWidget(start) &&
           game.waitForScene(kx::Prewar::kName);
  }

  // A device that registered on `server` and logs in to the hub.
  static bool newDevice(e2e::GameDriver& game, const e2e::ServerProcess& server) {
    game.setServerPort(server.port());
    return server.listening() && game.boot() && game.registerAccount(kChannelUId, "回放员") == 1 &&
           game.writeIdentityFile(kChannelUId) && logInToTheHub(game, server);
  }

  static long long resultOf(const std::optional<engine::Value>& reply) {
    return reply ? engine::getInt(*reply, "result", -1) : -1;
  }

  fs::path dir_;
};

struct Drops {
  engine::Value equipIds = engine::Value::array();
  engine::Value materialIds;
};

TEST_F(ServerExecutableE2ETest, TheSameClockAndSeedGiveTheSameDropsAgain) {
  Drops runs[2];
  std::string countdowns[2];
  for (int run = 0; run < 2; ++run) {
    e2e::ServerProcess server(dir_ / ("accounts" + std::to_string(run) + ".json"), e2e::GameDriver::kClockStart, 0);
    e2e::GameDriver game;
    ASSERT_TRUE(newDevice(game, server));
    ASSERT_EQ(resultOf(game.request(1003, {{"fightType", 2}, {"missionId", 1}})), 1);
    const auto won = game.request(1011, {{"star1", 1}, {"star2", 1}, {"star3", 0}, {"point", 600}, {"gold", 4}});
    ASSERT_EQ(resultOf(won), 1);
    for (const engine::Value& piece : engine::getField(*won, "equips"))
      runs[run].equipIds.push_back(engine::getInt(piece, "equipId"));
    runs[run].materialIds = engine::getField(*won, "materialId");
    const auto boards = game.request(1024, engine::Value::object());
    ASSERT_TRUE(boards);
    countdowns[run] = engine::getString(*boards, "dayNoend");
  }
  // Seed 0: the first roll of an account wins everything level 1 lists.
  EXPECT_EQ(runs[0].equipIds, engine::Value::parse("[1]"));
  EXPECT_EQ(runs[0].materialIds, engine::Value::parse("[1,1,1,2]"));
  EXPECT_EQ(runs[1].equipIds, runs[0].equipIds);
  EXPECT_EQ(runs[1].materialIds, runs[0].materialIds);
  // The server's time is the one given: a Monday 06:13 UTC, 6 days 17 hours before the boards close.
  EXPECT_EQ(countdowns[0], "6天17小时");
  EXPECT_EQ(countdowns[1], "6天17小时");
}

TEST_F(ServerExecutableE2ETest, AServerStartedAWeekLaterMailsTheBoardRewardsToTheNextLogin) {
  const fs::path accounts = dir_ / "accounts.json";
  e2e::GameDriver game;
  {
    e2e::ServerProcess server(accounts, e2e::GameDriver::kClockStart, 0);
    ASSERT_TRUE(newDevice(game, server));
    // The starter mails, fetched right after the login.
    EXPECT_TRUE(game.stepUntil([] { return kx::timerManager.mails.size() == 2u; }));
    ASSERT_EQ(resultOf(game.request(1003, {{"fightType", 1}})), 1);
    ASSERT_EQ(resultOf(game.request(1010, {{"gold", 0}, {"point", 5000}, {"length", 100}})), 1);
  }
  e2e::ServerProcess later(accounts, e2e::GameDriver::kClockStart + kWeek, 0);
  ASSERT_TRUE(later.listening());
  ASSERT_TRUE(logInToTheHub(game, later));
  ASSERT_TRUE(game.stepUntil([] { return kx::timerManager.mails.size() == 5u; }));
  // Gold, diamonds and points of the band of places 201 to 1000, each carrying the rank.
  const long long kinds[] = {2, 3, 4};
  for (size_t k = 0; k < 3; ++k) {
    const engine::Value& mail = kx::timerManager.mails[2 + k];
    EXPECT_EQ(engine::getInt(mail, "mailType"), kinds[k]);
    EXPECT_GE(engine::getInt(mail, "rank"), 201);
    EXPECT_LE(engine::getInt(mail, "rank"), 1000);
  }
}

TEST_F(ServerExecutableE2ETest, AServerKilledRightAfterItsAnswersHasEveryAnsweredChangeStored) {
  const fs::path accounts = dir_ / "accounts.db";
  e2e::GameDriver game;
  e2e::ServerProcess server(accounts, e2e::GameDriver::kClockStart, 0);
  ASSERT_TRUE(newDevice(game, server));
  constexpr long long kLastStep = 40;
  for (long long step = 29; step <= kLastStep; ++step) ASSERT_EQ(resultOf(game.request(1029, {{"step", step}})), 1);
  ASSERT_EQ(resultOf(game.request(1004, {{"actorId", 1}})), 1);
  server.kill();

  standin::AccountStore store;
  ASSERT_TRUE(store.load(accounts.string()));
  const auto* account = store.findByChannel(6173, kChannelUId);
  ASSERT_NE(account, nullptr);
  const engine::Value& player = account->record["player"];
  EXPECT_EQ(engine::getInt(player, "guideStep"), kLastStep);
  EXPECT_EQ(engine::getInt(player["actorinfo"][0], "actorLevel"), 2);
}

}  // namespace

namespace {

TEST(ServerOptionsE2ETest, ClockAndSeedTakeWholeNumbersOnly) {
  const std::vector<std::string> refused[] = {
      {"--clock", "soon"}, {"--clock", "-5"}, {"--clock", "12x"}, {"--clock"},
      {"--seed", "4294967296"}, {"--seed", ""}, {"--seed", "1.5"}};
  for (const auto& args : refused) EXPECT_EQ(e2e::ServerProcess::exitStatus(args), 2) << args[0] << " " << args.size();
}

}  // namespace
