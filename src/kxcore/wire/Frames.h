#pragma once
// The request and reply frames that travel, base64-encoded, in the HTTP bodies.
#include <cstdint>
#include <optional>
#include <string>

namespace kx {

inline const std::string kNoToken(19, ' ');

struct RequestFrame {
  uint64_t seqId = 0;
  uint16_t msgId = 0;
  std::string token = kNoToken;
  std::string body;  // encoded request message; empty when the id has none
};

struct ResponseFrame {
  uint8_t resultCode = 0;
  uint16_t msgId = 0;
  uint64_t seqId = 0;
  std::string body;
};

std::string encodeRequestFrame(const RequestFrame& frame);  // raw bytes (before base64)
// Strict reading for the server: markers, body length within the data; nullopt otherwise.
std::optional<RequestFrame> decodeRequestFrame(const std::string& bytes);

std::string encodeResponseFrame(const ResponseFrame& frame);  // raw bytes (before base64)
// The client's lenient reading: missing bytes count as zero, the body runs to the end.
ResponseFrame decodeResponseFrame(const std::string& bytes);

}  // namespace kx
