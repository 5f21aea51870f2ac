/*
 * Packs integers into fixed-width byte strings and reads them back, lowest byte first. The public
 * functions only choose a width; one shared packer and one shared reader do the work.
 */
#include "Bytes.h"

#include "engine/io/Log.h"

namespace kx {
namespace {

// Least significant byte first; bytes above the width are cut off.
std::string pack(long long value, int width) {
  uint64_t magnitude = static_cast<uint64_t>(value);
  if (value < 0) {
    engine::Log::info("warning, dropping sign from number converting to unsigned");
    // Unsigned negation is defined even for the smallest long long. The sign is lost:
    // num2short(-2) gives the bytes 2, 0.
    magnitude = 0 - magnitude;
  }
  std::string out(static_cast<size_t>(width), '\0');
  for (int k = 0; k < width; ++k) {
    out[static_cast<size_t>(k)] = static_cast<char>(magnitude & 0xFF);
    magnitude >>= 8;
  }
  return out;
}

// Bytes that lie outside the text count as zero.
uint64_t read(const std::string& bytes, long long position, int width) {
  uint64_t value = 0;
  const long long size = static_cast<long long>(bytes.size());
  for (int k = 0; k < width; ++k) {
    const long long index = position - 1 + k;
    // Skips rather than stops, so later bytes keep their place: readshort at position 0 of the
    // single byte 5 gives 5 << 8 = 1280.
    if (index < 0 || index >= size) continue;
    // Without the unsigned char step, a byte of 0x80 or more could sign-extend and overwrite the
    // higher bytes.
    value |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[static_cast<size_t>(index)])) << (8 * k);
  }
  return value;
}

}  // namespace

std::string num2short(long long value) { return pack(value, 2); }
std::string num2int(long long value) { return pack(value, 4); }
std::string num2long(long long value) { return pack(value, 8); }

uint64_t readbyte(const std::string& bytes, long long position) { return read(bytes, position, 1); }
uint64_t readshort(const std::string& bytes, long long position) { return read(bytes, position, 2); }
uint64_t readint(const std::string& bytes, long long position) { return read(bytes, position, 4); }
uint64_t readlong(const std::string& bytes, long long position) { return read(bytes, position, 8); }

}  // namespace kx
