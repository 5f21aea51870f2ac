#include "server/StandInServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "engine/io/Log.h"

namespace standin {
namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kMaxHeaderBytes = 16 * 1024;
// Bodies beyond this are refused before they are read; the service refuses anything over its
// own smaller limit.
constexpr size_t kMaxPayload = GameService::kMaxBody * 4;

Clock::time_point after(double seconds) {
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

const char* reasonOf(int status) {
  switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 431: return "Request Header Fields Too Large";
    case 501: return "Not Implemented";
    default: return "Internal Server Error";
  }
}

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string answerText(int status, const std::string& body, bool keepAlive) {
  return "HTTP/1.1 " + std::to_string(status) + " " + reasonOf(status) + "\r\nContent-Type: text/plain\r\n" +
         "Content-Length: " + std::to_string(body.size()) + "\r\n" + (keepAlive ? "" : "Connection: close\r\n") +
         "\r\n" + body;
}

std::string addressText(const sockaddr_storage& address) {
  char text[INET6_ADDRSTRLEN] = "";
  if (address.ss_family == AF_INET6) {
    ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(&address)->sin6_addr, text, sizeof text);
  } else if (address.ss_family == AF_INET) {
    ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(&address)->sin_addr, text, sizeof text);
  }
  return text;
}

void setNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// One request's head, as far as this server needs it.
struct Head {
  std::string method;
  std::string target;
  bool keepAlive = true;
  bool expectContinue = false;
  bool chunked = false;
  bool hasLength = false;
  size_t length = 0;
  bool bad = false;
};

Head parseHead(const std::string& text) {
  Head head;
  size_t lineEnd = text.find("\r\n");
  const std::string requestLine = text.substr(0, lineEnd);
  const size_t sp1 = requestLine.find(' ');
  const size_t sp2 = sp1 == std::string::npos ? std::string::npos : requestLine.find(' ', sp1 + 1);
  if (sp2 == std::string::npos) {
    head.bad = true;
    return head;
  }
  head.method = requestLine.substr(0, sp1);
  head.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
  const std::string version = requestLine.substr(sp2 + 1);
  if (version != "HTTP/1.1" && version != "HTTP/1.0") head.bad = true;
  head.keepAlive = version == "HTTP/1.1";
  for (size_t at = lineEnd + 2; at < text.size();) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 2;
    if (line.empty()) continue;
    const size_t colon = line.find(':');
    if (colon == std::string::npos) {
      head.bad = true;
      continue;
    }
    const std::string name = lowered(trimmed(line.substr(0, colon)));
    const std::string value = lowered(trimmed(line.substr(colon + 1)));
    if (name == "content-length") {
      if (value.empty() || value.size() > 12 || value.find_first_not_of("0123456789") != std::string::npos ||
          (head.hasLength && head.length != std::stoull(value))) {
        head.bad = true;
        continue;
      }
      head.hasLength = true;
      head.length = std::stoull(value);
    } else if (name == "transfer-encoding") {
      head.chunked = true;
    } else if (name == "connection") {
      if (value.find("close") != std::string::npos) head.keepAlive = false;
      if (value.find("keep-alive") != std::string::npos) head.keepAlive = true;
    } else if (name == "expect") {
      head.expectContinue = value == "100-continue";
    }
  }
  return head;
}

}  // namespace

struct StandInServer::Loop {
  struct Connection {
    uint64_t id = 0;  // tells a connection from a later one on the same descriptor
    std::string in;
    std::string out;
    bool reading = false;  // a request has begun and is not whole yet
    bool handling = false;  // a whole request is with the workers; nothing more is read or timed
    bool peerEnded = false;  // the peer sends no more; what it sent is still answered
    bool closeAfterWrite = false;
    bool continueSent = false;
    Clock::time_point deadline;
    std::string peer;  // the sender's address, without its port
  };
  // A whole request for the workers, and its answer for the connection that sent it.
  struct Job {
    int fd = -1;
    uint64_t connection = 0;
    std::string body;
    std::string peer;
    bool keepAlive = true;
    std::string unsent;  // of the answer, after the worker's write
  };

