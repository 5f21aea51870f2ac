// The stand-in server under load on loopback: 1, 8 and 64 clients, each a player with its own
// account on one kept-alive connection, sending requests back to back. The readers ask for their
// player record (the framed 1001 request as the game sends it); the writers change their account
// with each request (guide-step reports 1029 and actor upgrades 1004, three to one), so each
// answer waits for its change to be stored. Prints requests a second and the 50th and
// 99th-percentile latency over every request of the run.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/FileUtils.h"
#include "app/datas/ProtoDelegate.h"
#include "engine/proto/ProtoCodec.h"
#include "kxcore/wire/Base64.h"
#include "kxcore/wire/Frames.h"
#include "server/AccountStore.h"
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

// A request frame of message `msgId` with the fields of `request`, encoded as the game does.
kx::RequestFrame frameOf(int msgId, const engine::Value& request, const std::string& token = {}) {
  kx::RequestFrame frame;
  frame.seqId = 1;
  frame.msgId = static_cast<uint16_t>(msgId);
  frame.token = token;
  const auto& message = kx::ProtoDelegate::getInstance().getMessages().at(msgId);
  if (message.request) frame.body = codec().encode("protoMorv." + *message.request, request).value_or("");
  return frame;
}

// The `result` field of an answer of message `msgId`; -1 when the frame is no success.
long long resultOf(int msgId, const kx::ResponseFrame& reply) {
  if (reply.resultCode != 2) return -1;
  const auto& message = kx::ProtoDelegate::getInstance().getMessages().at(msgId);
  const std::optional<engine::Value> fields = codec().decode("protoMorv." + message.response, reply.body);
  return fields ? engine::getInt(*fields, "result", -1) : -1;
}

// Registers (11) or logs in (12) a player; its session token, empty on failure.
std::string sessionOf(int port, const std::string& path, int msgId, long long channelUId) {
  const int fd = connectTo(port);
  if (fd < 0) return {};
  std::string in;
  engine::Value identity = {{"channel", 6173}, {"channelUId", channelUId}};
  if (msgId == 11) identity.update({{"userName", "load"}, {"headId", 1}});
  const std::optional<std::string> body = exchange(fd, post(path, frameOf(msgId, identity)), in);
  ::close(fd);
  if (!body) return {};
  const kx::ResponseFrame reply = kx::decodeResponseFrame(kx::base64Decode(*body));
  const std::optional<engine::Value> fields = codec().decode("protoMorv.userRegorloginRes", reply.body);
  if (reply.resultCode != 2 || !fields || engine::getInt(*fields, "result") != 1) return {};
  return engine::getString(*fields, "token");
}

// The i-th request of a client, and whether its answer is the one expected.
struct ClientRequests {
  std::function<std::string(int)> request;
  std::function<bool(int, const kx::ResponseFrame&)> accepted;
};

// One client: a connection and its requests' latencies in seconds; false on any failure
// (a refused connection, an answer other than 200 or one that is not the expected one).
bool runClient(int port, const ClientRequests& requests, int first, int count, std::vector<double>& latencies) {
  const int fd = connectTo(port);
  if (fd < 0) return false;
  std::string in;
  bool ok = true;
  for (int i = first; ok && i < first + count; ++i) {
    const std::string request = requests.request(i);
    const auto start = Clock::now();
    const std::optional<std::string> body = exchange(fd, request, in);
    const auto end = Clock::now();
    ok = body && requests.accepted(i, kx::decodeResponseFrame(kx::base64Decode(*body)));
    if (ok) latencies.push_back(std::chrono::duration<double>(end - start).count());
  }
  ::close(fd);
  return ok;
}

// A server on a fresh data folder, removed with it.
struct BenchServer {
  BenchServer() : dir(fs::temp_directory_path() / ("morv_load_bench_" + std::to_string(::getpid()))) {
    fs::create_directories(dir);
    options.port = 0;
    options.game.resDir = std::string(MORV_SOURCE_DIR) + "/res";
    options.game.dataFile = (dir / "accounts.db").string();
    // Every client registers from 127.0.0.1: the limit on new accounts per address is lifted,
    // the others stand.
    options.game.limits.registrationsPerAddress.count = 0;
  }
  ~BenchServer() {
    server.reset();
    fs::remove_all(dir);
  }
  bool start() {
    server = std::make_unique<standin::StandInServer>();
    return server->start(options);
  }
  int port() const { return server->port(); }

