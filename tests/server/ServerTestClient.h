#pragma once
// Speaks the game's frames to a stand-in server over loopback HTTP, as the game does.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/io/Json.h"
#include "engine/proto/ProtoCodec.h"
#include "kxcore/wire/Frames.h"

using engine::Value;

class ServerTestClient {
 public:
  // How long a request may wait for its answer: long enough for a busy machine, so a test
  // fails on an answer that does not come, not on a slow one.
  static constexpr int kAnswerSeconds = 120;

  struct Reply {
    int httpStatus = 0;
    int resultCode = 0;
    int msgId = 0;
    uint64_t seqId = 0;
    Value body;  // decoded response message; null unless resultCode is 2
  };

  explicit ServerTestClient(int port);

  // Encodes the request table of the id, frames it with the next sequence id and the token.
  Reply send(int msgId, const Value& request = Value::object());
  // The frame that send() would post.
  kx::RequestFrame frame(int msgId, const Value& request = Value::object());
  // Posts a raw text body.
  Reply postText(const std::string& text);
  // Posts an already built frame (before base64).
  Reply postFrame(const kx::RequestFrame& frame);

  // Registers a new account (11) and keeps its token; the reply's `result`.
  long long registerAccount(long long channelUId, const std::string& name = "飞行员");
  long long login(long long channelUId);

  std::string token = kx::kNoToken;
  uint64_t seqId = 0;

  static engine::ProtoCodec& codec();

 private:
  int port_;
};
