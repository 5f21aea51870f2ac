/*
 * Turns a message id and a JSON value into a base64 POST to the server and its answer back into a
 * Reply. A request passes through frame, postFrame and postText, and a test may enter at any of
 * them to send something send would not build. The token kept by registerAccount or login goes
 * into each frame built afterwards.
 */
#include "ServerTestClient.h"

#include <httplib.h>

#include <fstream>
#include <sstream>

#include "app/datas/ProtoDelegate.h"
#include "kxcore/wire/Base64.h"

ServerTestClient::ServerTestClient(int port) : port_(port) {}

// Read on the first call and then shared by every client of the process; it is never deleted.
engine::ProtoCodec& ServerTestClient::codec() {
  static engine::ProtoCodec* instance = [] {
    auto* c = new engine::ProtoCodec;
    std::ifstream in(std::string(MORV_SOURCE_DIR) + "/res/ProtoBuf/protobuf.pb", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    c->registerDescriptorSet(bytes.str());
    return c;
  }();
  return *instance;
}

ServerTestClient::Reply ServerTestClient::send(int msgId, const Value& request) { return postFrame(frame(msgId, request)); }

kx::RequestFrame ServerTestClient::frame(int msgId, const Value& request) {
  kx::RequestFrame frame;
  // Building a frame uses up a number even if it is never posted; a new client's first frame
  // carries 1.
  frame.seqId = ++seqId;
  frame.msgId = static_cast<uint16_t>(msgId);
  frame.token = token;
  const auto& messages = kx::ProtoDelegate::getInstance().getMessages();
  const auto it = messages.find(msgId);
  // An id without a request table, or a value that cannot be encoded, still gives a frame, with an
  // empty body.
  if (it != messages.end() && it->second.request) {
    frame.body = codec().encode(std::string("protoMorv.") + *it->second.request, request).value_or("");
  }
  return frame;
}

ServerTestClient::Reply ServerTestClient::postFrame(const kx::RequestFrame& frame) {
  return postText(kx::base64Encode(kx::encodeRequestFrame(frame)));
}

ServerTestClient::Reply ServerTestClient::postText(const std::string& text) {
  httplib::Client http("127.0.0.1", port_);
  http.set_connection_timeout(kAnswerSeconds);
  http.set_read_timeout(kAnswerSeconds);
  http.set_write_timeout(kAnswerSeconds);
  Reply reply;
  const auto result = http.Post("/newMorv", text, "text/plain");
  // Without an answer httpStatus stays 0, which sets a lost connection apart from an HTTP refusal.
  if (!result) return reply;
  reply.httpStatus = result->status;
  if (result->status != 200) return reply;
  const kx::ResponseFrame frame = kx::decodeResponseFrame(kx::base64Decode(result->body));
  reply.resultCode = frame.resultCode;
  reply.msgId = frame.msgId;
  reply.seqId = frame.seqId;
  // The message is looked up by the id in the answer, not by the one that was asked.
  const auto& messages = kx::ProtoDelegate::getInstance().getMessages();
  const auto it = messages.find(frame.msgId);
  if (frame.resultCode == 2 && it != messages.end()) {
    reply.body = codec().decode("protoMorv." + it->second.response, frame.body).value_or(Value());
  }
  return reply;
}

long long ServerTestClient::registerAccount(long long channelUId, const std::string& name) {
  const Reply reply = send(11, {{"channel", 6173}, {"userName", name}, {"channelUId", channelUId}, {"headId", 2}});
  const long long result = engine::getInt(reply.body, "result");
  // A refused registration leaves the earlier token in place, so the client goes on as whoever it
  // was.
  if (result == 1) token = engine::getString(reply.body, "token");
  return result;
}

long long ServerTestClient::login(long long channelUId) {
  const Reply reply = send(12, {{"channel", 6173}, {"channelUId", channelUId}});
  const long long result = engine::getInt(reply.body, "result");
  if (result != 2) token = engine::getString(reply.body, "token");
  return result;
}
