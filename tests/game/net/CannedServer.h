#pragma once
// The loopback game server of the screen tests: each message id answers with code 2 and the
// reply the test set for it last (an empty body until then), and the requests it got can be
// read back decoded.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "engine/proto/ProtoCodec.h"
#include "game/net/NetTestServer.h"

namespace nettest {

class CannedServer {
 public:
  // The codec must outlive the server.
  explicit CannedServer(const engine::ProtoCodec& codec)
      : codec_(codec), server_([this](const kx::RequestFrame& request) {
          std::lock_guard lock(mutex_);
          auto it = replies_.find(request.msgId);
          return answer(request, 2, it == replies_.end() ? std::string() : it->second);
        }) {}

  std::string url() const { return server_.url(); }
  std::vector<kx::RequestFrame> frames() const { return server_.frames(); }
  void hold() { server_.hold(); }
  void release(uint64_t seqId) { server_.release(seqId); }

  // Later requests of `msgId` get the message `message` ("protoMorv." left out) of `table`.
  void reply(int msgId, const std::string& message, const engine::Value& table) {
    std::lock_guard lock(mutex_);
    replies_[msgId] = codec_.encode("protoMorv." + message, table).value_or("");
  }

  // The decoded requests of that message id, oldest first.
  std::vector<engine::Value> received(int msgId, const std::string& message) const {
    std::vector<engine::Value> out;
    for (const auto& frame : server_.frames()) {
      if (frame.msgId == msgId) out.push_back(codec_.decode("protoMorv." + message, frame.body).value_or(engine::Value()));
    }
    return out;
  }

  size_t sent(int msgId) const {
    size_t n = 0;
    for (const auto& frame : server_.frames()) n += frame.msgId == msgId ? 1 : 0;
    return n;
  }

 private:
  const engine::ProtoCodec& codec_;
  mutable std::mutex mutex_;
  std::map<int, std::string> replies_;
  NetTestServer server_;  // last: its thread may call the responder as soon as it exists
};

}  // namespace nettest
