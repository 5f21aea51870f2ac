#pragma once
// The stand-in game server over HTTP: POST bodies at one path go to the game service.
// Runs in a background thread, so a test can start it on any free loopback port.
//
// One thread serves every connection from a poll loop, so a slow or idle peer holds no
// worker: each request must arrive whole (headers and body) within `requestSeconds` of its
// first byte, and a connection that waits for its next request is closed after `idleSeconds`.
// Whole requests go to a few worker threads, which answer them on their connections; a
// connection's next request is taken up once the answer to the one before has gone back on it,
// so each connection's answers keep the order of its requests.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "server/GameService.h"

namespace standin {

class StandInServer {
 public:
  struct Options {
    std::string host = "127.0.0.1";
    int port = 8001;  // 0: any free port
    std::string path = "/newMorv";
    GameService::Options game;
    double requestSeconds = 10;    // headers and body of one request, from its first byte
    double idleSeconds = 5;        // a connection with no request under way
    size_t maxConnections = 2048;  // beyond this the one that waited longest for a request goes
    size_t workers = 4;            // threads that answer the game's requests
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
  struct Loop;

  std::unique_ptr<GameService> game_;
  std::unique_ptr<Loop> loop_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace standin
