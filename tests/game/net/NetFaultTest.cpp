// The client under a hostile server and a broken network: what reaches the log, and prompts
// that outlive the scene they were shown on.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "NetFixture.h"
#include "NetTestServer.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/TestTouch.h"

namespace nettest {
namespace {

using engine::Value;

class NetFaultTest : public NetFixture {
 protected:
  // Joins ordinary and error output, so that a check on the log cannot overlook one of the two.
  static std::vector<std::string> allLines(const engine::LogCapture& capture) {
    std::vector<std::string> all = capture.lines();
    all.insert(all.end(), capture.errors().begin(), capture.errors().end());
    return all;
  }
};

// Both login messages get a reply that holds the token but cannot be decoded. The failure has to
// be logged with the message id, yet neither the token nor the account id from the request may
// appear in a line.
TEST_F(NetFaultTest, AnUndecodableLoginReplyLogsItsSizeButNeverTheToken) {
  const std::string token = "LIVE-SESSION-TOKEN1";
  NetTestServer server([&, this](const kx::RequestFrame& req) {
    // One junk byte after a good body: the reply no longer decodes.
    return answer(req, 2, body("userRegorloginRes", {{"result", 1}, {"token", token}}) + "\xff");
  });
  net().setHttpUrl(server.url());
  engine::LogCapture capture;
  int calls = 0;

  for (int msgId : {11, 12}) {
    net().postMsg(msgId, {{"channelUId", 424242}, {"channel", 6173}}, [&](const Value&, int) { ++calls; });
  }
  // Waits for the log lines, as the callbacks do not run for a failed decode and cannot signal the
  // end.
  ASSERT_TRUE(stepUntil([&] { return capture.hasLine("msgId:\t11") && capture.hasLine("msgId:\t12"); }));
  EXPECT_EQ(calls, 0);  // an undecodable reply is a failed request

  EXPECT_TRUE(capture.hasError("出错protoMorv.userRegorloginRes"));
  EXPECT_TRUE(capture.hasLine("msgId:\t11"));
  EXPECT_TRUE(capture.hasLine("msgId:\t12"));
  for (const auto& line : allLines(capture)) {
    EXPECT_EQ(line.find(token), std::string::npos) << line;
    EXPECT_EQ(line.find("424242"), std::string::npos) << line;
  }
}

// The log must name the full length of 200000 but keep every line below 2000 characters, so a
// large reply cannot flood it.
TEST_F(NetFaultTest, AHugeUndecodableReplyIsDumpedByItsLengthAndFirstBytesOnly) {
  const std::string junk(200000, '\xff');
  NetTestServer server([&](const kx::RequestFrame& req) { return answer(req, 2, junk); });
  net().setHttpUrl(server.url());
  engine::LogCapture capture;
  int calls = 0;

  net().postMsg(1001, nullptr, [&](const Value&, int) { ++calls; });
  ASSERT_TRUE(stepUntil([&] { return capture.hasLine("len:\t200000"); }));
  EXPECT_EQ(calls, 0);

  for (const auto& line : allLines(capture)) EXPECT_LT(line.size(), 2000u) << line.substr(0, 80);
}

// A server that voids the older token at each login, as the stand-in does.
TEST_F(NetFaultTest, RequestsThatMeetOneExpiryAtDifferentTimesCostOneLogin) {
  // The responder runs on server threads, so the token and its counter are changed and read under
  // this lock.
  std::mutex mutex;
  std::string valid = "none";
  int tokens = 0;
  NetTestServer server([&, this](const kx::RequestFrame& req) {
    std::lock_guard<std::mutex> lock(mutex);
    if (req.msgId == 12) {
      valid = "token-" + std::to_string(++tokens) + std::string(12, '0');
      return answer(req, 2, body("userRegorloginRes", {{"result", 1}, {"token", valid}}));
    }
    // Code 4 tells the client that its token has expired, which makes it log in again; code 2 is
    // the normal answer.
    if (req.token != valid) return answer(req, 4);
    return answer(req, 2, body("buyItemRes", {{"result", 1}}));
  });
  net().setHttpUrl(server.url());
  int logins = 0;
  // Stands in for the login screen's callback. The new token must be stored before the resend,
  // since the server refuses requests that carry the old one.
  kx::reLogin = [&] {
    ++logins;
    net().postMsg(12, {{"channelUId", 777}, {"channel", 6173}}, [](const Value& table, int) {
      net().setToken(engine::getString(table, "token"));
      net().resendAfterLogin();
    });
  };
  // Matches neither "none" nor a token issued later, so both requests are refused no matter when
  // the server handles them.
  net().setToken("token-from-before0");
  // Holds back the answers until they are released by number, which fixes the order of events. It
  // has to come before the first post.
  server.hold();
  int first = 0, second = 0;
  net().postMsg(1016, nullptr, [&](const Value&, int) { ++first; });   // seq 1
  net().postMsg(1027, nullptr, [&](const Value&, int) { ++second; });  // seq 2

  // The first expiry logs in (3) and resends (4); the second request's expiry comes late.
  server.release(1);
  ASSERT_TRUE(stepUntil([&] { return server.frames().size() == 3; }));
  server.release(3);
  ASSERT_TRUE(stepUntil([&] { return server.frames().size() == 4; }));
  server.release(4);
  ASSERT_TRUE(stepUntil([&] { return first == 1; }));
  // The refusal of the second request arrives after the new token is in place. The client should
  // resend it as number 5 with that token instead of logging in again.
  server.release(2);
  ASSERT_TRUE(stepUntil([&] { return server.frames().size() == 5; }));
  server.release(5);
  server.release(6);  // the second login the old client posted
  server.release(7);
  ASSERT_TRUE(stepUntil([&] { return second == 1; }));
  // Runs on for a while so that a surplus login or resend would show up in the counts below.
  stepFor(30);

  EXPECT_EQ(logins, 1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(server.frames().size(), 5u) << "two requests, one login, two resends";
  EXPECT_EQ(prompts(), 0u);
  EXPECT_EQ(net().waitingForLoginCount(), 0u);
}

// The scene is replaced while the request's prompt is up, at once or with a fade.
class NetPromptSceneTest : public NetFaultTest, public ::testing::WithParamInterface<double> {};

// The request fails because nothing listens on the port, and its prompt must move to the next
// scene with the retry still working. The parameter is the length of the scene change in seconds.
TEST_P(NetPromptSceneTest, AFailedRequestKeepsItsPromptAcrossASceneChangeUntilRetried) {
  const int port = NetTestServer::deadPort();
  ASSERT_GT(port, 0);
  net().setHttpUrl(NetTestServer::urlFor(port));
  int calls = 0;

  net().postMsg(1027, nullptr, [&](const Value&, int) { ++calls; });
  ASSERT_TRUE(stepUntil([&] { return prompts() == 1; }));

  auto next = engine::Scene::create("NextScene");
  engine::Director::instance().replaceScene(next, GetParam());
  // prompts() counts the children of scene_, so it has to point to the new scene from here on.
  scene_ = next;
  // Sixty frames last longer than the 0.3 s fade, so the change is complete when the prompt is
  // counted.
  stepFor(60);
  ASSERT_EQ(prompts(), 1u) << "the prompt follows the player to the new scene";

  // The server starts on the port that was dead before. The client's address is unchanged, so the
  // retry reaches it.
  NetTestServer server([](const kx::RequestFrame& req) { return answer(req); }, port);
  ASSERT_EQ(server.port(), port);
  ASSERT_TRUE(engine::tapWidget(childrenOf<kx::RetryPrompt>().back()->getButton()));
  ASSERT_TRUE(stepUntil([&] { return calls == 1; }));
  EXPECT_EQ(prompts(), 0u);
  // One request means that the failed attempt was repeated once and not posted twice.
  EXPECT_EQ(server.frames().size(), 1u);
  EXPECT_TRUE(net().getRequestBuffer().empty());
}

// 0.0 replaces the scene at once, 0.3 goes through a fade.
INSTANTIATE_TEST_SUITE_P(Changes, NetPromptSceneTest, ::testing::Values(0.0, 0.3));

}  // namespace
}  // namespace nettest
