// The server program itself, started with a set clock and reward seed: the game logs in against
// it, wins the first level and gets its drops; a second server started the same way on a fresh
// accounts file gives the same drops again.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/Prewar/Prewar.h"
#include "app/login/LoginLayer.h"
#include "e2e/support/GameDriver.h"
#include "engine/base/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/TestTouch.h"
#include "kxcore/manager/NetManager.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// One run of the `morv_server` executable on a free loopback port.
class ServerProcess {
 public:
  ServerProcess(const fs::path& dataFile, long long clock, unsigned seed) {
    port_ = e2e::GameDriver::closedPort();
    const std::string program = std::string(MORV_BINARY_DIR) + "/server/morv_server";
    std::vector<std::string> args = {program,          "--port",  std::to_string(port_),
                                     "--data",         dataFile.string(),
                                     "--res",          std::string(MORV_SOURCE_DIR) + "/res",
                                     "--clock",        std::to_string(clock),
                                     "--seed",         std::to_string(seed)};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (port_ == 0 || posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
      pid_ = 0;
      return;
    }
    // Ready once it takes a connection.
    for (int attempt = 0; attempt < 200 && !listening(); ++attempt)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ~ServerProcess() {
    if (pid_ == 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  bool listening() const {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port_));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return ok;
  }
  int port() const { return port_; }

 private:
  pid_t pid_ = 0;
  int port_ = 0;
};

struct LevelRun {
  engine::Value equips = engine::Value::array();
  engine::Value materialIds;
  std::string boardCountdown;
};

// A device with a registered account logs in through the start button, reaches the hub and
// plays level 1 once (the fight and the result report through the game's client).
LevelRun playLevelOne(const fs::path& dataFile, unsigned seed) {
  LevelRun run;
  ServerProcess server(dataFile, e2e::GameDriver::kClockStart, seed);
  EXPECT_TRUE(server.listening());
  e2e::GameDriver game;
  game.setServerPort(server.port());
  EXPECT_TRUE(game.boot());
  EXPECT_EQ(game.registerAccount(5150, "回放员"), 1);
  EXPECT_TRUE(game.writeIdentityFile(5150));
  EXPECT_TRUE(game.restart());
  auto* login = game.waitFor("Button_1", nullptr, 400) ? game.findKind<kx::LoginLayer>() : nullptr;
  if (login == nullptr || login->button == nullptr) {
    ADD_FAILURE() << "no login screen";
    return run;
  }
  engine::Node* start = login->button;
  EXPECT_TRUE(game.stepUntil([start] { return start->getScale() == 1.0f; }, 400));
  EXPECT_TRUE(engine::tapWidget(start));
  EXPECT_TRUE(game.waitForScene(kx::Prewar::kName));

  const auto fight = game.request(1003, {{"fightType", 2}, {"missionId", 1}});
  EXPECT_TRUE(fight && engine::getInt(*fight, "result") == 1);
  const auto result = game.request(1011, {{"star1", 1}, {"star2", 1}, {"star3", 0}, {"point", 600}, {"gold", 4}});
  if (!result || engine::getInt(*result, "result") != 1) {
    ADD_FAILURE() << "the level result was refused";
    return run;
  }
  for (const engine::Value& piece : engine::getField(*result, "equips")) run.equips.push_back(engine::getInt(piece, "equipId"));
  run.materialIds = engine::getField(*result, "materialId");
  const auto boards = game.request(1024, engine::Value::object());
  if (boards) run.boardCountdown = engine::getString(*boards, "dayNoend");
  return run;
}

TEST(ServerExecutableE2ETest, TheSameClockAndSeedGiveTheSameDropsAgain) {
  const fs::path dir = fs::temp_directory_path() / ("morv_server_e2e_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const LevelRun first = playLevelOne(dir / "first.json", 0);
  const LevelRun second = playLevelOne(dir / "second.json", 0);
  std::error_code ignored;
  fs::remove_all(dir, ignored);

  // Seed 0: the first roll of an account wins everything level 1 lists.
  EXPECT_EQ(first.equips, engine::Value::parse("[1]"));
  EXPECT_EQ(first.materialIds, engine::Value::parse("[1,1,1,2]"));
  EXPECT_EQ(second.equips, first.equips);
  EXPECT_EQ(second.materialIds, first.materialIds);
  // The server's time is the one given: a Monday 06:13 UTC, 6 days 17 hours before the boards close.
  EXPECT_EQ(first.boardCountdown, "6天17小时");
  EXPECT_EQ(second.boardCountdown, "6天17小时");
}

}  // namespace
