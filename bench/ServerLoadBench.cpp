// The stand-in server under load on loopback: 1, 8 and 64 clients, each a player with its own
// account on one kept-alive connection, sending requests back to back (the framed 1001 request
// as the game sends it). Prints requests a second and the 99th-percentile latency over every
// request of the run.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/proto/ProtoCodec.h"
#include "kxcore/wire/Base64.h"
#include "kxcore/wire/Frames.h"
#include "server/StandInServer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const engine::ProtoCodec& codec() {
  static const engine::ProtoCodec* instance = [] {
    auto* c = new engine::ProtoCodec;
    const std::string schema = std::string(MORV_SOURCE_DIR) + "/res/ProtoBuf/protobuf.pb";
    c->registerDescriptorSet(engine::FileUtils::instance().getDataFromFile(schema).value_or(""));
    return c;
  }();
  return *instance;
}

std::string post(const std::string& path, const kx::RequestFrame& frame) {
  const std::string body = kx::base64Encode(kx::encodeRequestFrame(frame));
  return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/plain\r\n" +
         "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

int connectTo(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  const int yes = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
  ::close(fd);
  return -1;
}

// Sends one request and reads its whole answer; the body of a 200 answer, nullopt otherwise.
// `in` keeps what came in beyond it.
std::optional<std::string> exchange(int fd, const std::string& request, std::string& in) {
  if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) return {};
  char buffer[4096];
  for (;;) {
    const size_t headEnd = in.find("\r\n\r\n");
    if (headEnd != std::string::npos) {
      const size_t at = in.find("Content-Length: ");
      const size_t length = at < headEnd ? std::stoul(in.substr(at + 16)) : 0;
      const size_t whole = headEnd + 4 + length;
      if (in.size() >= whole) {
        const bool ok = in.compare(0, 12, "HTTP/1.1 200") == 0;
        std::string body = in.substr(headEnd + 4, length);
        in.erase(0, whole);
        if (!ok) return {};
        return body;
      }
    }
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return {};
    in.append(buffer, static_cast<size_t>(n));
  }
}

// A new account's session token; empty on failure.
std::string registerPlayer(int port, const std::string& path, long long channelUId) {
  kx::RequestFrame frame;
  frame.seqId = 1;
  frame.msgId = 11;
  frame.body = codec()
                   .encode("protoMorv.userRegister",
                           {{"channel", 6173}, {"userName", "load"}, {"channelUId", channelUId}, {"headId", 1}})
                   .value_or("");
  const int fd = connectTo(port);
  if (fd < 0) return {};
  std::string in;
  const std::optional<std::string> body = exchange(fd, post(path, frame), in);
  ::close(fd);
  if (!body) return {};
  const kx::ResponseFrame reply = kx::decodeResponseFrame(kx::base64Decode(*body));
  const std::optional<engine::Value> fields = codec().decode("protoMorv.userRegorloginRes", reply.body);
  if (reply.resultCode != 2 || !fields || engine::getInt(*fields, "result") != 1) return {};
  return engine::getString(*fields, "token");
}

// The 99th percentile of the latencies (sorted in place); 0 for none.
double percentile99(std::vector<double>& latencies) {
  std::sort(latencies.begin(), latencies.end());
  return latencies.empty() ? 0 : latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
}

// A server on any free port with its accounts in `dir`. Every client registers from 127.0.0.1,
// so the limit on new accounts per address is lifted; the others stand.
standin::StandInServer::Options serverOptions(const fs::path& dir) {
  fs::create_directories(dir);
  standin::StandInServer::Options options;
  options.port = 0;
  options.game.resDir = std::string(MORV_SOURCE_DIR) + "/res";
  options.game.dataFile = (dir / "accounts.json").string();
  options.game.limits.registrationsPerAddress.count = 0;
  return options;
}

