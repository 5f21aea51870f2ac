// The client's reply reading: lenient base64, then the lenient reply frame. Also checks that the
// strict request reading of the server takes apart only what the request writer can give back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kxcore/wire/Base64.h"
#include "kxcore/wire/Frames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);

  const std::string bytes = kx::base64Decode(input);
  const kx::ResponseFrame reply = kx::decodeResponseFrame(bytes);
  if (bytes.size() >= 17) {
    const kx::ResponseFrame again = kx::decodeResponseFrame(kx::encodeResponseFrame(reply));
    if (again.resultCode != reply.resultCode || again.msgId != reply.msgId || again.seqId != reply.seqId ||
        again.body != reply.body) {
      std::abort();
    }
  } else if (!reply.body.empty()) {
    std::abort();
  }
  if (kx::base64Decode(kx::base64Encode(bytes)) != bytes) std::abort();

  if (auto request = kx::decodeRequestFrame(input)) {
    if (kx::encodeRequestFrame(*request) != input) std::abort();
  }
  return 0;
}
