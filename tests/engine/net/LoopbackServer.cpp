/*
 * Answers real socket connections with replies made up by a handler. The constructor binds a port
 * chosen by the kernel and starts the acceptor, which gives each connection a worker; the worker
 * collects one request, records it, calls the handler and writes the reply. mutex_ guards the
 * worker list and the recorded requests. The waiting loops wake every few milliseconds to look at
 * stop_, which lets the destructor join the threads.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>

namespace testing_net {
namespace {

// Port 0 makes the kernel pick a free port, which getsockname reads back. The caller owns the
// returned descriptor; on -1 *port is left as it was.
int bindLoopback(int* port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  *port = ntohs(addr.sin_port);
  return fd;
}

size_t contentLength(const std::string& head) {
  std::string lower = head;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // The leading line break ties the match to the start of a header line. The whole pattern is 17
  // characters, so the number is read from just behind the colon; without the header the length is
  // 0.
  const size_t at = lower.find("\r\ncontent-length:");
  if (at == std::string::npos) return 0;
  return std::strtoul(lower.c_str() + at + 17, nullptr, 10);
}

}  // namespace

LoopbackServer::LoopbackServer(Handler handler) : handler_(std::move(handler)) {
  listenFd_ = bindLoopback(&port_);
  if (listenFd_ >= 0 && ::listen(listenFd_, 16) == 0) {
    acceptor_ = std::thread([this] { acceptLoop(); });
  }
}

// The acceptor is joined first, so no worker can be added afterwards. The workers are joined
// without the lock, since serve takes mutex_ to record its request and would otherwise deadlock.
LoopbackServer::~LoopbackServer() {
  stop_ = true;
  if (acceptor_.joinable()) acceptor_.join();
  std::vector<std::thread> workers;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    workers.swap(workers_);
  }
  for (auto& worker : workers) worker.join();
  if (listenFd_ >= 0) ::close(listenFd_);
}

std::string LoopbackServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<LoopbackServer::Request> LoopbackServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

int LoopbackServer::deadPort() {
  int port = 0;
  const int fd = bindLoopback(&port);
  if (fd >= 0) ::close(fd);
  return port;
}

void LoopbackServer::acceptLoop() {
  while (!stop_) {
    pollfd waiting{listenFd_, POLLIN, 0};
    if (::poll(&waiting, 1, 20) <= 0) continue;
    const int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd < 0) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    workers_.emplace_back([this, fd] { serve(fd); });
  }
}

void LoopbackServer::serve(int fd) {
  std::string data;
  char buffer[4096];
  size_t headEnd = std::string::npos;
  size_t wanted = 0;
  while (!stop_) {
    // The 4 is the blank line's "\r\n\r\n": with headEnd at 100 and 5 bytes wanted, reading stops
    // at 109.
    if (headEnd != std::string::npos && data.size() >= headEnd + 4 + wanted) break;
    pollfd waiting{fd, POLLIN, 0};
    if (::poll(&waiting, 1, 20) <= 0) continue;
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    data.append(buffer, static_cast<size_t>(got));
    if (headEnd == std::string::npos) {
      headEnd = data.find("\r\n\r\n");
      if (headEnd != std::string::npos) wanted = contentLength(data.substr(0, headEnd + 2));
    }
  }
  if (headEnd == std::string::npos) {
    ::close(fd);
    return;
  }
  Request request{data.substr(0, headEnd + 2), data.substr(headEnd + 4, wanted)};
  {
    // Recorded before the handler runs, so requests() shows it while the reply is held back. The
    // lock ends here, so a blocking handler does not hold up other connections.
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(request);
  }
  const Reply reply = handler_(request);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(reply.delayMs);
  while (!stop_ && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason +
                          "\r\nContent-Length: " +
                          std::to_string(reply.claimedLength >= 0 ? static_cast<size_t>(reply.claimedLength)
                                                                  : reply.body.size()) +
                          "\r\nConnection: close\r\n\r\n" + reply.body;
  size_t sent = 0;
  while (sent < out.size()) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that has
    // gone away into an error return instead of a SIGPIPE that would kill the test process.
    const ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  ::close(fd);
}

}  // namespace testing_net
