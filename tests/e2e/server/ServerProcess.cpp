/*
 * Runs the server binary as a child process, known by its process id and port. The constructor
 * picks a port, spawns the program and tries connections until one succeeds or two minutes pass.
 * The destructor and kill() both signal the child and then wait for it, so it does not linger as a
 * zombie. A pid_ of 0 means there is no child to signal or connect to.
 */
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

namespace {

const std::string& program() {
  static const std::string path = std::string(MORV_BINARY_DIR) + "/server/morv_server";
  return path;
}

// The argv pointers lead into the strings of args, so they are collected after the insertion,
// which can move those strings. Returns 0 when the spawn fails.
pid_t spawn(std::vector<std::string> args) {
  args.insert(args.begin(), program());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  return posix_spawn(&pid, program().c_str(), nullptr, nullptr, argv.data(), environ) == 0 ? pid : 0;
}

}  // namespace

ServerProcess::ServerProcess(const std::filesystem::path& dataFile, long long clock, unsigned seed) {
  port_ = GameDriver::closedPort();
  if (port_ == 0) return;
  pid_ = spawn({"--port", std::to_string(port_), "--data", dataFile.string(), "--res", std::string(MORV_SOURCE_DIR) + "/res",
                "--clock", std::to_string(clock), "--seed", std::to_string(seed)});
  // It loads the game data first: on a busy machine that may take a while.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (pid_ != 0 && !listening() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

int ServerProcess::exitStatus(std::vector<std::string> args) {
  const pid_t pid = spawn(std::move(args));
  int status = 0;
  // A child ended by a signal has no exit status and gives -1, as a failed spawn does.
  if (pid == 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

ServerProcess::~ServerProcess() {
  if (pid_ == 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
}

void ServerProcess::kill() {
  if (pid_ == 0) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  // Cleared so that the destructor does not signal an id that is already reaped and may have been
  // reused.
  pid_ = 0;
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
