#pragma once
// Whole-character operations on UTF-8 text.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// The byte length of the well-formed character starting at text[pos], or 0 when the bytes there
// do not form one (stray continuation byte, truncated or overlong sequence, surrogate, > U+10FFFF).
size_t charLength(std::string_view text, size_t pos);
// The text with every byte that is not part of a well-formed character dropped.
std::string sanitize(std::string_view text);
// Removes the last whole character (every byte of it); false when the text is empty.
bool popBack(std::string& text);
// The longest prefix of whole characters with at most `maxBytes` bytes.
std::string truncateBytes(std::string_view text, size_t maxBytes);
// The number of characters (bytes that start a character).
size_t length(std::string_view text);

}  // namespace engine::utf8
