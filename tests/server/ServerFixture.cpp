/*
 * Runs a real server on a loopback port for each test, with its accounts in a temporary directory.
 * Seed, limits and data file are handed over at each start, so a test changes them first and then
 * restarts, while the clock is shared and can move at any time.
 */
#include "ServerFixture.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <random>

#include "server/AccountStore.h"

void ServerFixture::SetUp() {
  std::random_device entropy;
  dir_ = std::filesystem::temp_directory_path() / ("standin-test-" + std::to_string(entropy()));
  std::filesystem::create_directories(dir_);
  dataFile_ = (dir_ / "accounts.db").string();
  ASSERT_TRUE(startServer());
}

void ServerFixture::TearDown() {
  // The server goes first, so that it no longer uses the directory being removed.
  server_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

bool ServerFixture::startServer() {
  server_ = std::make_unique<standin::StandInServer>();
  standin::StandInServer::Options options;
  // Port 0 lets the system choose a free one, which port() then reports.
  options.port = 0;
  options.requestSeconds = kDeadlineSeconds;
  options.idleSeconds = kDeadlineSeconds;
  options.game.resDir = std::string(MORV_SOURCE_DIR) + "/res";
  options.game.dataFile = dataFile_;
  options.game.seed = seed_;
  options.game.limits = limits_;
  // The callback holds its own copy of the handle and reads the current value at each call.
  auto clock = clockValue_;
  options.game.clock = [clock] { return clock->load(); };
  return server_->start(options);
}

void ServerFixture::restartServer() {
  server_.reset();
  ASSERT_TRUE(startServer());
}

ServerTestClient ServerFixture::newPlayer(long long channelUId) {
  ServerTestClient c = client();
  EXPECT_EQ(c.registerAccount(channelUId), 1);
  return c;
}

// Reads the file, not the server's memory, and gives null when it cannot be loaded.
Value ServerFixture::storedState() const {
  standin::AccountStore store;
  if (!store.load(dataFile_)) return Value();
  Value state = {{"accounts", Value::array()}, {"nextUserId", store.nextUserId()}};
  for (const auto& account : store.accounts()) state["accounts"].push_back(account->record);
  return state;
}

// The caller must close the descriptor; a failed connection gives -1.
int ServerFixture::connectRaw() const {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(server_->port()));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}