// One client: a connection and its requests' latencies in seconds; false on any failure
// (a refused connection, an answer other than 200 or one whose frame is not a success).
bool runClient(int port, const std::string& request, int count, std::vector<double>& latencies) {
  const int fd = connectTo(port);
  if (fd < 0) return false;
  std::string in;
  bool ok = true;
  for (int i = 0; ok && i < count; ++i) {
    const auto start = Clock::now();
    const std::optional<std::string> body = exchange(fd, request, in);
    ok = body && kx::decodeResponseFrame(kx::base64Decode(*body)).resultCode == 2;
    if (ok) latencies.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  ::close(fd);
  return ok;
}

void BM_ServerKeptAlive(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  constexpr int kRequestsPerClient = 200;
  const fs::path dir = fs::temp_directory_path() / ("morv_load_bench_" + std::to_string(::getpid()));
  standin::StandInServer server;
  const standin::StandInServer::Options options = serverOptions(dir);
  if (!server.start(options)) {
    state.SkipWithError("the stand-in server did not start");
    return;
  }
  // Each client's player record, asked for with its own session. The first request of an
  // account's day changes it (the daily counters), so each is made once before the timing.
  std::vector<std::string> requests;
  for (int c = 0; c < clients; ++c) {
    kx::RequestFrame frame;
    frame.seqId = 2;
    frame.msgId = 1001;
    frame.token = registerPlayer(server.port(), options.path, 1000 + c);
    std::vector<double> ignored;
    if (frame.token.empty() || !runClient(server.port(), post(options.path, frame), 1, ignored)) {
      state.SkipWithError("a player could not register");
      return;
    }
    requests.push_back(post(options.path, frame));
  }

  std::vector<double> all;
  double seconds = 0;
  int failures = 0;
  for (auto _ : state) {
    std::vector<std::vector<double>> latencies(static_cast<size_t>(clients));
    std::atomic<int> failed{0};
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
      threads.emplace_back([&, c] {
        const auto k = static_cast<size_t>(c);
        if (!runClient(server.port(), requests[k], kRequestsPerClient, latencies[k])) ++failed;
      });
    }
    for (auto& t : threads) t.join();
    const double round = std::chrono::duration<double>(Clock::now() - start).count();
    seconds += round;
    failures += failed;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    state.SetIterationTime(round);
  }
  server.stop();
  fs::remove_all(dir);
  const double p99 = percentile99(all);
  state.counters["requests/s"] = seconds > 0 ? static_cast<double>(all.size()) / seconds : 0;
  state.counters["p99_ms"] = p99 * 1e3;
  state.counters["failed_clients"] = failures;
  state.SetLabel(clients == 64 ? "goal: p99 < 5 ms, more requests/s than at 8 clients, none failed" : "");
}
BENCHMARK(BM_ServerKeptAlive)->Arg(1)->Arg(8)->Arg(64)->ArgName("clients")->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// One player's requests while 8 other clients of the same address send, back to back, what costs
// the server most: decompositions naming 16,000 pieces (arg 0) or the boards (arg 1). Prints the
// player's 99th-percentile latency.
void BM_ServerFlooded(benchmark::State& state) {
  const bool boards = state.range(0) == 1;
  constexpr int kFlooders = 8;
  constexpr int kPlayerRequests = 200;
  const fs::path dir = fs::temp_directory_path() / ("morv_flood_bench_" + std::to_string(::getpid()));
  standin::StandInServer server;
  const standin::StandInServer::Options options = serverOptions(dir);
  if (!server.start(options)) {
    state.SkipWithError("the stand-in server did not start");
    return;
  }
  engine::Value selection = engine::Value::array();
  for (int uid = 1; uid <= 16000; ++uid) selection.push_back(uid);
  std::vector<std::string> floods;
  for (int c = 0; c <= kFlooders; ++c) {
    kx::RequestFrame frame;
    frame.seqId = 2;
    frame.msgId = static_cast<uint16_t>(c == 0 ? 1001 : boards ? 1024 : 1014);
    frame.token = registerPlayer(server.port(), options.path, 2000 + c);
    if (frame.msgId == 1014)
      frame.body = codec().encode("protoMorv.equipDestoryReq", {{"equipId", selection}}).value_or("");
    if (frame.token.empty()) {
      state.SkipWithError("a player could not register");
      return;
    }
    floods.push_back(post(options.path, frame));
  }
  std::vector<double> all;
  for (auto _ : state) {
    std::atomic<bool> done{false};
    std::vector<std::thread> flooders;
    for (int c = 1; c <= kFlooders; ++c) {
      flooders.emplace_back([&, c] {
        while (!done) {
          const int fd = connectTo(server.port());
          std::string in;
          while (!done && fd >= 0 && exchange(fd, floods[static_cast<size_t>(c)], in)) {
          }
          if (fd >= 0) ::close(fd);
        }
      });
    }
    std::vector<double> latencies;
    const auto start = Clock::now();
    if (!runClient(server.port(), floods[0], kPlayerRequests, latencies)) state.SkipWithError("the player failed");
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    done = true;
    for (auto& t : flooders) t.join();
    all.insert(all.end(), latencies.begin(), latencies.end());
  }
  server.stop();
  fs::remove_all(dir);
  const double p99 = percentile99(all);
  state.counters["p99_ms"] = p99 * 1e3;
  state.SetLabel("goal: p99 < 5 ms");
}
BENCHMARK(BM_ServerFlooded)->Arg(0)->Arg(1)->ArgName("boards")->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

// A player's requests, each on a new connection, while 2,500 idle connections stand open
// against the cap of 2,048. Prints the player's requests that were reset and its
// 99th-percentile latency.
void BM_ServerPastTheCap(benchmark::State& state) {
  constexpr int kIdle = 2500;
  constexpr int kPlayerRequests = 50;
  const fs::path dir = fs::temp_directory_path() / ("morv_cap_bench_" + std::to_string(::getpid()));
  standin::StandInServer server;
  const standin::StandInServer::Options options = serverOptions(dir);
  if (!server.start(options)) {
    state.SkipWithError("the stand-in server did not start");
    return;
  }
  kx::RequestFrame frame;
  frame.seqId = 2;
  frame.msgId = 1001;
  frame.token = registerPlayer(server.port(), options.path, 3000);
  const std::string request = post(options.path, frame);
  std::vector<double> all;
  int reset = 0;
  for (auto _ : state) {
    std::vector<int> idle;
    for (int i = 0; i < kIdle; ++i) {
      const int fd = connectTo(server.port());
      if (fd >= 0) idle.push_back(fd);
    }
    const auto start = Clock::now();
    for (int i = 0; i < kPlayerRequests; ++i) {
      std::vector<double> latency;
      if (runClient(server.port(), request, 1, latency)) {
        all.insert(all.end(), latency.begin(), latency.end());
      } else {
        ++reset;
      }
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    for (int fd : idle) ::close(fd);
  }
  server.stop();
  fs::remove_all(dir);
  const double p99 = percentile99(all);
  state.counters["reset"] = reset;
  state.counters["p99_ms"] = p99 * 1e3;
  state.SetLabel("goal: none reset");
}
BENCHMARK(BM_ServerPastTheCap)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
