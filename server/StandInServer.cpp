#include "server/StandInServer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>

#include "engine/io/Log.h"

namespace standin {

StandInServer::StandInServer() = default;

StandInServer::~StandInServer() { stop(); }

bool StandInServer::start(const Options& options) {
  stop();
  game_ = std::make_unique<GameService>();
  if (!game_->init(options.game)) return false;
  http_ = std::make_unique<httplib::Server>();
  // Bodies beyond this are refused by the HTTP layer before they are read; the service
  // refuses anything over its own smaller limit.
  http_->set_payload_max_length(GameService::kMaxBody * 4);
  // An idle keep-alive connection holds stop() for this long, so keep it short.
  http_->set_keep_alive_timeout(1);
  GameService* game = game_.get();
  http_->Post(options.path, [game](const httplib::Request& request, httplib::Response& response) {
    const GameService::HttpReply reply = game->handleHttpBody(request.body);
    response.status = reply.status;
    response.set_content(reply.body, "text/plain");
  });
  const int port = options.port == 0 ? http_->bind_to_any_port(options.host)
                                     : (http_->bind_to_port(options.host, options.port) ? options.port : -1);
  if (port <= 0) {
    engine::Log::error("standin: cannot listen on " + options.host + ":" + std::to_string(options.port));
    http_.reset();
    return false;
  }
  port_ = port;
  httplib::Server* server = http_.get();
  auto ended = std::make_shared<std::atomic<bool>>(false);
  thread_ = std::thread([server, ended] {
    server->listen_after_bind();
    *ended = true;
  });
  // A stop before the loop runs would be lost, so start returns once it serves.
  while (!http_->is_running() && !*ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  engine::Log::info("standin: serving http://" + options.host + ":" + std::to_string(port_) + options.path);
  return true;
}

void StandInServer::stop() {
  if (http_) http_->stop();
  if (thread_.joinable()) thread_.join();
  http_.reset();
  game_.reset();
  port_ = 0;
}

}  // namespace standin
