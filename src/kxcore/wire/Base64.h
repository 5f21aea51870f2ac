#pragma once
#include <string>

namespace kx {

// Standard alphabet, "=" padding, no line breaks.
std::string base64Encode(const std::string& bytes);
// The lenient reading of replies: characters outside the alphabet and every "=" are dropped;
// a final group of fewer than 8 bits is dropped. Never fails.
std::string base64Decode(const std::string& text);

}  // namespace kx
