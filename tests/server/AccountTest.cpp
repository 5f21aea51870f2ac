/*
 * Checks accounts, sessions and the data file by talking to a running server as a client. Two
 * codes are involved: the frame's resultCode, where 2 is success and 4 an expired login, and the
 * result inside the body, where 1 is success. Sessions live as long as the server runs, while
 * accounts and progress are stored and must outlive a restart.
 */
#include <fstream>
#include <regex>
#include <sstream>

#include "ServerFixture.h"
#include "engine/io/Log.h"

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

using AccountTest = ServerFixture;

TEST_F(AccountTest, RegistrationGivesALongRandomTokenAndRefusesATakenIdentity) {
  ServerTestClient a = client();
  ASSERT_EQ(a.registerAccount(48213), 1);
  EXPECT_TRUE(std::regex_match(a.token, std::regex("[0-9a-f]{32,}")));
  ServerTestClient b = client();
  EXPECT_EQ(b.registerAccount(48213), 2);
  // A refused registration must leave the client without a token.
  EXPECT_EQ(b.token, kx::kNoToken);
  ASSERT_EQ(b.registerAccount(48214), 1);
  EXPECT_NE(a.token, b.token);
}

TEST_F(AccountTest, LoginChecksTheIdentityAndANewLoginEndsTheOldSession) {
  ServerTestClient first = newPlayer(777);
  ServerTestClient other = client();
  EXPECT_EQ(other.login(778), 2);
  // An identity is the channel together with the user id: 777 exists, but not in channel 1.
  const auto refused = other.send(12, {{"channel", 1}, {"channelUId", 777}});  // other channel
  EXPECT_EQ(result(refused), 2);
  EXPECT_EQ(engine::getString(refused.body, "token"), "");

  ServerTestClient second = client();
  ASSERT_EQ(second.login(777), 1);
  EXPECT_NE(second.token, first.token);
  EXPECT_EQ(second.send(1001).resultCode, 2);
  // An account has one session at a time, so the second login makes the first client's token
  // invalid.
  EXPECT_EQ(first.send(1001).resultCode, 4);
}

TEST_F(AccountTest, AnUnknownTokenGetsLoginExpiredWithTheRequestEchoed) {
  ServerTestClient stranger = client();
  stranger.token = "0123456789abcdef0123456789abcdef";
  stranger.seqId = 41;
  for (int msgId : {1001, 1003, 1028}) {
    const auto reply = stranger.send(msgId, msgId == 1003 ? Value{{"fightType", 1}} : Value::object());
    // The refusal is carried in the frame; the HTTP status stays 200, and msgId and seqId still
    // match the request.
    EXPECT_EQ(reply.httpStatus, 200);
    EXPECT_EQ(reply.resultCode, 4) << msgId;
    EXPECT_EQ(reply.msgId, msgId);
    EXPECT_EQ(reply.seqId, stranger.seqId);
  }
  ServerTestClient noToken = client();  // the 19 spaces before any login
  EXPECT_EQ(noToken.send(1002, {{"reqType", 1}}).resultCode, 4);
}

TEST_F(AccountTest, TokensAndIdentitiesNeverReachTheLog) {
  // Capturing starts before the registration, so the lines of all three calls are searched.
  engine::LogCapture capture;
  ServerTestClient c = client();
  ASSERT_EQ(c.registerAccount(61357), 1);
  ASSERT_EQ(c.login(61357), 1);
  c.send(1001);
  // Without any lines the searches below would pass without showing anything.
  EXPECT_FALSE(capture.lines().empty());
  for (const auto* lines : {&capture.lines(), &capture.errors()})
    for (const std::string& line : *lines) {
      EXPECT_EQ(line.find(c.token), std::string::npos) << line;
      EXPECT_EQ(line.find("61357"), std::string::npos) << line;
    }
  // The token must not be in the stored state either.
  EXPECT_EQ(storedState().dump().find(c.token), std::string::npos);
}

TEST_F(AccountTest, ARestartKeepsAccountsAndProgressButNotSessions) {
  ServerTestClient c = newPlayer(5150);
  ASSERT_EQ(result(c.send(1007, {{"itemId", 4}})), 1);
  ASSERT_EQ(result(c.send(1029, {{"step", 9}})), 1);
  // Taken after the purchase and the guide step, so the comparison covers progress and not just a
  // new account's values.
  const Value before = player(c);

  restartServer();
  ServerTestClient again = client();
  again.token = c.token;
  // The old token is refused after the restart, and a login is needed before the stored player can
  // be read.
  EXPECT_EQ(again.send(1001).resultCode, 4);
  ASSERT_EQ(again.login(5150), 1);
  const Value after = player(again);
  EXPECT_EQ(after["gold"], before["gold"]);
  EXPECT_EQ(after["guideStep"], 9);
  EXPECT_EQ(after["itemList"], before["itemList"]);
  EXPECT_EQ(after["userId"], before["userId"]);
  ServerTestClient next = client();
  ASSERT_EQ(next.registerAccount(5151), 1);
  // A new account must not receive a userId that was given out before the restart.
  EXPECT_NE(player(next)["userId"], after["userId"]);
}

TEST_F(AccountTest, ADamagedDataFileStopsTheStartAndIsLeftAsItIs) {
  // The fixture's server is shut down first, so that it no longer works on the data file that is
  // now overwritten.
  server_.reset();
  { std::ofstream(dataFile_) << "{\"accounts\": [ broken"; }
  engine::LogCapture capture;
  standin::StandInServer server;
  standin::StandInServer::Options options;
  // Port 0 lets the system choose a free port.
  options.port = 0;
  options.game.resDir = std::string(MORV_SOURCE_DIR) + "/res";
  options.game.dataFile = dataFile_;
  EXPECT_FALSE(server.start(options));
  EXPECT_TRUE(capture.hasError("damaged"));
  // The file must keep its exact bytes: a start that replaced it with an empty state would destroy
  // what could still be recovered.
  EXPECT_EQ(readFile(dataFile_), "{\"accounts\": [ broken");
}
