// The stand-in game server program: morv_server [--host H] [--port N] [--data FILE] [--res DIR]
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "server/StandInServer.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int) { stopRequested = 1; }

bool isLoopback(const std::string& host) {
  return host == "127.0.0.1" || host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

int usage() {
  std::cerr << "usage: morv_server [--host H] [--port N] [--data FILE] [--res DIR] [--allow-remote]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  standin::StandInServer::Options options;
  options.game.resDir = std::string(MORV_SOURCE_DIR) + "/res";
  options.game.dataFile = "morv_accounts.json";
  bool allowRemote = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--port" && hasValue) {
      char* end = nullptr;
      const long port = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || port < 0 || port > 65535) return usage();
      options.port = static_cast<int>(port);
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
  if (!isLoopback(options.host) && !allowRemote) {
    std::cerr << "morv_server: refusing to listen on a non-loopback address without --allow-remote\n";
    return 2;
  }
  standin::StandInServer server;
  if (!server.start(options)) return 1;
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  server.stop();
  return 0;
}
