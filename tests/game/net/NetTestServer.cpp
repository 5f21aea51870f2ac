/*
 * Runs a minimal HTTP server on loopback. One thread accepts connections and starts a thread for
 * each, which reads a request, decodes its frame, records it, waits while answers are held, asks
 * the responder and closes the connection. The records, the responder and the release state are
 * shared under mutex_, and stop() wakes the waiting threads before it joins them.
 */
#include "NetTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

#include "kxcore/wire/Base64.h"

namespace nettest {
namespace {

bool sendAll(int fd, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to a closed
    // peer into an error return; without it SIGPIPE would end the whole test process.
    const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

// Reads one request; its body, or nullopt when the peer went away first.
std::optional<std::string> readRequest(int fd) {
  std::string data;
  char buffer[4096];
  // npos until the blank line is found, then the offset of the body. With a head of 50 bytes and a
  // length of 48, the request is complete at 50 + 4 + 48 = 102 bytes.
  size_t headEnd = std::string::npos;
  size_t length = 0;
  for (;;) {
    if (headEnd == std::string::npos) {
      headEnd = data.find("\r\n\r\n");
      if (headEnd != std::string::npos) {
        const std::string head = data.substr(0, headEnd);
        for (const char* key : {"Content-Length:", "content-length:"}) {
          const size_t at = head.find(key);
          // Both spellings are 15 characters long, and strtoul skips the space after the colon.
          // Without the header the length stays 0 and the body is empty.
          if (at != std::string::npos) length = std::strtoul(head.c_str() + at + 15, nullptr, 10);
        }
        headEnd += 4;
      }
    }
    if (headEnd != std::string::npos && data.size() >= headEnd + length) return data.substr(headEnd, length);
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return std::nullopt;
    data.append(buffer, static_cast<size_t>(n));
  }
}

}  // namespace

Answer answer(const kx::RequestFrame& request, uint8_t code, std::string body) {
  Answer a;
  a.frame.resultCode = code;
  a.frame.msgId = request.msgId;
  a.frame.seqId = request.seqId;
  a.frame.body = std::move(body);
  return a;
}

NetTestServer::NetTestServer(Responder responder, int port) : responder_(std::move(responder)) {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  // Lets a test bind a port again although old connections on it still linger in TIME_WAIT.
  const int on = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(port));
  socklen_t len = sizeof addr;
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 16) != 0 ||
      ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(listenFd_);
    listenFd_ = -1;
    port_ = -1;
    return;
  }
  // With port 0 the kernel has picked the port, and getsockname has written it into addr.
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] { acceptLoop(); });
}

NetTestServer::~NetTestServer() { stop(); }

void NetTestServer::acceptLoop() {
  while (!stopping_) {
    pollfd p{listenFd_, POLLIN, 0};
    // The 20 ms timeout lets the loop notice stopping_ when no client connects.
    if (::poll(&p, 1, 20) <= 0) continue;
    const int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd < 0) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    connections_.emplace_back([this, fd] { serve(fd); });
  }
}

void NetTestServer::serve(int fd) {
  if (auto body = readRequest(fd)) {
    const std::string reply = handle(*body);
    if (!reply.empty()) sendAll(fd, reply);
  }
  ::close(fd);
}

std::string NetTestServer::handle(const std::string& text) {
  auto frame = kx::decodeRequestFrame(kx::base64Decode(text));
  if (!frame) return "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  Responder responder;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    frames_.push_back(*frame);
    texts_.push_back(text);
    // The request is recorded before this wait, so frames() and texts() show held requests too. A
    // released id stays in the set, so a release may come before its request.
    released_.wait(lock, [&] { return stopping_ || !holding_ || releasedIds_.count(frame->seqId) > 0; });
    if (stopping_) return "";
    // Copied under the lock and called without it, so a responder may take its time or call
    // frames() without blocking the server.
    responder = responder_;
  }
  const Answer a = responder ? responder(*frame) : answer(*frame);
  if (a.status != 200) {
    return "HTTP/1.1 " + std::to_string(a.status) + " Failed\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  }
  const std::string body = a.raw ? *a.raw : kx::base64Encode(kx::encodeResponseFrame(a.frame));
  return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

void NetTestServer::stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the mutex although it is atomic; otherwise a thread between testing the condition
    // and falling asleep could miss the wake-up.
    stopping_ = true;
  }
  released_.notify_all();
  if (thread_.joinable()) thread_.join();
  // No more connections start once the accept loop has ended.
  for (auto& connection : connections_) {
    if (connection.joinable()) connection.join();
  }
  if (listenFd_ >= 0) ::close(listenFd_);
}

std::string NetTestServer::url() const { return urlFor(port_); }

std::string NetTestServer::urlFor(int port) { return "http://127.0.0.1:" + std::to_string(port) + "/newMorv"; }

void NetTestServer::setResponder(Responder responder) {
  std::lock_guard<std::mutex> lock(mutex_);
  responder_ = std::move(responder);
}

std::vector<kx::RequestFrame> NetTestServer::frames() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return frames_;
}

std::vector<std::string> NetTestServer::texts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return texts_;
}

void NetTestServer::hold() {
  std::lock_guard<std::mutex> lock(mutex_);
  holding_ = true;
}

void NetTestServer::release(uint64_t seqId) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    releasedIds_.insert(seqId);
  }
  released_.notify_all();
}

int NetTestServer::deadPort() {
  // Bound for a moment and closed without listening: connections to it are refused.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  // Stays -1 when no port could be bound, which callers can test for.
  int port = -1;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
    port = ntohs(addr.sin_port);
  }
  ::close(fd);
  return port;
}

}  // namespace nettest
