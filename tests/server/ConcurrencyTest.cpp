// Requests of many players at once: each gets its own answers, the accounts and the data file
// end holding every change, and two players acting on each other at the same moment neither
// wait on each other for ever nor leave their friendship half made. One connection's requests
// are answered in the order they were sent.
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <latch>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ServerFixture.h"
#include "app/datas/ProtoDelegate.h"
#include "kxcore/wire/Base64.h"

namespace {

constexpr long long kWeek = 7 * 86400;
constexpr long long kMonday = 4 * 86400;  // 1 January 1970 was a Thursday

long long boardWeek(long long time) { return (time - kMonday) / kWeek; }

const Value* storedAccount(const Value& state, long long channelUId) {
  for (const Value& account : state["accounts"])
    if (account["channelUId"] == channelUId) return &account;
  return nullptr;
}

bool mentions(const Value& list, long long id) {
  for (const Value& v : list)
    if (v == id) return true;
  return false;
}

std::string httpPost(const kx::RequestFrame& frame) {
  const std::string body = kx::base64Encode(kx::encodeRequestFrame(frame));
  return "POST /newMorv HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Takes one whole answer off the front of `in`, when one is there.
std::optional<kx::ResponseFrame> takeAnswer(std::string& in) {
  const size_t headEnd = in.find("\r\n\r\n");
  const size_t at = in.find("Content-Length: ");
  if (headEnd == std::string::npos || at > headEnd) return std::nullopt;
  const size_t length = std::stoul(in.substr(at + 16));
  if (in.size() < headEnd + 4 + length) return std::nullopt;
  kx::ResponseFrame answer = kx::decodeResponseFrame(kx::base64Decode(in.substr(headEnd + 4, length)));
  in.erase(0, headEnd + 4 + length);
  return answer;
}

void waitForAnswers(int fd) {
  timeval wait{ServerTestClient::kAnswerSeconds, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
}

// Every answer on the connection until the server closes it.
std::vector<kx::ResponseFrame> answersUntilClosed(int fd) {
  waitForAnswers(fd);
  std::string in;
  char buffer[4096];
  for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) in.append(buffer, static_cast<size_t>(n));
  std::vector<kx::ResponseFrame> answers;
  while (std::optional<kx::ResponseFrame> answer = takeAnswer(in)) answers.push_back(std::move(*answer));
  return answers;
}

// A player's kept-alive connection. Two players' requests posted one right after the other
// reach the server together, so that it answers them side by side.
class KeptAlive {
 public:
  KeptAlive(int fd, ServerTestClient& player) : fd_(fd), player_(player) { waitForAnswers(fd_); }
  ~KeptAlive() { ::close(fd_); }
  KeptAlive(const KeptAlive&) = delete;
  KeptAlive& operator=(const KeptAlive&) = delete;

  void post(int msgId, const Value& request) {
    msgId_ = msgId;
    const std::string text = httpPost(player_.frame(msgId, request));
    if (::send(fd_, text.data(), text.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(text.size())) msgId_ = 0;
  }
  // The `result` of the answer to the request posted; -1 when there is none.
  long long result() {
    if (msgId_ == 0) return -1;
    const int msgId = msgId_;
    msgId_ = 0;
    char buffer[4096];
    std::optional<kx::ResponseFrame> answer;
    for (ssize_t n; !(answer = takeAnswer(in_)) && (n = ::recv(fd_, buffer, sizeof buffer, 0)) > 0;)
      in_.append(buffer, static_cast<size_t>(n));
    if (!answer || answer->resultCode != 2) return -1;
    const std::string message = "protoMorv." + kx::ProtoDelegate::getInstance().getMessages().at(msgId).response;
    return engine::getInt(ServerTestClient::codec().decode(message, answer->body).value_or(Value()), "result", -1);
  }

 private:
  int fd_;
  ServerTestClient& player_;
  std::string in_;
  int msgId_ = 0;
};

// Both requests at once; their results.
std::pair<long long, long long> atOnce(KeptAlive& a, int msgIdA, const Value& requestA, KeptAlive& b, int msgIdB,
                                       const Value& requestB) {
  a.post(msgIdA, requestA);
  b.post(msgIdB, requestB);
  const long long first = a.result();
  return {first, b.result()};
}

}  // namespace

using ConcurrencyTest = ServerFixture;

TEST_F(ConcurrencyTest, PlayersInParallelGetTheirOwnAnswersAndTheFileKeepsEveryChange) {
  constexpr int kPlayers = 16;
  constexpr int kSteps = 18;
  constexpr long long kFirstChannelUId = 7000;
  // Sunday 23:59:59: the boards close while the players play, so each one's next request
  // brings the weekly rewards, which read every account.
  advance(6 * 86400 - 3600 - 1);
  std::atomic<int> done{0};      // steps made
  std::atomic<int> through{0};   // players through their steps
  std::latch lastStep(kPlayers + 1);
  std::vector<std::string> faults(kPlayers);
  std::vector<Value> last(kPlayers);
  std::vector<std::thread> players;
  for (int i = 0; i < kPlayers; ++i) {
    players.emplace_back([&, i] {
      ServerTestClient c = client();
      std::string& fault = faults[static_cast<size_t>(i)];
      if (c.registerAccount(kFirstChannelUId + i) != 1) fault = "not registered";
      for (int k = 1; k <= kSteps && fault.empty(); ++k, ++done) {
        // Guide steps only this player reports, an upgrade while the gold lasts, and now and
        // then the screens that read every account.
        const long long step = (kSteps + 1) * i + k;
        if (result(c.send(1029, {{"step", step}})) != 1) fault = "step " + std::to_string(step) + " refused";
        if (const auto up = c.send(1004, {{"actorId", 1}}); up.resultCode != 2) fault = "upgrade unanswered";
        if (player(c)["guideStep"] != step) fault = "step " + std::to_string(step) + " not the player's own";
        if (k % 9 == 0 && (c.send(1024).resultCode != 2 || c.send(1016).resultCode != 2)) fault = "boards unanswered";
      }
      // Every player's last step at the same moment, after the close: none may be lost.
      ++through;
      lastStep.arrive_and_wait();
      if (result(c.send(1029, {{"step", (kSteps + 1) * (i + 1)}})) != 1) fault = "last step refused";
      last[static_cast<size_t>(i)] = player(c);
    });
  }
  while (done < kPlayers * kSteps / 2 && through < kPlayers) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  advance(1);
  lastStep.arrive_and_wait();
  for (std::thread& t : players) t.join();
  for (int i = 0; i < kPlayers; ++i) EXPECT_EQ(faults[static_cast<size_t>(i)], "") << "player " << i;

  const Value state = storedState();
  ASSERT_TRUE(state.is_object());
  ASSERT_EQ(state["accounts"].size(), static_cast<size_t>(kPlayers));
  EXPECT_EQ(state["nextUserId"], 100001 + kPlayers);
  std::vector<long long> ids;
  for (int i = 0; i < kPlayers; ++i) {
    const Value* account = storedAccount(state, kFirstChannelUId + i);
    ASSERT_NE(account, nullptr) << "player " << i;
    const Value& stored = (*account)["player"];
    const Value& told = last[static_cast<size_t>(i)];
    EXPECT_EQ(stored["guideStep"], (kSteps + 1) * (i + 1)) << "player " << i;
    EXPECT_EQ(stored["userId"], told["userId"]) << "player " << i;
    EXPECT_EQ(stored["gold"], told["gold"]) << "player " << i;
    EXPECT_EQ(stored["actorinfo"], told["actorinfo"]) << "player " << i;
    EXPECT_GT(told["actorinfo"][0]["actorLevel"], 1) << "player " << i;
    EXPECT_EQ((*account)["rewardWeek"], boardWeek(clock_)) << "player " << i;
    ids.push_back(told["userId"]);
  }
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
}

TEST_F(ConcurrencyTest, TwoPlayersActingOnEachOtherAtOnceEndConsistent) {
  ServerTestClient a = newPlayer(81);
  ServerTestClient b = newPlayer(82);
  const long long idA = player(a)["userId"];
  const long long idB = player(b)["userId"];
  KeptAlive fromA(connectRaw(), a);
  KeptAlive fromB(connectRaw(), b);
  auto friendsOf = [](ServerTestClient& c) {
    const Value lists = c.send(1016).body;
    std::vector<long long> ids;
    for (const Value& f : lists["friends"]) ids.push_back(f["friendId"]);
    return ids;
  };
  constexpr int kRounds = 30;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Each asks the other: the second request to arrive finds the first and makes them friends.
    const auto [asked, askedBack] = atOnce(fromA, 1017, {{"reqId", idB}}, fromB, 1017, {{"reqId", idA}});
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(askedBack, 1);
    EXPECT_EQ(friendsOf(a), std::vector<long long>{idB});
    EXPECT_EQ(friendsOf(b), std::vector<long long>{idA});
    const Value state = storedState();
    for (const auto& [channelUId, otherId] : {std::pair{81LL, idB}, std::pair{82LL, idA}}) {
      const Value* account = storedAccount(state, channelUId);
      ASSERT_NE(account, nullptr);
      EXPECT_TRUE(mentions((*account)["friends"], otherId));
      EXPECT_FALSE(mentions((*account)["requested"], otherId));
      EXPECT_FALSE(mentions((*account)["invited"], otherId));
    }

    const auto [gave, gaveBack] = atOnce(fromA, 1020, {{"friendId", idB}}, fromB, 1020, {{"friendId", idA}});
    EXPECT_EQ(gave, 1);
    EXPECT_EQ(gaveBack, 1);
    advance(5400);

    // Both part at once: one of them does it, the other finds no friend left.
    const auto [parted, partedBack] = atOnce(fromA, 1025, {{"friendId", idB}}, fromB, 1025, {{"friendId", idA}});
    EXPECT_EQ(parted + partedBack, 3) << parted << " and " << partedBack;
    EXPECT_TRUE(friendsOf(a).empty());
    EXPECT_TRUE(friendsOf(b).empty());
  }
  // Every gift arrived: the server player's one and one a round from the other.
  for (ServerTestClient* c : {&a, &b}) {
    const Value mails = c->send(1027).body["mails"];
    size_t gifts = 0;
    for (const Value& mail : mails) gifts += mail["mailType"] == 1 ? 1 : 0;
    EXPECT_EQ(gifts, static_cast<size_t>(1 + kRounds));
  }
}

TEST_F(ConcurrencyTest, OneConnectionsRequestsAreAnsweredInTheirOrderAfterThePeerEnds) {
  ServerTestClient c = newPlayer(91);
  constexpr int kRequests = 12;
  std::string pipelined;
  for (int k = 1; k < kRequests; ++k) pipelined += httpPost(c.frame(1029, {{"step", k}}));
  pipelined += httpPost(c.frame(1001));  // sees every step before it
  const int fd = connectRaw();
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::send(fd, pipelined.data(), pipelined.size(), MSG_NOSIGNAL), static_cast<ssize_t>(pipelined.size()));
  ::shutdown(fd, SHUT_WR);
  const std::vector<kx::ResponseFrame> answers = answersUntilClosed(fd);
  ::close(fd);

  ASSERT_EQ(answers.size(), static_cast<size_t>(kRequests));
  for (int k = 0; k < kRequests; ++k) {
    EXPECT_EQ(answers[static_cast<size_t>(k)].resultCode, 2);
    EXPECT_EQ(answers[static_cast<size_t>(k)].seqId, c.seqId - kRequests + 1 + k);
  }
  const auto record = ServerTestClient::codec().decode("protoMorv.userBaseRes", answers.back().body);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ((*record)["guideStep"], kRequests - 1);
}
