#pragma once
// A small game server on loopback for the client tests: it reads each request frame and
// answers with what the test's responder gives, as the base64 text of a reply frame.
// HTTP/1.1 with Content-Length, one thread per connection, the connection closed after the
// answer.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "kxcore/wire/Frames.h"

namespace nettest {

struct Answer {
  kx::ResponseFrame frame;
  int status = 200;                // an HTTP status other than 200 sends no frame
  std::optional<std::string> raw;  // a reply text sent as it stands instead of the frame
};
using Responder = std::function<Answer(const kx::RequestFrame&)>;

// Code 2 (or `code`), the request's own ids and `body`.
Answer answer(const kx::RequestFrame& request, uint8_t code = 2, std::string body = "");

class NetTestServer {
 public:
  // Port 0: any free loopback port.
  explicit NetTestServer(Responder responder, int port = 0);
  ~NetTestServer();
  NetTestServer(const NetTestServer&) = delete;
  NetTestServer& operator=(const NetTestServer&) = delete;

  int port() const { return port_; }
  std::string url() const;
  void setResponder(Responder responder);
  std::vector<kx::RequestFrame> frames() const;
  std::vector<std::string> texts() const;

  // While holding, each answer waits until its request's seqId is released.
  void hold();
  void release(uint64_t seqId);

  // A loopback URL that nothing listens on (the port of a server just stopped).
  static int deadPort();
  static std::string urlFor(int port);

 private:
  void stop();
  void acceptLoop();
  void serve(int fd);
  std::string handle(const std::string& body);

  int listenFd_ = -1;
  std::thread thread_;
  std::vector<std::thread> connections_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  Responder responder_;
  std::vector<kx::RequestFrame> frames_;
  std::vector<std::string> texts_;
  bool holding_ = false;
  std::atomic<bool> stopping_{false};
  std::set<uint64_t> releasedIds_;
};

}  // namespace nettest
