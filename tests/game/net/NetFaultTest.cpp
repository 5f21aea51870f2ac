// The client under a hostile server and a broken network: what reaches the log, and prompts
// that outlive the scene they were shown on.
#include <gtest/gtest.h>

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
  static std::vector<std::string> allLines(const engine::LogCapture& capture) {
    std::vector<std::string> all = capture.lines();
    all.insert(all.end(), capture.errors().begin(), capture.errors().end());
    return all;
  }
};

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
  ASSERT_TRUE(stepUntil([&] { return calls == 2; }));

  EXPECT_TRUE(capture.hasError("出错protoMorv.userRegorloginRes"));
  EXPECT_TRUE(capture.hasLine("msgId:\t11"));
  EXPECT_TRUE(capture.hasLine("msgId:\t12"));
  for (const auto& line : allLines(capture)) {
    EXPECT_EQ(line.find(token), std::string::npos) << line;
    EXPECT_EQ(line.find("424242"), std::string::npos) << line;
  }
}

TEST_F(NetFaultTest, AHugeUndecodableReplyIsDumpedByItsLengthAndFirstBytesOnly) {
  const std::string junk(200000, '\xff');
  NetTestServer server([&](const kx::RequestFrame& req) { return answer(req, 2, junk); });
  net().setHttpUrl(server.url());
  engine::LogCapture capture;
  int calls = 0;

  net().postMsg(1001, nullptr, [&](const Value&, int) { ++calls; });
  ASSERT_TRUE(stepUntil([&] { return calls == 1; }));

  EXPECT_TRUE(capture.hasLine("len:\t200000"));
  for (const auto& line : allLines(capture)) EXPECT_LT(line.size(), 2000u) << line.substr(0, 80);
}

// The scene is replaced while the request's prompt is up, at once or with a fade.
class NetPromptSceneTest : public NetFaultTest, public ::testing::WithParamInterface<double> {};

TEST_P(NetPromptSceneTest, AFailedRequestKeepsItsPromptAcrossASceneChangeUntilRetried) {
  const int port = NetTestServer::deadPort();
  ASSERT_GT(port, 0);
  net().setHttpUrl(NetTestServer::urlFor(port));
  int calls = 0;

  net().postMsg(1027, nullptr, [&](const Value&, int) { ++calls; });
  ASSERT_TRUE(stepUntil([&] { return prompts() == 1; }));

  auto next = engine::Scene::create("NextScene");
  engine::Director::instance().replaceScene(next, GetParam());
  scene_ = next;
  stepFor(60);
  ASSERT_EQ(prompts(), 1u) << "the prompt follows the player to the new scene";

  NetTestServer server([](const kx::RequestFrame& req) { return answer(req); }, port);
  ASSERT_EQ(server.port(), port);
  ASSERT_TRUE(engine::tapWidget(childrenOf<kx::RetryPrompt>().back()->getButton()));
  ASSERT_TRUE(stepUntil([&] { return calls == 1; }));
  EXPECT_EQ(prompts(), 0u);
  EXPECT_EQ(server.frames().size(), 1u);
  EXPECT_TRUE(net().getRequestBuffer().empty());
}

INSTANTIATE_TEST_SUITE_P(Changes, NetPromptSceneTest, ::testing::Values(0.0, 0.3));

}  // namespace
}  // namespace nettest
