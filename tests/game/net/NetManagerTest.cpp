/*
 * Drives the client's net manager against a loopback server, from a posted table to its callback.
 * Tests post a message, step frames until a callback runs or a retry prompt shows, then compare
 * what the server recorded with what the client holds: overlays, prompts, the request buffer and
 * the log. The responder lambdas run on the server's threads, so the changing values they share
 * with a test are atomic. A retry sends the same request again under its old seqId, while a resend
 * after a login is a new request; the relogin fixture covers the second path through the
 * kx::reLogin hook.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <string>
#include <vector>

#include "NetFixture.h"
#include "NetTestServer.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/TestTouch.h"
#include "kxcore/wire/Base64.h"

namespace nettest {
namespace {

using engine::Value;

// One run of a callback. The table is a copy, so it can be examined after the callback has
// returned.
struct Call {
  Value table;
  int code;
};

// The callback holds a reference, so the vector must outlive every reply that can still arrive.
// Its size tells how many times callbacks have run.
kx::NetCallback recordInto(std::vector<Call>& calls) {
  return [&calls](const Value& table, int code) { calls.push_back({table, code}); };
}

class NetManagerTest : public NetFixture {
 protected:
  // Taps "重试" of the newest prompt, as the player would.
  void pressTopRetry() {
    // A failed ASSERT returns only from this helper, so the calling test goes on and fails at its
    // own next wait.
    const auto shown = childrenOf<kx::RetryPrompt>();
    ASSERT_FALSE(shown.empty());
    ASSERT_TRUE(engine::tapWidget(shown.back()->getButton()));
  }
};

TEST_F(NetManagerTest, FramesCarrySeqIdTokenAndBodyAsPosted) {
  NetTestServer server([this](const kx::RequestFrame& req) {
    if (req.msgId == 1007) return answer(req, 2, body("buyItemRes", {{"result", 1}}));
    return answer(req);
  });
  net().setHttpUrl(server.url());
  std::vector<Call> calls;

  // 1001 has no request message: the table is not sent.
  net().postMsg(1001, {{"itemId", 9}}, recordInto(calls));
  // The overlay is up as soon as postMsg returns, before a single frame is stepped.
  EXPECT_EQ(overlays(), 1u);
  ASSERT_TRUE(stepUntil([&] { return calls.size() == 1; }));
  EXPECT_EQ(overlays(), 0u);

  // This token has 19 characters, the same width as the 19 spaces sent while no token is set.
  net().setToken("0123456789abcdefTOK");
  net().postMsg(1007, {{"itemId", 3}}, recordInto(calls));
  ASSERT_TRUE(stepUntil([&] { return calls.size() == 2; }));

  const auto texts = server.texts();
  const auto frames = server.frames();
  ASSERT_EQ(frames.size(), 2u);
  // Pins the exact wire text of a first request: seqId 1, message 1001, no token and no body. The
  // retry test below expects the same text for the same request.
  EXPECT_EQ(texts[0], "CgoAAAAAAQAAAAAAAADpAyAgICAgICAgICAgICAgICAgICA=");
  EXPECT_EQ(frames[0].seqId, 1u);
  EXPECT_EQ(frames[0].token, std::string(19, ' '));
  EXPECT_TRUE(frames[0].body.empty());

  EXPECT_EQ(frames[1].seqId, 2u);
  EXPECT_EQ(frames[1].msgId, 1007);
  EXPECT_EQ(frames[1].token, "0123456789abcdefTOK");
  EXPECT_EQ(engine::getInt(decoded("buyItemReq", frames[1].body), "itemId"), 3);

  // An empty body decodes to every field at its default.
  EXPECT_EQ(calls[0].code, 2);
  // The fallback of -1 tells a missing field apart from one that is present with the value 0.
  EXPECT_EQ(engine::getInt(calls[0].table, "level", -1), 0);
  EXPECT_TRUE(calls[0].table["equipments"].is_array());
  EXPECT_EQ(engine::getInt(calls[1].table, "result"), 1);
  // An answered request leaves the buffer; an entry still here would mean a reply that was never
  // matched.
  EXPECT_TRUE(net().getRequestBuffer().empty());
}

TEST_F(NetManagerTest, RepliesInReverseOrderReachTheirOwnCallbacksAndOverlays) {
  NetTestServer server([this](const kx::RequestFrame& req) {
    // Each reply tells its request apart by userLevel = seqId.
    return answer(req, 2, body("noEndResultRes", {{"userLevel", static_cast<int>(req.seqId)}}));
  });
  // Held before the first post, so no reply can arrive until its release and every overlay slot is
  // filled before a callback reads it.
  server.hold();
  net().setHttpUrl(server.url());

  std::vector<int> order;
  // Slot 0 stays empty, so that the index equals the seqId, which starts at 1.
  std::vector<std::shared_ptr<engine::Node>> overlay(4);
  for (int seq = 1; seq <= 3; ++seq) {
    net().postMsg(1010, {{"gold", seq}, {"point", 10}, {"length", 5}}, [&, seq](const Value& table, int) {
      EXPECT_EQ(engine::getInt(table, "userLevel"), seq);
      EXPECT_NE(overlay[seq]->getParent(), nullptr) << "the overlay goes after the callback";
      order.push_back(seq);
    });
    // postMsg adds its overlay before it returns, so the last child of the scene belongs to the
    // request just posted.
    overlay[seq] = scene_->getChildren().back();
  }
  EXPECT_EQ(overlays(), 3u);
  EXPECT_EQ(net().getRequestBuffer().size(), 3u);

  for (int seq = 3; seq >= 1; --seq) {
    server.release(seq);
    // Releasing seqId 3 must bring the count to 1, seqId 2 to 2 and seqId 1 to 3, hence 4 - seq.
    // The overlays of lower ids stay up until their own replies come.
    ASSERT_TRUE(stepUntil([&] { return order.size() == static_cast<size_t>(4 - seq); }));
    EXPECT_EQ(overlay[seq]->getParent(), nullptr);
    for (int other = 1; other < seq; ++other) EXPECT_NE(overlay[other]->getParent(), nullptr);
  }
  EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(overlays(), 0u);
}

TEST_F(NetManagerTest, FailedPostShowsRetryAndRetryResendsTheSameBytes) {
  // Chosen while nothing listens on it, so the first post fails. The server further down binds
  // this same port, and the retry can succeed without a new URL.
  const int port = NetTestServer::deadPort();
  ASSERT_GT(port, 0);
  net().setHttpUrl(NetTestServer::urlFor(port));
  std::vector<Call> calls;
  engine::LogCapture capture;

  net().postMsg(1001, nullptr, recordInto(calls));
  ASSERT_TRUE(stepUntil([&] { return prompts() == 1; }));
  EXPECT_TRUE(capture.hasLine(std::string(36, '-')));
  EXPECT_TRUE(capture.hasLine("url"));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(overlays(), 1u);
  // The failed request stays in the buffer under its seqId 1, ready for the retry.
  EXPECT_EQ(net().getRequestBuffer().count(1), 1u);

  // The network is back on the same address; the prompt takes the tap above the overlay.
  NetTestServer server([](const kx::RequestFrame& req) { return answer(req); }, port);
  // A failed bind leaves port() at -1, so the test stops here if the port was taken in the
  // meantime.
  ASSERT_EQ(server.port(), port);
  pressTopRetry();
  EXPECT_EQ(prompts(), 0u);
  ASSERT_TRUE(stepUntil([&] { return calls.size() == 1; }));
  EXPECT_EQ(overlays(), 0u);
  ASSERT_EQ(server.texts().size(), 1u);
  EXPECT_EQ(server.texts()[0], "CgoAAAAAAQAAAAAAAADpAyAgICAgICAgICAgICAgICAgICA=");
}

TEST_F(NetManagerTest, ErrorResultCodeShowsRetryAndNoCallback) {
  // A server thread reads this while the test changes it. Code 3 makes the request fail, and 2
  // lets the retry through.
  std::atomic<int> code{3};
  NetTestServer server([&, this](const kx::RequestFrame& req) {
    return answer(req, static_cast<uint8_t>(code.load()), body("buyItemRes", {{"result", 1}}));
  });
  net().setHttpUrl(server.url());
  std::vector<Call> calls;
  engine::LogCapture capture;

  net().postMsg(1007, {{"itemId", 1}}, recordInto(calls));
  ASSERT_TRUE(stepUntil([&] { return prompts() == 1; }));
  // Steps on after the prompt has appeared, so that a callback arriving late would still be
  // caught.
  stepFor(20);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(capture.hasLine("出错了"));
  EXPECT_EQ(overlays(), 1u);

  code = 2;
  pressTopRetry();
  ASSERT_TRUE(stepUntil([&] { return calls.size() == 1; }));
  EXPECT_EQ(engine::getInt(calls[0].table, "result"), 1);
  EXPECT_EQ(overlays(), 0u);
  const auto frames = server.frames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1].seqId, frames[0].seqId) << "a retry keeps its seqId";
}

// Says how far an answer strays from its request. With seqShift 5 and replyMsgId 1027, a request
// of seqId 1 and message 1001 is answered as seqId 6 and message 1027.
struct MismatchCase {
  const char* name;
  uint64_t seqShift;
  int replyMsgId;  // 0: the request's own
};

class NetMismatchTest : public NetManagerTest, public ::testing::WithParamInterface<MismatchCase> {};

TEST_P(NetMismatchTest, AReplyForAnotherRequestIsDroppedAndNoCallbackRuns) {
  const MismatchCase c = GetParam();
  std::atomic<bool> wrong{true};
  NetTestServer server([&](const kx::RequestFrame& req) {
    Answer a = answer(req);
    if (wrong) {
      a.frame.seqId += c.seqShift;
      if (c.replyMsgId) a.frame.msgId = static_cast<uint16_t>(c.replyMsgId);
    }
    return a;
  });
  net().setHttpUrl(server.url());
  std::vector<Call> calls;
  engine::LogCapture capture;

  net().postMsg(1001, nullptr, recordInto(calls));
  ASSERT_TRUE(stepUntil([&] { return prompts() == 1; }));
  stepFor(20);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(capture.hasError("does not answer"));
  EXPECT_EQ(overlays(), 1u);

  // Cleared before the tap, since the retry is posted at once and must be answered with its own
  // ids.
  wrong = false;
  pressTopRetry();
  ASSERT_TRUE(stepUntil([&] { return calls.size() == 1; }));
  EXPECT_EQ(overlays(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, NetMismatchTest,
                         ::testing::Values(MismatchCase{"OtherSeqId", 1, 0}, MismatchCase{"OtherMsgId", 0, 1002},
                                           MismatchCase{"Both", 5, 1027}),
                         [](const auto& info) { return std::string(info.param.name); });

// A reply that does not decode, or lists more than any player holds, is a failed request: the
// screen hears nothing (no zero gold shown as if true), and the player's retry asks again.
TEST_F(NetManagerTest, UndecodableOrOversizedBodyIsAFailedRequestThatRetries) {
  Value many = Value::array();
  // The list gets 5001 entries, the number that the expected error text below repeats.
  for (int i = 0; i < 5001; ++i) many.push_back(Value{{"uid", i + 1}, {"equipId", 1}});
  struct Case {
    const char* name;
    std::string badBody;
    const char* error;
  };
  const std::vector<Case> cases{
      {"undecodable", "\xff\xff\xff", "出错protoMorv.userBaseRes"},
      {"oversized", body("userBaseRes", {{"gold", 7}, {"equipments", many}}),
       "NetManager: protoMorv.userBaseRes lists 5001 items, more than any player holds; refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::atomic<int> posts{0};
    NetTestServer server([&](const kx::RequestFrame& req) {
      // Only the first post gets the bad body. The oversized one carries gold 7 and the good one
      // 4321, so the value in the callback proves which reply was used.
      return answer(req, 2, posts++ == 0 ? c.badBody : body("userBaseRes", {{"gold", 4321}}));
    });
    net().setHttpUrl(server.url());
    std::vector<Call> calls;
    engine::LogCapture capture;

    net().postMsg(1001, nullptr, recordInto(calls));
    ASSERT_TRUE(stepUntil([&] { return !childrenOf<kx::RetryPrompt>().empty(); }));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(capture.hasError(c.error));
    pressTopRetry();
    ASSERT_TRUE(stepUntil([&] { return calls.size() == 1; }));
    EXPECT_EQ(engine::getInt(calls[0].table, "gold"), 4321);
    EXPECT_EQ(overlays(), 0u);
  }
}

// Durations come to the screens within what they can mean, whatever the server says: the
// countdowns that add them to the clock cannot overflow.
TEST_F(NetManagerTest, DurationsOfAReplyAreKeptToTheirMeaningfulRange) {
  // The two extremes test the clamping from both ends: restTime rises from the lowest value to 0,
  // while the highest becomes 604800 for an item's time and 5400 for remainTimeStr. Values already
  // in range, 100 and 60, pass unchanged.
  const long long lowest = std::numeric_limits<long long>::min();
  const long long highest = std::numeric_limits<long long>::max();
  NetTestServer server([&](const kx::RequestFrame& req) {
    if (req.msgId == 1016)
      return answer(req, 2, body("friendRes", {{"friends", {{{"remainTimeStr", highest}}, {{"remainTimeStr", -5}}, {{"remainTimeStr", 60}}}}}));
    return answer(req, 2, body("userBaseRes", {{"restTime", lowest},
                                               {"itemList", {{{"itemId", 5}, {"time", highest}}, {{"itemId", 6}, {"time", 100}}}}}));
  });
  net().setHttpUrl(server.url());
  std::vector<Call> calls;
  net().postMsg(1001, nullptr, recordInto(calls));
  ASSERT_TRUE(stepUntil([&] { return calls.size() == 1; }));
  // Posted only after the first reply is in, so calls[0] is the user record and calls[1] the
  // friend list.
  net().postMsg(1016, nullptr, recordInto(calls));
  ASSERT_TRUE(stepUntil([&] { return calls.size() == 2; }));

  const Value& record = calls[0].table;
  EXPECT_EQ(engine::getInt(record, "restTime", -1), 0);
  EXPECT_EQ(engine::getInt(record["itemList"][0], "time"), 604800);
  EXPECT_EQ(engine::getInt(record["itemList"][1], "time"), 100);
  const Value& friends = calls[1].table["friends"];
  EXPECT_EQ(engine::getInt(friends[0], "remainTimeStr"), 5400);
  EXPECT_EQ(engine::getInt(friends[1], "remainTimeStr", -1), 0);
  EXPECT_EQ(engine::getInt(friends[2], "remainTimeStr"), 60);
}

TEST_F(NetManagerTest, UndecodableBodyIsDumpedBetweenMarkers) {
  NetTestServer server([](const kx::RequestFrame& req) { return answer(req, 2, "\xff\xff\xff"); });
  net().setHttpUrl(server.url());
  engine::LogCapture capture;

  net().postMsg(1001, nullptr, [](const Value&, int) {});
  ASSERT_TRUE(stepUntil([&] { return !childrenOf<kx::RetryPrompt>().empty(); }));
  EXPECT_TRUE(capture.hasLine("_________________1"));
  EXPECT_TRUE(capture.hasLine("kx.dump:"));
  EXPECT_TRUE(capture.hasLine("_________________2"));
}

// A server that knows one token: the login hands it out, other messages need it.
class NetReloginTest : public NetManagerTest {
 protected:
  static constexpr const char* kFreshToken = "fresh-token-0000001";

  void SetUp() override {
    NetManagerTest::SetUp();
    // The token is set before resendAfterLogin, because the waiting request goes out during that
    // call and must carry the new token.
    kx::reLogin = [this] {
      ++reLogins;
      net().postMsg(12, {{"channelUId", 777}, {"channel", 6173}}, [](const Value& table, int) {
        net().setToken(engine::getString(table, "token"));
        net().resendAfterLogin();
      });
    };
  }

  Responder responder(bool alwaysExpire) {
    return [this, alwaysExpire](const kx::RequestFrame& req) {
      // The login is answered before the token is looked at, so it succeeds even when alwaysExpire
      // turns down everything else with code 4.
      if (req.msgId == 12) return answer(req, 2, body("userRegorloginRes", {{"result", 1}, {"token", kFreshToken}}));
      if (alwaysExpire || req.token != kFreshToken) return answer(req, 4);
      return answer(req, 2, body("buyItemRes", {{"result", 1}}));
    };
  }

  int reLogins = 0;
};

TEST_F(NetReloginTest, ExpiredLoginLogsInOnceAndResendsTheSameRequest) {
  NetTestServer server(responder(false));
  net().setHttpUrl(server.url());
  std::vector<Call> calls;

  net().postMsg(1007, {{"itemId", 5}}, recordInto(calls));
  ASSERT_TRUE(stepUntil([&] { return calls.size() == 1; }));
  // Further steps give a second login or a repeated callback the chance to show up before the
  // counts are checked.
  stepFor(20);

  EXPECT_EQ(reLogins, 1);
  ASSERT_EQ(calls.size(), 1u) << "the callback runs once, with the real reply";
  EXPECT_EQ(calls[0].code, 2);
  EXPECT_EQ(engine::getInt(calls[0].table, "result"), 1);
  const auto frames = server.frames();
  // Message 1007 goes out as seqId 1 and gets code 4, message 12 logs in as seqId 2, and 1007
  // follows as seqId 3 with the fresh token.
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].msgId, 1007);
  EXPECT_EQ(frames[1].msgId, 12);
  EXPECT_EQ(frames[2].msgId, 1007);
  EXPECT_EQ(frames[2].seqId, 3u) << "the resend is a new request";
  EXPECT_EQ(frames[2].token, kFreshToken);
  EXPECT_EQ(engine::getInt(decoded("buyItemReq", frames[2].body), "itemId"), 5);
  EXPECT_EQ(overlays(), 0u);
  EXPECT_EQ(prompts(), 0u);
  EXPECT_EQ(net().waitingForLoginCount(), 0u);
  ASSERT_TRUE(kx::msgCache);
  EXPECT_EQ(kx::msgCache->msgId, 1007);
}

TEST_F(NetReloginTest, ThreeExpiriesInARowAskThePlayerInsteadOfLoggingInAgain) {
  NetTestServer server(responder(true));
  net().setHttpUrl(server.url());
  std::vector<Call> calls;

  net().postMsg(1007, {{"itemId", 5}}, recordInto(calls));
  ASSERT_TRUE(stepUntil([&] { return prompts() == 1; }));
  stepFor(20);
  // The first post and two resends make three expiries, with a login after the first and the
  // second. The third brings the prompt instead, and the request stays among those waiting for a
  // login.
  EXPECT_EQ(reLogins, 2);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(prompts(), 1u);
  EXPECT_EQ(overlays(), 0u) << "no overlay waits under the prompt";
  EXPECT_EQ(net().waitingForLoginCount(), 1u);

  // "重试" tries the login once more.
  pressTopRetry();
  // Both conditions are needed: the third login shows that this prompt is a new one, raised after
  // the resend expired again.
  ASSERT_TRUE(stepUntil([&] { return prompts() == 1 && reLogins == 3; }));
  EXPECT_TRUE(calls.empty());
}

TEST_F(NetReloginTest, ARefusedLoginAsksThePlayerAndLeavesNoOverlay) {
  NetTestServer server([this](const kx::RequestFrame& req) {
    if (req.msgId == 12) return answer(req, 2, body("userRegorloginRes", {{"result", 2}}));
    return answer(req, 4);
  });
  net().setHttpUrl(server.url());
  // Replaces the fixture's hook with one whose callback does nothing. No token is set and nothing
  // is resent from here, so the prompt has to come from the net manager itself.
  kx::reLogin = [this] {
    ++reLogins;
    net().postMsg(12, {{"channelUId", 777}, {"channel", 6173}}, [](const Value&, int) {});
  };
  std::vector<Call> calls;

  net().postMsg(1007, {{"itemId", 5}}, recordInto(calls));
  ASSERT_TRUE(stepUntil([&] { return prompts() == 1; }));
  EXPECT_EQ(reLogins, 1);
  EXPECT_EQ(overlays(), 0u);
  EXPECT_TRUE(calls.empty());
}

TEST_F(NetManagerTest, LogsMaskTheTokenAndTheLoginIdentity) {
  NetTestServer server([](const kx::RequestFrame&) {
    Answer a;
    // Status 500 fails both posts, so the log also covers what is written about a failed request
    // and its data.
    a.status = 500;
    return a;
  });
  net().setHttpUrl(server.url());
  engine::LogCapture capture;

  net().setToken("SECRET-TOKEN-555555");
  net().postMsg(11, {{"channel", 6173}, {"userName", "阿飞"}, {"channelUId", 98765}, {"headId", 2}}, nullptr);
  net().postMsg(12, {{"channelUId", 43210}, {"channel", 6173}}, nullptr);
  ASSERT_TRUE(stepUntil([&] { return prompts() == 2; }));

  const auto frames = server.frames();
  ASSERT_EQ(frames.size(), 2u);
  const auto& registerFrame = frames[0].msgId == 11 ? frames[0] : frames[1];  // they arrive in any order
  EXPECT_EQ(engine::getInt(decoded("userRegister", registerFrame.body), "channelUId"), 98765)
      << "sent, only not logged";
  EXPECT_TRUE(capture.hasLine("***"));
  EXPECT_TRUE(capture.hasLine("data"));
  std::vector<std::string> all = capture.lines();
  all.insert(all.end(), capture.errors().begin(), capture.errors().end());
  for (const auto& line : all) {
    // The start of the token and both channelUId values; one hit in a plain or an error line fails
    // the test.
    for (const char* secret : {"SECRET-TOKEN", "98765", "43210"}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
}

TEST_F(NetManagerTest, PostingTheLoginLeavesMsgCacheAsItWas) {
  // No frame is stepped in this test: msgCache must be right as soon as postMsg returns, and both
  // requests are still pending in the buffer.
  net().setHttpUrl(NetTestServer::urlFor(NetTestServer::deadPort()));
  net().postMsg(1007, {{"itemId", 2}}, nullptr);
  net().postMsg(12, {{"channelUId", 1}, {"channel", 6173}}, nullptr);
  ASSERT_TRUE(kx::msgCache);
  EXPECT_EQ(kx::msgCache->msgId, 1007);
  EXPECT_EQ(engine::getInt(kx::msgCache->table, "itemId"), 2);
  EXPECT_EQ(net().getRequestBuffer().size(), 2u);
}

}  // namespace
}  // namespace nettest