  fs::path dir;
  standin::StandInServer::Options options;
  std::unique_ptr<standin::StandInServer> server;
};

constexpr int kRequestsPerClient = 200;
constexpr long long kFirstChannelUId = 1000;

// Runs the clients' requests back to back, a round per iteration, and prints the figures.
void measure(benchmark::State& state, BenchServer& bench, const std::vector<ClientRequests>& clients,
             const char* goal) {
  std::vector<double> all;
  double seconds = 0;
  int failures = 0;
  int round = 0;
  for (auto _ : state) {
    std::vector<std::vector<double>> latencies(clients.size());
    std::atomic<int> failed{0};
    const int first = round++ * kRequestsPerClient;
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (size_t c = 0; c < clients.size(); ++c) {
      threads.emplace_back([&, c] {
        if (!runClient(bench.port(), clients[c], first, kRequestsPerClient, latencies[c])) ++failed;
      });
    }
    for (auto& t : threads) t.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    seconds += elapsed;
    failures += failed;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    state.SetIterationTime(elapsed);
  }
  std::sort(all.begin(), all.end());
  auto percentile = [&](size_t p) { return all.empty() ? 0 : all[std::min(all.size() - 1, all.size() * p / 100)]; };
  state.counters["requests/s"] = seconds > 0 ? static_cast<double>(all.size()) / seconds : 0;
  state.counters["p50_ms"] = percentile(50) * 1e3;
  state.counters["p99_ms"] = percentile(99) * 1e3;
  state.counters["failed_clients"] = failures;
  state.SetLabel(clients.size() == 64 ? goal : "");
}

void BM_ServerKeptAlive(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  BenchServer bench;
  if (!bench.start()) {
    state.SkipWithError("the stand-in server did not start");
    return;
  }
  // Each client's player record, asked for with its own session. The first request of an
  // account's day changes it (the daily counters), so each is made once before the timing.
  std::vector<ClientRequests> readers;
  for (int c = 0; c < clients; ++c) {
    const std::string token = sessionOf(bench.port(), bench.options.path, 11, kFirstChannelUId + c);
    const std::string request = post(bench.options.path, frameOf(1001, engine::Value::object(), token));
    ClientRequests reader{[request](int) { return request; },
                          [](int, const kx::ResponseFrame& reply) { return reply.resultCode == 2; }};
    std::vector<double> ignored;
    if (token.empty() || !runClient(bench.port(), reader, 0, 1, ignored)) {
      state.SkipWithError("a player could not register");
      return;
    }
    readers.push_back(std::move(reader));
  }
  measure(state, bench, readers, "goal: p99 < 5 ms, more requests/s than at 8 clients, none failed");
}
BENCHMARK(BM_ServerKeptAlive)->Arg(1)->Arg(8)->Arg(64)->ArgName("clients")->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Players that have their three actors and gold enough for every upgrade of the run: registered,
// then given them in the store while the server is stopped.
bool prepareWriters(BenchServer& bench, int clients) {
  if (!bench.start()) return false;
  for (int c = 0; c < clients; ++c) {
    if (sessionOf(bench.port(), bench.options.path, 11, kFirstChannelUId + c).empty()) return false;
  }
  bench.server.reset();
  standin::AccountStore store;
  if (!store.load(bench.options.game.dataFile)) return false;
  uint64_t change = 0;
  for (const auto& account : store.accounts()) {
    engine::Value& player = account->record["player"];
    player["gold"] = 100000000;
    player["actorinfo"] = engine::Value::parse(
        R"([{"actorId":1,"actorLevel":1},{"actorId":2,"actorLevel":1},{"actorId":3,"actorLevel":1}])");
    change = store.record(*account);
  }
  return store.persist(change) && bench.start();
}

// Three guide-step reports, each a step higher, then an upgrade of the first actor not yet at
// its highest level (59 upgrades each, so the three actors last the 150 upgrades of three rounds).
ClientRequests writer(const std::string& path, const std::string& token) {
  auto isUpgrade = [](int i) { return i % 4 == 3; };
  return {[=](int i) {
            if (isUpgrade(i)) return post(path, frameOf(1004, {{"actorId", i / 4 / 59 + 1}}, token));
            return post(path, frameOf(1029, {{"step", i + 1}}, token));
          },
          [=](int i, const kx::ResponseFrame& reply) { return resultOf(isUpgrade(i) ? 1004 : 1029, reply) == 1; }};
}

