#pragma once
// The message table of the game-server protocol: for each message id the request message
// (if any), the response message and the URL tail, plus the descriptor files that hold
// their schemas. Depends on the engine's io only, so the stand-in server can share it.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kx {

class ProtoDelegate {
 public:
  // Every message lives in this Protocol Buffers package.
  static constexpr const char* kPackage = "protoMorv";

  struct Message {
    std::optional<std::string> request;  // nullopt: the message has no request body
    std::string response;
    std::string urlTail;
  };

  static ProtoDelegate& getInstance();

  // "protoMorv." followed by the response name when `isResponse` is set, else by the request
  // name; nullopt when that name is none. An unknown id logs "无效的消息ID" and gives nullopt.
  std::optional<std::string> getMessageName(int msgId, bool isResponse) const;
  // The URL tail of a known id (empty for all); an unknown id logs "无效的消息ID".
  std::optional<std::string> getUrlTail(int msgId) const;
  // The descriptor files to register with the codec, found through the search paths.
  const std::vector<std::string>& getProtos() const { return protos_; }
  const std::map<int, Message>& getMessages() const { return messages_; }

 private:
  ProtoDelegate();
  ProtoDelegate(const ProtoDelegate&) = delete;
  ProtoDelegate& operator=(const ProtoDelegate&) = delete;

  const Message* find(int msgId) const;

  std::vector<std::string> protos_;
  std::map<int, Message> messages_;
};

}  // namespace kx
