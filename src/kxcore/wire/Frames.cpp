/*
 * Writes and reads the two frame layouts, both opening with two marker bytes and a 4-byte body
 * length. A request goes on with seqId, msgId, token and body; a reply with result code, msgId,
 * seqId and body. Encoder and decoder must change together, since the decoders use fixed positions
 * counted from 1.
 */
#include "Frames.h"

#include "Bytes.h"

namespace kx {
namespace {

constexpr char kMarker = 0x0A;
constexpr size_t kRequestHeader = 16;
constexpr size_t kResponseHeader = 17;

// Takes the value unsigned, so a seqId with its top bit set is written intact; num2long would see
// it as negative and negate it.
void appendUnsigned(std::string& out, uint64_t value, int width) {
  for (int k = 0; k < width; ++k) {
    out += static_cast<char>(value & 0xFF);
    value >>= 8;
  }
}

}  // namespace

std::string encodeRequestFrame(const RequestFrame& frame) {
  std::string out;
  out.reserve(kRequestHeader + frame.token.size() + frame.body.size());
  out += kMarker;
  out += kMarker;
  appendUnsigned(out, frame.body.size(), 4);
  appendUnsigned(out, frame.seqId, 8);
  appendUnsigned(out, frame.msgId, 2);
  out += frame.token;
  out += frame.body;
  return out;
}

std::optional<RequestFrame> decodeRequestFrame(const std::string& bytes) {
  if (bytes.size() < kRequestHeader || bytes[0] != kMarker || bytes[1] != kMarker) return std::nullopt;
  const uint64_t bodyLength = readint(bytes, 3);
  // The size check above keeps this subtraction from wrapping below zero.
  if (bodyLength > bytes.size() - kRequestHeader) return std::nullopt;
  RequestFrame frame;
  frame.seqId = readlong(bytes, 7);
  frame.msgId = static_cast<uint16_t>(readshort(bytes, 15));
  // The token has no length field: it is whatever lies between header and body. In 40 bytes with a
  // body length of 5, the body starts at 35 and the token takes 19.
  const size_t bodyStart = bytes.size() - static_cast<size_t>(bodyLength);
  frame.token = bytes.substr(kRequestHeader, bodyStart - kRequestHeader);
  frame.body = bytes.substr(bodyStart);
  return frame;
}

std::string encodeResponseFrame(const ResponseFrame& frame) {
  std::string out;
  out.reserve(kResponseHeader + frame.body.size());
  out += kMarker;
  out += kMarker;
  appendUnsigned(out, frame.body.size(), 4);
  appendUnsigned(out, frame.resultCode, 1);
  appendUnsigned(out, frame.msgId, 2);
  appendUnsigned(out, frame.seqId, 8);
  out += frame.body;
  return out;
}

ResponseFrame decodeResponseFrame(const std::string& bytes) {
  ResponseFrame frame;
  frame.resultCode = static_cast<uint8_t>(readbyte(bytes, 7));
  frame.msgId = static_cast<uint16_t>(readshort(bytes, 8));
  frame.seqId = readlong(bytes, 10);
  // substr throws when its start is past the end, so a short reply keeps an empty body.
  if (bytes.size() > kResponseHeader) frame.body = bytes.substr(kResponseHeader);
  return frame;
}

}  // namespace kx
