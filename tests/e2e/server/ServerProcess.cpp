#include "e2e/server/ServerProcess.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "e2e/support/GameDriver.h"

extern char** environ;

namespace e2e {

ServerProcess::ServerProcess(const std::filesystem::path& dataFile, long long clock, unsigned seed) {
  port_ = GameDriver::closedPort();
  const std::string program = std::string(MORV_BINARY_DIR) + "/server/morv_server";
  std::vector<std::string> args = {program,  "--port", std::to_string(port_), "--data", dataFile.string(),
                                   "--res",  std::string(MORV_SOURCE_DIR) + "/res",
                                   "--clock", std::to_string(clock), "--seed", std::to_string(seed)};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (port_ == 0 || posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    pid_ = 0;
    return;
  }
  for (int attempt = 0; attempt < 200 && !listening(); ++attempt)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

ServerProcess::~ServerProcess() {
  if (pid_ == 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
}

bool ServerProcess::listening() const {
  if (pid_ == 0) return false;
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port_));
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  return ok;
}

}  // namespace e2e
