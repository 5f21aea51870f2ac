#include "ServerFixture.h"

#include <random>

void ServerFixture::SetUp() {
  std::random_device entropy;
  dir_ = std::filesystem::temp_directory_path() / ("standin-test-" + std::to_string(entropy()));
  std::filesystem::create_directories(dir_);
  dataFile_ = (dir_ / "accounts.json").string();
  ASSERT_TRUE(startServer());
}

void ServerFixture::TearDown() {
  server_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

bool ServerFixture::startServer() {
  server_ = std::make_unique<standin::StandInServer>();
  standin::StandInServer::Options options;
  options.port = 0;
  options.game.resDir = std::string(MORV_SOURCE_DIR) + "/res";
  options.game.dataFile = dataFile_;
  options.game.seed = seed_;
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
