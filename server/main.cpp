// The stand-in game server program:
// morv_server [--host H] [--port N] [--data FILE] [--res DIR] [--clock SECONDS] [--seed N]
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "server/StandInServer.h"

namespace {

// The handler does no more than set this flag, because stopping a server is not something a signal
// handler may do; the loop in main sees the flag and shuts down.
volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int) { stopRequested = 1; }

bool isLoopback(const std::string& host) {
  return host == "127.0.0.1" || host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

// Returns the exit code for bad arguments, so main can end with it directly; a failed start exits
// with 1 instead.
int usage() {
  std::cerr << "usage: morv_server [--host H] [--port N] [--data FILE] [--res DIR] [--clock SECONDS] [--seed N]"
               " [--allow-remote]\n";
  return 2;
}

// A whole decimal number within [low, high]; false for anything else.
bool parseWhole(const char* text, long long low, long long high, long long& out) {
  // strtoll would read an empty text as 0 and leave `end` on the terminator, which the test below
  // would accept.
  if (*text == '\0') return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an earlier ERANGE would
  // reject a good number.
  errno = 0;
  const long long value = std::strtoll(text, &end, 10);
  // In "80x" `end` stops at the x and the text is refused. `out` is written only on success.
  if (*end != '\0' || errno == ERANGE || value < low || value > high) return false;
  out = value;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  standin::StandInServer::Options options;
  options.game.resDir = std::string(MORV_SOURCE_DIR) + "/res";
  options.game.dataFile = "morv_accounts.json";
  bool allowRemote = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that needs a value but comes last matches no branch and ends in usage().
    const bool hasValue = i + 1 < argc;
    long long number = 0;
    if (arg == "--port" && hasValue) {
      if (!parseWhole(argv[++i], 0, 65535, number)) return usage();
      options.port = static_cast<int>(number);
    } else if (arg == "--clock" && hasValue) {
      // The server's time starts at these seconds since 1970 (UTC) and runs on with the real clock.
      if (!parseWhole(argv[++i], 0, 1LL << 40, number)) return usage();
      const long long start = number;
      // The steady clock keeps the served time free of changes to the system clock: with --clock
      // 1000, it reads 1090 after 90 seconds. Both values are captured by copy because they are
      // local to this pass of the loop.
      const auto started = std::chrono::steady_clock::now();
      options.game.clock = [start, started] {
        return start + std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
      };
    } else if (arg == "--seed" && hasValue) {
      if (!parseWhole(argv[++i], 0, 0xFFFFFFFFLL, number)) return usage();
      options.game.seed = static_cast<uint32_t>(number);
    } else if (arg == "--host" && hasValue) {
      options.host = argv[++i];
    } else if (arg == "--data" && hasValue) {
      options.game.dataFile = argv[++i];
    } else if (arg == "--res" && hasValue) {
      options.game.resDir = argv[++i];
    } else if (arg == "--allow-remote") {
      allowRemote = true;
    } else {
      return usage();
    }
  }
  // Without --seed the program's rolls differ from run to run.
  if (!options.game.seed) options.game.seed = std::random_device{}();
  // Checked after the whole command line is read, so --allow-remote may stand before or after
  // --host.
  if (!isLoopback(options.host) && !allowRemote) {
    std::cerr << "morv_server: refusing to listen on a non-loopback address without --allow-remote\n";
    return 2;
  }
  standin::StandInServer server;
  if (!server.start(options)) return 1;
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // Reached within about 100 ms of a signal, the length of one sleep.
  server.stop();
  return 0;
}
