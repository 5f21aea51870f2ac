#pragma once
// A stand-in server on a free loopback port with its database in a fresh temporary folder,
// a set clock and a fixed reward seed. Its connection deadlines lie far beyond a test client's
// wait for an answer: a busy machine closes no connection under a test, and a player kept
// waiting on another peer fails the test rather than passing once that peer is closed.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>

#include "ServerTestClient.h"
#include "server/StandInServer.h"

class ServerFixture : public ::testing::Test {
 protected:
  static constexpr long long kStartTime = 1699923600;  // a Tuesday, 01:00 UTC
  static constexpr double kDeadlineSeconds = 5.0 * ServerTestClient::kAnswerSeconds;

  void SetUp() override;
  void TearDown() override;

  bool startServer();
  void restartServer();
  ServerTestClient client() const { return ServerTestClient(server_->port()); }
  // A client with a freshly registered account.
  ServerTestClient newPlayer(long long channelUId);
  static Value player(ServerTestClient& c) { return c.send(1001).body; }
  static long long result(const ServerTestClient::Reply& reply) { return engine::getInt(reply.body, "result", -1); }
  void advance(long long seconds) { clock_ += seconds; }
  // Reports guide steps up to the end of guide one, after which a result needs its own fight.
  static void finishGuideOne(ServerTestClient& c) { ASSERT_EQ(result(c.send(1029, {{"step", 29}})), 1); }
  // What the database holds now, read through a store of its own, as the data file of an older
  // server held it ({"accounts": [...], "nextUserId": N}); null when it cannot be read.
  Value storedState() const;
  // A plain TCP connection to the server; -1 on failure.
  int connectRaw() const;

  std::filesystem::path dir_;
  std::string dataFile_;
  std::shared_ptr<std::atomic<long long>> clockValue_ = std::make_shared<std::atomic<long long>>(kStartTime);
  std::atomic<long long>& clock_ = *clockValue_;
  std::unique_ptr<standin::StandInServer> server_;
  // With seed 0 an account's first reward roll wins every drop its level lists, its second none.
  uint32_t seed_ = 0;
  // Every test speaks from 127.0.0.1 and registers and asks for the boards as often as it needs.
  standin::GameService::Options::Limits limits_ = roomyLimits();
  static standin::GameService::Options::Limits roomyLimits() {
    standin::GameService::Options::Limits limits;
    limits.registrationsPerAddress.count = 0;
    limits.boardRequestsPerAddress.count = 0;
    return limits;
  }
};
