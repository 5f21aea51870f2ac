/*
 * Checks that the server survives malformed input and simultaneous clients without losing or
 * altering stored accounts. The first test posts damaged requests and compares the data file with
 * a copy taken beforehand. The second lets eight players write at once, then restarts the server
 * and reads back what was kept.
 */
#include <thread>

#include "ServerFixture.h"
#include "engine/io/Log.h"
#include "kxcore/wire/Base64.h"

using RobustnessTest = ServerFixture;

TEST_F(RobustnessTest, BadRequestsGetAnErrorAndOneLogLineAndChangeNothing) {
  ServerTestClient c = newPlayer(31);
  const Value stored = storedState();

  kx::RequestFrame unknownId;
  unknownId.msgId = 999;
  unknownId.seqId = 5;
  unknownId.token = c.token;
  kx::RequestFrame badBody;
  badBody.msgId = 1007;
  badBody.seqId = 6;
  badBody.token = c.token;
  badBody.body = std::string("\x0a\xff\xff\xff", 4);  // a length running past the data
  std::string lyingLength = kx::encodeRequestFrame(badBody);
  // The altered byte makes the frame announce a longer body than follows. It is changed before the
  // base64 step, so the text itself still decodes.
  lyingLength[2] = 0x7f;

  struct Case {
    const char* what;
    std::string text;
    int httpStatus;
    int resultCode;
  };
  // A frame that cannot be read gets HTTP 400 and no result code. One that can be read but not
  // served gets 200 with code 3.
  const Case cases[] = {
      {"not base64", "this is *not* base64!", 400, 0},
      {"empty", "", 400, 0},
      {"short frame", kx::base64Encode(std::string("\x0a\x0a\x00\x00", 4)), 400, 0},
      {"body length beyond the data", kx::base64Encode(lyingLength), 400, 0},
      {"over the size limit", std::string(70000, 'A'), 400, 0},
      {"unknown message id", kx::base64Encode(kx::encodeRequestFrame(unknownId)), 200, 3},
      {"body that does not decode", kx::base64Encode(kx::encodeRequestFrame(badBody)), 200, 3},
  };
  for (const Case& k : cases) {
    // A fresh capture per case counts that request's errors alone.
    engine::LogCapture capture;
    const auto reply = c.postText(k.text);
    EXPECT_EQ(reply.httpStatus, k.httpStatus) << k.what;
    EXPECT_EQ(reply.resultCode, k.resultCode) << k.what;
    EXPECT_EQ(capture.errors().size(), 1u) << k.what;
    EXPECT_EQ(storedState(), stored) << k.what;
  }
  const auto echoed = c.postFrame(unknownId);
  EXPECT_EQ(echoed.msgId, 999);
  EXPECT_EQ(echoed.seqId, 5u);
  EXPECT_EQ(player(c)["gold"], 3000);
}

TEST_F(RobustnessTest, ManyClientsAtOnceLoseNothing) {
  constexpr int kThreads = 8;
  constexpr int kRequests = 25;
  std::vector<ServerTestClient> clients;
  // All clients exist before the first thread starts, since a growing vector would move those
  // already in use.
  for (int t = 0; t < kThreads; ++t) clients.push_back(newPlayer(1000 + t));
  std::vector<int> failures(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      ServerTestClient& c = clients[t];
      for (int k = 1; k <= kRequests; ++k) {
        const auto reply = c.send(1029, {{"step", k}});
        // Each thread writes its own element, so the counters need no lock, and they are checked
        // after the join.
        if (reply.resultCode != 2 || reply.seqId != c.seqId || engine::getInt(reply.body, "result") != 1) ++failures[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[t], 0) << "client " << t;

  // After the restart the steps can only come from the data file.
  restartServer();
  for (int t = 0; t < kThreads; ++t) {
    ServerTestClient c = client();
    ASSERT_EQ(c.login(1000 + t), 1);
    EXPECT_EQ(player(c)["guideStep"], kRequests) << "client " << t;
  }
}