void BM_ServerKeptAliveWrites(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  BenchServer bench;
  if (!prepareWriters(bench, clients)) {
    state.SkipWithError("the stand-in server did not start or a player could not register");
    return;
  }
  std::vector<ClientRequests> writers;
  for (int c = 0; c < clients; ++c) {
    const std::string token = sessionOf(bench.port(), bench.options.path, 12, kFirstChannelUId + c);
    if (token.empty()) {
      state.SkipWithError("a player could not log in");
      return;
    }
    writers.push_back(writer(bench.options.path, token));
  }
  measure(state, bench, writers, "goal: p99 < 5 ms, none failed, every change stored before its answer");
}
BENCHMARK(BM_ServerKeptAliveWrites)->Arg(1)->Arg(8)->Arg(64)->ArgName("clients")->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);


// The same request over and over, any answer of the game's frame counting.
ClientRequests answered(const std::string& request) {
  return {[request](int) { return request; }, [](int, const kx::ResponseFrame& reply) { return reply.resultCode == 2; }};
}

// The 99th percentile of the latencies (sorted in place); 0 for none.
double percentile99(std::vector<double>& latencies) {
  std::sort(latencies.begin(), latencies.end());
  return latencies.empty() ? 0 : latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
}


// One player's requests while 8 other clients of the same address send, back to back, what costs
// the server most: decompositions naming 16,000 pieces (arg 0) or the boards (arg 1). Prints the
// player's 99th-percentile latency.
void BM_ServerFlooded(benchmark::State& state) {
  const bool boards = state.range(0) == 1;
  constexpr int kFlooders = 8;
  constexpr int kPlayerRequests = 200;
  BenchServer bench;
  if (!bench.start()) {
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
    frame.token = sessionOf(bench.port(), bench.options.path, 11, 2000 + c);
    if (frame.msgId == 1014)
      frame.body = codec().encode("protoMorv.equipDestoryReq", {{"equipId", selection}}).value_or("");
    if (frame.token.empty()) {
      state.SkipWithError("a player could not register");
      return;
    }
    floods.push_back(post(bench.options.path, frame));
  }
  std::vector<double> all;
  for (auto _ : state) {
    std::atomic<bool> done{false};
    std::vector<std::thread> flooders;
    for (int c = 1; c <= kFlooders; ++c) {
      flooders.emplace_back([&, c] {
        while (!done) {
          const int fd = connectTo(bench.port());
          std::string in;
          while (!done && fd >= 0 && exchange(fd, floods[static_cast<size_t>(c)], in)) {
          }
          if (fd >= 0) ::close(fd);
        }
      });
    }
    std::vector<double> latencies;
    const auto start = Clock::now();
    if (!runClient(bench.port(), answered(floods[0]), 0, kPlayerRequests, latencies)) state.SkipWithError("the player failed");
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    done = true;
    for (auto& t : flooders) t.join();
    all.insert(all.end(), latencies.begin(), latencies.end());
  }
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
  BenchServer bench;
  if (!bench.start()) {
    state.SkipWithError("the stand-in server did not start");
    return;
  }
  kx::RequestFrame frame;
  frame.seqId = 2;
  frame.msgId = 1001;
  frame.token = sessionOf(bench.port(), bench.options.path, 11, 3000);
  const std::string request = post(bench.options.path, frame);
  std::vector<double> all;
  int reset = 0;
  for (auto _ : state) {
    std::vector<int> idle;
    for (int i = 0; i < kIdle; ++i) {
      const int fd = connectTo(bench.port());
      if (fd >= 0) idle.push_back(fd);
    }
    const auto start = Clock::now();
    for (int i = 0; i < kPlayerRequests; ++i) {
      std::vector<double> latency;
      if (runClient(bench.port(), answered(request), 0, 1, latency)) {
        all.insert(all.end(), latency.begin(), latency.end());
      } else {
        ++reset;
      }
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    for (int fd : idle) ::close(fd);
  }
  const double p99 = percentile99(all);
  state.counters["reset"] = reset;
  state.counters["p99_ms"] = p99 * 1e3;
  state.SetLabel("goal: none reset");
}
BENCHMARK(BM_ServerPastTheCap)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
