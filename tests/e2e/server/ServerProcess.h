#pragma once
// One run of the `morv_server` program on a free loopback port, with its accounts file, start
// time and reward seed; ended (SIGTERM) when the object goes. A test steps the server's time by
// ending it and starting a new one with a later clock on the same accounts file.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

class ServerProcess {
 public:
  ServerProcess(const std::filesystem::path& dataFile, long long clock, unsigned seed);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // True once the program takes connections (the constructor waits up to 10 s for it).
  bool listening() const;
  int port() const { return port_; }
  // Ends the program at once (SIGKILL), as a crash or a power cut would, and waits for its end.
  void kill();
  // Runs the program with these arguments to its end; its exit status, or -1.
  static int exitStatus(std::vector<std::string> args);

 private:
  pid_t pid_ = 0;
  int port_ = 0;
};

}  // namespace e2e
