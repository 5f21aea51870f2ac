// The limits on what one address may ask for: failed logins (and failed logins in all),
// registrations and the requests that read every account. The service is spoken to directly,
// so that each request can come from an address of the test's choosing.
#include <memory>

#include "ServerFixture.h"
#include "app/datas/ProtoDelegate.h"
#include "server/GameService.h"

namespace {

using standin::GameService;

// Time is a plain member that the tests add to, so a window ends without waiting. Each test calls
// start first, with the limits it is about.
class LimitsTest : public ::testing::Test {
 protected:
  void start(const GameService::Options::Limits& limits) {
    GameService::Options options;
    options.resDir = std::string(MORV_SOURCE_DIR) + "/res";
    options.limits = limits;
    // The callback reads clock_ at each call, so adding to it after start moves the running
    // service's time.
    options.clock = [this] { return clock_; };
    service_ = std::make_unique<GameService>();
    ASSERT_TRUE(service_->init(options));
  }
  // The request's reply body, decoded; null when the reply is no success.
  Value send(int msgId, const Value& request, const std::string& peer, const std::string& token = kx::kNoToken) {
    ServerTestClient encoder(0);
    encoder.token = token;
    const std::optional<kx::ResponseFrame> reply = service_->handleFrame(encoder.frame(msgId, request), peer);
    // An empty reply becomes a string, so a test can compare it with "too many", while a decoded
    // reply passes is_object().
    if (!reply) return "too many";
    const auto& messages = kx::ProtoDelegate::getInstance().getMessages();
    return ServerTestClient::codec().decode("protoMorv." + messages.at(msgId).response, reply->body).value_or(Value());
  }
  long long registerFrom(const std::string& peer, long long channelUId) {
    const Value reply = send(11, {{"channel", 6173}, {"userName", "飞行员"}, {"channelUId", channelUId}, {"headId", 1}}, peer);
    // token_ changes only on success, so it belongs to the latest player registered.
    if (engine::getInt(reply, "result") == 1) token_ = engine::getString(reply, "token");
    return engine::getInt(reply, "result");
  }
  long long loginFrom(const std::string& peer, long long channelUId) {
    return engine::getInt(send(12, {{"channel", 6173}, {"channelUId", channelUId}}, peer), "result");
  }

  long long clock_ = 1699923600;  // a Tuesday, 01:00 UTC
  std::unique_ptr<GameService> service_;
  std::string token_;
};

TEST_F(LimitsTest, FailedLoginsLockTheAddressAndThenEveryAddressThatFailedUntilTheWindowEnds) {
  GameService::Options::Limits limits;
  limits.failedLoginsPerAddress = {3, 600};
  limits.failedLogins = {5, 600};
  start(limits);
  ASSERT_EQ(registerFrom("10.0.0.1", 4242), 1);

  // Three unknown identities use up this address's own allowance and bring the total to three.
  for (long long guess = 1; guess <= 3; ++guess) EXPECT_EQ(loginFrom("10.0.0.2", guess), 2);
  EXPECT_EQ(loginFrom("10.0.0.2", 4242), 2) << "the guessing address is refused even the right identity";
  EXPECT_EQ(loginFrom("10.0.0.1", 4242), 1) << "another address is not";

  for (long long guess = 4; guess <= 5; ++guess) EXPECT_EQ(loginFrom("10.0.0.3", guess), 2);
  // The identity is registered first, so the refusal that follows cannot come from a missing
  // account.
  ASSERT_EQ(registerFrom("10.0.0.1", 4343), 1);
  // This address has two failures, below its own limit of three, so the total of five is what
  // refuses it.
  EXPECT_EQ(loginFrom("10.0.0.3", 4343), 2) << "five failures in all refuse an address that failed";
  EXPECT_EQ(loginFrom("10.0.0.4", 1), 2);
  EXPECT_EQ(loginFrom("10.0.0.4", 4343), 2) << "a new address gets one guess, then no more";
  EXPECT_EQ(loginFrom("10.0.0.1", 4242), 1) << "an address without failures still logs in";

  // The failures all happened at one clock value, so exactly 600 seconds later their window is
  // over.
  clock_ += 600;
  EXPECT_EQ(loginFrom("10.0.0.2", 4242), 1);
}

TEST_F(LimitsTest, RegistrationsAndBoardRequestsAreLimitedPerAddress) {
  GameService::Options::Limits limits;
  limits.registrationsPerAddress = {2, 3600};
  limits.boardRequestsPerAddress = {2, 60};
  start(limits);
  EXPECT_EQ(registerFrom("10.0.0.1", 11), 1);
  EXPECT_EQ(registerFrom("10.0.0.1", 12), 1);
  EXPECT_EQ(registerFrom("10.0.0.1", 13), 2);
  // The identity refused a moment ago registers from another address, and token_ now belongs to
  // this player.
  EXPECT_EQ(registerFrom("10.0.0.2", 13), 1);

  // Both message ids draw on one count: one request of each uses up the two allowed, and then
  // either is refused.
  for (int msgId : {1016, 1024}) EXPECT_TRUE(send(msgId, {}, "10.0.0.2", token_).is_object()) << msgId;
  EXPECT_EQ(send(1024, {}, "10.0.0.2", token_), "too many");
  EXPECT_EQ(send(1016, {}, "10.0.0.2", token_), "too many");
  EXPECT_TRUE(send(1001, {}, "10.0.0.2", token_).is_object()) << "other requests are not counted";
  EXPECT_TRUE(send(1024, {}, "10.0.0.3", token_).is_object()) << "the same player from another address";

  clock_ += 60;
  EXPECT_TRUE(send(1024, {}, "10.0.0.2", token_).is_object());
  // The registrations have a window of their own, which the 60 seconds above did not end.
  clock_ += 3600;
  EXPECT_EQ(registerFrom("10.0.0.1", 14), 1);
}

// Over HTTP the limits count by the peer's address, and a request beyond them gets HTTP 429,
// on which the game offers its retry prompt.
class HttpLimitsTest : public ServerFixture {
 protected:
  // The limits must be set before the base SetUp, because that starts the server with a copy of
  // limits_.
  void SetUp() override {
    limits_.boardRequestsPerAddress = {1, 60};
    ServerFixture::SetUp();
  }
};

TEST_F(HttpLimitsTest, ABoardRequestBeyondTheLimitGetsTooManyRequests) {
  ServerTestClient c = newPlayer(21);
  // Code 2 in the reply frame marks an answered request, whereas a result of 2 inside a body is a
  // refusal.
  EXPECT_EQ(c.send(1024).resultCode, 2);
  const auto refused = c.send(1024);
  EXPECT_EQ(refused.httpStatus, GameService::kHttpTooMany);
  EXPECT_EQ(c.send(1001).resultCode, 2);
  advance(60);
  EXPECT_EQ(c.send(1024).resultCode, 2);
}

}  // namespace
