/*
 * Converts between raw bytes and base64 text, three bytes to four characters. Both directions rest
 * on one alphabet: the encoder indexes it, and the decoder uses a reverse table built from it at
 * compile time. The decoder takes clean groups of four whole and falls back to gathering six bits
 * at a time around skipped characters.
 */
#include "Base64.h"

#include <array>

namespace kx {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> makeReverse() {
  std::array<int, 256> table{};
  // Zero is the value of 'A', so characters outside the alphabet need -1 to stand apart.
  for (auto& entry : table) entry = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
  return table;
}
constexpr std::array<int, 256> kReverse = makeReverse();

}  // namespace

std::string base64Encode(const std::string& bytes) {
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  std::string out((bytes.size() + 2) / 3 * 4, '=');
  char* o = out.data();
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t whole = bytes.size() / 3 * 3;
  for (size_t i = 0; i < whole; i += 3, o += 4) {
    const uint32_t group = uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8 | in[i + 2];
    o[0] = kAlphabet[group >> 18 & 63];
    o[1] = kAlphabet[group >> 12 & 63];
    o[2] = kAlphabet[group >> 6 & 63];
    o[3] = kAlphabet[group & 63];
  }
  const size_t rest = bytes.size() - whole;
  if (rest > 0) {  // the padding "=" is already in place
    // One leftover byte fills two characters and leaves "=="; two fill three and leave "=".
    const uint32_t group = uint32_t(in[whole]) << 16 | (rest == 2 ? uint32_t(in[whole + 1]) << 8 : 0);
    o[0] = kAlphabet[group >> 18 & 63];
    o[1] = kAlphabet[group >> 12 & 63];
    if (rest == 2) o[2] = kAlphabet[group >> 6 & 63];
  }
  return out;
}

std::string base64Decode(const std::string& text) {
  // An upper bound, trimmed at the end: 7 characters reserve 6 bytes and decode to 5.
  std::string out(text.size() / 4 * 3 + 3, '\0');
  char* o = out.data();
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  uint32_t buffer = 0;
  int bits = 0;
  for (size_t i = 0; i < n;) {
    // Four characters of the alphabet on a whole byte: three bytes at once.
    if (bits == 0 && i + 4 <= n) {
      const int a = kReverse[in[i]], b = kReverse[in[i + 1]], c = kReverse[in[i + 2]], d = kReverse[in[i + 3]];
      // A single -1 makes the OR negative, so one test covers all four characters.
      if ((a | b | c | d) >= 0) {
        const uint32_t group = uint32_t(a) << 18 | uint32_t(b) << 12 | uint32_t(c) << 6 | uint32_t(d);
        o[0] = static_cast<char>(group >> 16);
        o[1] = static_cast<char>(group >> 8 & 0xFF);
        o[2] = static_cast<char>(group & 0xFF);
        o += 3;
        i += 4;
        continue;
      }
    }
    const int sextet = kReverse[in[i++]];
    if (sextet < 0) continue;  // "=" and every character outside the alphabet
    // At most 6 bits are pending here, so the mask drops only bits already written out. "QUI="
    // yields 'A' after U, with 4 bits left, then 'B' after I, with 2 left that are dropped.
    buffer = (buffer << 6 | static_cast<uint32_t>(sextet)) & 0xFFFFFF;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      *o++ = static_cast<char>(buffer >> bits & 0xFF);
    }
  }
  out.resize(static_cast<size_t>(o - out.data()));
  return out;
}

}  // namespace kx
