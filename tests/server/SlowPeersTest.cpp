// Slow, idle and silent peers next to a player: the player is answered while they hold their
// connections, and the peers are closed at their deadlines.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "ServerFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

// True when the server closes the socket within a minute (what it sent before is skipped).
bool closedByServer(int fd) {
  const auto end = Clock::now() + std::chrono::seconds(60);
  char buffer[4096];
  while (Clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return true;
  }
  return false;
}

// What the server sends on `fd` until it closes it, within `waitMs`.
std::string answerOn(int fd, int waitMs) {
  const auto end = Clock::now() + std::chrono::milliseconds(waitMs);
  std::string text;
  char buffer[4096];
  while (Clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  return text;
}

// A header byte now and then from each of `fds`, until stopped; made once every peer has sent
// its first byte.
class Drip {
 public:
  Drip(std::vector<int> fds, int everyMs) : fds_(std::move(fds)) {
    thread_ = std::thread([this, everyMs] {
      const std::string request = "POST /newMorv HTTP/1.1\r\nHost: x\r\nContent-Length: 4\r\n\r\n";
      for (size_t at = 0; !stop_ && at < request.size(); ++at) {
        for (int fd : fds_) ::send(fd, &request[at], 1, MSG_NOSIGNAL);
        started_.test_and_set();
        started_.notify_one();
        for (int waited = 0; !stop_ && waited < everyMs; waited += 10) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    });
    started_.wait(false);
  }
  ~Drip() {
    stop_ = true;
    thread_.join();
  }

 private:
  std::vector<int> fds_;
  std::atomic<bool> stop_{false};
  std::atomic_flag started_;
  std::thread thread_;
};

class SlowPeersTest : public ServerFixture {
 protected:
  void TearDown() override {
    for (int fd : peers_) ::close(fd);
    ServerFixture::TearDown();
  }
  void openPeers(int count) {
    for (int i = 0; i < count; ++i) {
      const int fd = connectRaw();
      ASSERT_GE(fd, 0);
      peers_.push_back(fd);
    }
  }
  // A player registers and reads the record. The fixture's peers keep their connections far
  // longer than the client waits, so the player is answered only beside them.
  void expectPlayerAnswered(long long channelUId) {
    ServerTestClient c = client();
    EXPECT_EQ(c.registerAccount(channelUId), 1);
    EXPECT_EQ(c.send(1001).resultCode, 2);
  }
  void startWithDeadlines(double requestSeconds, double idleSeconds, size_t maxConnections = 2048) {
    server_.reset();
    server_ = std::make_unique<standin::StandInServer>();
    standin::StandInServer::Options options;
    options.port = 0;
    options.game.resDir = std::string(MORV_SOURCE_DIR) + "/res";
    options.game.dataFile = dataFile_;
    options.requestSeconds = requestSeconds;
    options.idleSeconds = idleSeconds;
    options.maxConnections = maxConnections;
    ASSERT_TRUE(server_->start(options));
  }

  std::vector<int> peers_;
};

TEST_F(SlowPeersTest, SlowAndSilentPeersDoNotKeepAPlayerWaiting) {
  openPeers(20);
  {
    Drip drip(peers_, 400);  // every peer is always half-way through its headers
    expectPlayerAnswered(71);
  }
  openPeers(1000);  // and a thousand that never say a word
  expectPlayerAnswered(72);
}

TEST_F(SlowPeersTest, APeerIsClosedAtItsDeadline) {
  startWithDeadlines(1.0, 0.4);
  openPeers(3);
  const auto started = Clock::now();  // before the slow peer's first byte
  Drip drip({peers_[0]}, 200);        // never finishes its headers in time

  // A kept-alive connection that was answered and then says nothing more.
  const std::string request = "POST /newMorv HTTP/1.1\r\nHost: x\r\nContent-Length: 4\r\n\r\nAAAA";
  ASSERT_EQ(::send(peers_[2], request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));

  EXPECT_TRUE(closedByServer(peers_[1])) << "silent";
  EXPECT_TRUE(closedByServer(peers_[2])) << "idle after its answer";
  EXPECT_TRUE(closedByServer(peers_[0])) << "slow";
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  EXPECT_GT(seconds, 0.95) << "the slow peer had its full second";
}

// At the connection cap a newcomer makes room by closing the connection that has waited longest
// for a request, never one whose request is under way; with none waiting, the newcomer goes.
TEST_F(SlowPeersTest, AtTheCapOnlyAnIdleConnectionMakesRoom) {
  startWithDeadlines(3.0, 30.0, 3);  // a request's deadline comes before an idle one's
  const std::string head = "POST /newMorv HTTP/1.1\r\nHost: x\r\nContent-Length: 4\r\nConnection: close\r\n\r\n";
  auto beginRequest = [&](int fd) {
    ASSERT_EQ(::send(fd, head.data(), head.size(), MSG_NOSIGNAL), static_cast<ssize_t>(head.size()));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // read by then on a calm machine
  };
  openPeers(3);
  const int idle = peers_[0];
  beginRequest(peers_[1]);
  beginRequest(peers_[2]);

  openPeers(1);  // the idle connection makes room
  EXPECT_TRUE(closedByServer(idle));
  beginRequest(peers_[3]);
  openPeers(1);  // every connection has a request under way: the newcomer goes
  EXPECT_TRUE(closedByServer(peers_[4]));

  for (int fd : {peers_[1], peers_[2], peers_[3]}) {
    ASSERT_EQ(::send(fd, "AAAA", 4, MSG_NOSIGNAL), 4);
    EXPECT_EQ(answerOn(fd, 60000).rfind("HTTP/1.1 400", 0), 0u) << "answered, not reset";
  }
}

}  // namespace
