// The stand-in server under load on loopback: 1, 8 and 64 clients, each on one kept-alive
// connection, sending requests back to back (a framed 1001 request as the game sends it).
// Prints requests a second and the 99th-percentile latency over every request of the run.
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

#include "kxcore/wire/Base64.h"
#include "kxcore/wire/Frames.h"
#include "server/StandInServer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// One client: a connection and its requests' latencies in seconds; false on any failure.
bool runClient(int port, const std::string& request, int count, std::vector<double>& latencies) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return false;
  const int yes = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  std::string in;
  char buffer[4096];
  for (int i = 0; ok && i < count; ++i) {
    const auto start = Clock::now();
    ok = ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size());
    size_t whole = std::string::npos;
    while (ok) {
      const size_t headEnd = in.find("\r\n\r\n");
      if (headEnd != std::string::npos) {
        const size_t at = in.find("Content-Length: ");
        const size_t length = at < headEnd ? std::stoul(in.substr(at + 16)) : 0;
        whole = headEnd + 4 + length;
        if (in.size() >= whole) break;
      }
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      ok = n > 0;
      if (ok) in.append(buffer, static_cast<size_t>(n));
    }
    if (!ok) break;
    ok = in.compare(0, 12, "HTTP/1.1 200") == 0;
    in.erase(0, whole);
    latencies.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  ::close(fd);
  return ok;
}

void BM_ServerKeptAlive(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  constexpr int kRequestsPerClient = 200;
  const fs::path dir = fs::temp_directory_path() / ("morv_load_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  standin::StandInServer server;
  standin::StandInServer::Options options;
  options.port = 0;
  options.game.resDir = std::string(MORV_SOURCE_DIR) + "/res";
  options.game.dataFile = (dir / "accounts.json").string();
  if (!server.start(options)) {
    state.SkipWithError("the stand-in server did not start");
    return;
  }
  kx::RequestFrame frame;
  frame.seqId = 1;
  frame.msgId = 1001;
  const std::string body = kx::base64Encode(kx::encodeRequestFrame(frame));
  const std::string request = "POST " + options.path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/plain\r\n" +
                              "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;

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
        if (!runClient(server.port(), request, kRequestsPerClient, latencies[static_cast<size_t>(c)])) ++failed;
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
  std::sort(all.begin(), all.end());
  const double p99 = all.empty() ? 0 : all[std::min(all.size() - 1, all.size() * 99 / 100)];
  state.counters["requests/s"] = seconds > 0 ? static_cast<double>(all.size()) / seconds : 0;
  state.counters["p99_ms"] = p99 * 1e3;
  state.counters["failed_clients"] = failures;
  state.SetLabel(clients == 64 ? "goal: p99 < 5 ms, more requests/s than at 8 clients, none failed" : "");
}
BENCHMARK(BM_ServerKeptAlive)->Arg(1)->Arg(8)->Arg(64)->ArgName("clients")->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
