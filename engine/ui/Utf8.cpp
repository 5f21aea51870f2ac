/*
 * Judges UTF-8 text character by character, with charLength as the one test of what is well
 * formed. Its callers treat an answer of 0 differently: sanitize drops the byte, truncateBytes
 * keeps it as a unit of one, and popBack removes a single byte. The length function does not
 * validate and counts the bytes that are not continuation bytes.
 */
#include "engine/ui/Utf8.h"

namespace engine::utf8 {
namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

size_t charLength(std::string_view text, size_t pos) {
  if (pos >= text.size()) return 0;
  auto at = [&](size_t i) { return static_cast<unsigned char>(text[pos + i]); };
  unsigned char lead = at(0);
  size_t n;
  unsigned minCode;
  unsigned code;
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) {
    n = 2, minCode = 0x80, code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    n = 3, minCode = 0x800, code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    n = 4, minCode = 0x10000, code = lead & 0x07;
  } else {
    return 0;
  }
  if (pos + n > text.size()) return 0;
  for (size_t i = 1; i < n; ++i) {
    if (!isContinuation(at(i))) return 0;
    code = (code << 6) | (at(i) & 0x3F);
  }
  // Overlong forms decode but fall below the minimum for their length: C0 80 gives code 0, under
  // 0x80, and is refused.
  if (code < minCode || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return n;
}

std::string sanitize(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    size_t n = charLength(text, pos);
    if (n == 0) {
      ++pos;
      continue;
    }
    out.append(text.substr(pos, n));
    pos += n;
  }
  return out;
}

bool popBack(std::string& text) {
  if (text.empty()) return false;
  size_t end = text.size();
  size_t start = end - 1;
  // Step back over continuation bytes to the lead byte, at most three of them.
  while (start > 0 && end - start < 4 && isContinuation(static_cast<unsigned char>(text[start]))) --start;
  // With a cut-off E2 82 at the end, start reaches E2, charLength answers 0, and only 82 is
  // removed.
  if (charLength(text, start) != end - start) start = end - 1;  // malformed: drop one byte
  text.erase(start);
  return true;
}

std::string truncateBytes(std::string_view text, size_t maxBytes) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t n = charLength(text, pos);
    // Counting a malformed byte as one unit keeps the loop moving.
    if (n == 0) n = 1;
    if (pos + n > maxBytes) break;
    pos += n;
  }
  return std::string(text.substr(0, pos));
}

size_t length(std::string_view text) {
  size_t count = 0;
  for (char c : text)
    if (!isContinuation(static_cast<unsigned char>(c))) ++count;
  return count;
}

}  // namespace engine::utf8