  GameService* game = nullptr;
  Options options;
  int listenFd = -1;
  int wake[2] = {-1, -1};  // stop() and the workers' answers wake the poll
  std::atomic<bool> stopping{false};
  std::map<int, Connection> connections;
  uint64_t lastConnection = 0;

  std::mutex jobMutex;
  std::condition_variable jobWaiting;
  std::deque<Job> jobs;
  std::vector<Job> answered;
  std::vector<std::thread> workers;

  ~Loop() {
    stopWorkers();
    for (auto& [fd, c] : connections) ::close(fd);
    if (listenFd >= 0) ::close(listenFd);
    for (int fd : wake)
      if (fd >= 0) ::close(fd);
  }

  bool bind(const std::string& host, int port, int& bound) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return false;
    for (addrinfo* a = found; a && listenFd < 0; a = a->ai_next) {
      const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
      if (fd < 0) continue;
      const int yes = 1;
      ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
      if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, 512) == 0) {
        listenFd = fd;
      } else {
        ::close(fd);
      }
    }
    ::freeaddrinfo(found);
    if (listenFd < 0 || ::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    setNonBlocking(listenFd);
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&address), &size);
    bound = address.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port)
                                          : ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
    return true;
  }

  void startWorkers(size_t count) {
    for (size_t i = 0; i < std::max<size_t>(count, 1); ++i) workers.emplace_back([this] { work(); });
  }

  void stopWorkers() {
    {
      std::lock_guard lock(jobMutex);
      stopping = true;
    }
    jobWaiting.notify_all();
    for (std::thread& worker : workers) worker.join();
    workers.clear();
  }

  void work() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(jobMutex);
        jobWaiting.wait(lock, [this] { return stopping || !jobs.empty(); });
        if (stopping) return;
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      GameService::HttpReply reply;
      try {
        reply = game->handleHttpBody(job.body, job.peer);
      } catch (const std::exception& e) {
        engine::Log::error(std::string("standin: the request failed: ") + e.what());
        reply.status = 500;
        reply.body.clear();
      }
      // The loop leaves the connection alone (and open) until the job is back, so the worker
      // writes what the socket takes at once; the loop writes the rest.
      job.unsent = answerText(reply.status, reply.body, job.keepAlive);
      size_t sent = 0;
      while (sent < job.unsent.size()) {
        const ssize_t n = ::send(job.fd, job.unsent.data() + sent, job.unsent.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      job.unsent.erase(0, sent);
      {
        std::lock_guard lock(jobMutex);
        answered.push_back(std::move(job));
      }
      const char byte = 1;
      [[maybe_unused]] ssize_t ignored = ::write(wake[1], &byte, 1);  // a full pipe wakes the poll already
    }
  }

  void run() {
    std::vector<pollfd> fds;
    while (!stopping) {
      fds.clear();
      fds.push_back({listenFd, POLLIN, 0});
      fds.push_back({wake[0], POLLIN, 0});
      for (auto& [fd, c] : connections)
        if (!c.handling) fds.push_back({fd, static_cast<short>(c.out.empty() ? POLLIN : POLLOUT), 0});
      if (::poll(fds.data(), fds.size(), timeoutMs()) < 0 && errno != EINTR) {
        engine::Log::error(std::string("standin: poll failed: ") + std::strerror(errno));
        return;
      }
      if (stopping) return;
      for (size_t i = 2; i < fds.size(); ++i) {
        if (fds[i].revents == 0) continue;
        auto it = connections.find(fds[i].fd);
        if (it == connections.end()) continue;
        Connection& c = it->second;
        bool keep = true;
        if (fds[i].revents & POLLOUT) {
          keep = write(it->first, c);
          // Requests that came in behind the one just answered.
          if (keep && c.out.empty()) keep = serve(it->first, c);
        } else {
          keep = read(it->first, c);
        }
        if (!keep || finished(c)) drop(it);
      }
      if (fds[1].revents & POLLIN) deliver();
      if (fds[0].revents & POLLIN) accept();
      expire();
    }
  }

  // Writes the workers' answers on the connections that are still there.
  void deliver() {
    char bytes[256];
    while (::read(wake[0], bytes, sizeof bytes) > 0) {
    }
    std::vector<Job> done;
    {
      std::lock_guard lock(jobMutex);
      done.swap(answered);
    }
    for (Job& job : done) {
      auto it = connections.find(job.fd);
      if (it == connections.end() || it->second.id != job.connection) continue;
      Connection& c = it->second;
      c.handling = false;
      bool keep = queue(job.fd, c, std::move(job.unsent), job.keepAlive);
      if (keep && c.out.empty()) keep = serve(job.fd, c);
      if (!keep || finished(c)) drop(it);
    }
  }

  // A connection whose peer has ended and that has nothing left to answer or to write.
  static bool finished(const Connection& c) { return c.peerEnded && !c.handling && c.out.empty(); }

  int timeoutMs() const {
    int wait = 1000;
    const auto now = Clock::now();
    for (const auto& [fd, c] : connections) {
      if (c.handling) continue;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(c.deadline - now).count();
      wait = static_cast<int>(std::clamp<long long>(left + 1, 0, wait));
    }
    return wait;
  }

  void drop(std::map<int, Connection>::iterator it) {
    ::close(it->first);
    connections.erase(it);
  }

  void accept() {
    for (;;) {
      sockaddr_storage address{};
      socklen_t size = sizeof address;
      const int fd = ::accept4(listenFd, reinterpret_cast<sockaddr*>(&address), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) return;  // nothing more waits (or no descriptor is left for now)
      // Answers go out whole at once; a "100 Continue" before one must not hold it back.
      const int yes = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
      if (connections.size() >= options.maxConnections && !makeRoom()) {
        ::close(fd);  // every connection has a request under way
        continue;
      }
      Connection& c = connections[fd];
      c.id = ++lastConnection;
      c.peer = addressText(address);
      c.deadline = after(options.idleSeconds);
    }
  }

  // Closes the connection that has waited longest for its next request; false when none waits.
  // One whose request is being read, is with the workers or is being answered is never closed,
  // nor one whose request has arrived and is not read yet.
  bool makeRoom() {
    std::vector<std::map<int, Connection>::iterator> waiting;
    for (auto it = connections.begin(); it != connections.end(); ++it)
      if (!it->second.reading && !it->second.handling && it->second.out.empty()) waiting.push_back(it);
    std::sort(waiting.begin(), waiting.end(), [](auto a, auto b) { return a->second.deadline < b->second.deadline; });
    for (auto it : waiting) {
      char byte = 0;
      if (::recv(it->first, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0) continue;
      drop(it);
      return true;
    }
    return false;
  }

  void expire() {
    const auto now = Clock::now();
    for (auto it = connections.begin(); it != connections.end();) {
      auto next = std::next(it);
      if (!it->second.handling && it->second.deadline <= now) drop(it);
      it = next;
    }
  }

  // False when the connection is to be closed.
  bool read(int fd, Connection& c) {
    char buffer[16384];
    for (;;) {
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n == 0) {
        c.peerEnded = true;
        break;
      }
      if (n < 0) {
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) break;
        return false;
      }
      if (!c.reading) {
        c.reading = true;
        c.continueSent = false;
        c.deadline = after(options.requestSeconds);
      }
      c.in.append(buffer, static_cast<size_t>(n));
      if (c.in.size() > kMaxHeaderBytes + kMaxPayload) break;
    }
    return serve(fd, c);
  }

  // Answers the whole requests in the buffer, or hands the next game request to the workers;
  // false when the connection is to be closed now.
  bool serve(int fd, Connection& c) {
    while (c.reading && c.out.empty() && !c.handling) {
      const size_t headEnd = c.in.find("\r\n\r\n");
      if (headEnd == std::string::npos) {
        if (c.in.size() > kMaxHeaderBytes) return respond(fd, c, 431, "", false);
        return true;
      }
      const Head head = parseHead(c.in.substr(0, headEnd));
      if (head.bad) return respond(fd, c, 400, "", false);
      if (head.chunked) return respond(fd, c, 501, "", false);
      if (head.length > kMaxPayload) return respond(fd, c, 413, "", false);
      const size_t query = head.target.find('?');
      if (head.target.substr(0, query) != options.path) return respond(fd, c, 404, "", false);
      if (head.method != "POST") return respond(fd, c, 405, "", false);
      if (!head.hasLength) return respond(fd, c, 411, "", false);
      const size_t bodyStart = headEnd + 4;
      if (c.in.size() - bodyStart < head.length) {
        if (head.expectContinue && !c.continueSent) {
          c.continueSent = true;
          const std::string interim = "HTTP/1.1 100 Continue\r\n\r\n";
          ::send(fd, interim.data(), interim.size(), MSG_NOSIGNAL);
        }
        return true;
      }
      Job job{fd, c.id, c.in.substr(bodyStart, head.length), c.peer, head.keepAlive, {}};
      c.in.erase(0, bodyStart + head.length);
      c.handling = true;
      {
        std::lock_guard lock(jobMutex);
        jobs.push_back(std::move(job));
      }
      jobWaiting.notify_one();
    }
    return true;
  }

  // Queues the answer and writes what the socket takes at once.
  bool respond(int fd, Connection& c, int status, const std::string& body, bool keepAlive) {
    return queue(fd, c, answerText(status, body, keepAlive), keepAlive);
  }

  // `text`: what is left to write of an answer.
  bool queue(int fd, Connection& c, std::string text, bool keepAlive) {
    c.out = std::move(text);
    c.closeAfterWrite = !keepAlive;
    if (!keepAlive) c.in.clear();
    c.deadline = after(options.requestSeconds);  // the answer must be taken in time too
    return write(fd, c);
  }

  bool write(int fd, Connection& c) {
    while (!c.out.empty()) {
      const ssize_t n = ::send(fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno == EAGAIN || errno == EWOULDBLOCK;
      }
      c.out.erase(0, static_cast<size_t>(n));
    }
    if (c.closeAfterWrite) return false;
    c.reading = !c.in.empty();
    c.deadline = after(c.reading ? options.requestSeconds : options.idleSeconds);
    return true;
  }
};

StandInServer::StandInServer() = default;

StandInServer::~StandInServer() { stop(); }

bool StandInServer::start(const Options& options) {
  stop();
  game_ = std::make_unique<GameService>();
  if (!game_->init(options.game)) return false;
  loop_ = std::make_unique<Loop>();
  loop_->game = game_.get();
  loop_->options = options;
  int bound = 0;
  if (!loop_->bind(options.host, options.port, bound)) {
    engine::Log::error("standin: cannot listen on " + options.host + ":" + std::to_string(options.port));
    loop_.reset();
    return false;
  }
  port_ = bound;
  loop_->startWorkers(options.workers);
  Loop* loop = loop_.get();
  thread_ = std::thread([loop] { loop->run(); });
  engine::Log::info("standin: serving http://" + options.host + ":" + std::to_string(port_) + options.path);
  return true;
}

void StandInServer::stop() {
  if (loop_) {
    loop_->stopping = true;
    const char byte = 1;
    [[maybe_unused]] ssize_t ignored = ::write(loop_->wake[1], &byte, 1);
  }
  if (thread_.joinable()) thread_.join();
  loop_.reset();  // its workers finish the request in hand first
  game_.reset();
  port_ = 0;
}

}  // namespace standin
