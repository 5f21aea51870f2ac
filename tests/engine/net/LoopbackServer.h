#pragma once
// A minimal HTTP/1.1 server on 127.0.0.1 for the client tests: one thread accepts, one thread
// per connection reads the request, asks the handler and answers with Content-Length.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_net {

class LoopbackServer {
 public:
  struct Request {
    std::string head;  // request line and headers
    std::string body;
  };
  struct Reply {
    int status = 200;
    std::string reason = "OK";
    std::string body;
    int delayMs = 0;
    long claimedLength = -1;  // a Content-Length other than the body's, to cut a reply short
  };
  using Handler = std::function<Reply(const Request&)>;

  explicit LoopbackServer(Handler handler);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  std::string url(const std::string& path = "/newMorv") const;
  std::vector<Request> requests() const;

  // A loopback port that nothing listens on.
  static int deadPort();

 private:
  void acceptLoop();
  void serve(int fd);

  Handler handler_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread acceptor_;
  mutable std::mutex mutex_;
  std::vector<std::thread> workers_;
  std::vector<Request> requests_;
};

}  // namespace testing_net
