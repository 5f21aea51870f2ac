#pragma once
// The stand-in game server over HTTP: POST bodies at one path go to the game service.
// Runs in a background thread, so a test can start it on any free loopback port.
#include <memory>
#include <string>
#include <thread>

#include "server/GameService.h"

namespace httplib {
class Server;
}

namespace standin {

class StandInServer {
 public:
  struct Options {
    std::string host = "127.0.0.1";
    int port = 8001;  // 0: any free port
    std::string path = "/newMorv";
    GameService::Options game;
  };

  StandInServer();
  ~StandInServer();  // stops the server
  StandInServer(const StandInServer&) = delete;
  StandInServer& operator=(const StandInServer&) = delete;

  // Loads the game data, binds the port and starts serving; false (with an error line) when
  // the data does not load or the port cannot be bound.
  bool start(const Options& options);
  // The bound port (the chosen one when started with 0); 0 when not running.
  int port() const { return port_; }
  void stop();

 private:
  std::unique_ptr<httplib::Server> http_;
  std::unique_ptr<GameService> game_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace standin
