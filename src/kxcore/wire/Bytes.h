#pragma once
// Unsigned little-endian packing and reading of fixed widths; positions count from 1.
#include <cstdint>
#include <string>

namespace kx {

std::string num2short(long long value);  // 2 bytes
std::string num2int(long long value);    // 4 bytes
std::string num2long(long long value);   // 8 bytes

uint64_t readbyte(const std::string& bytes, long long position);
uint64_t readshort(const std::string& bytes, long long position);
uint64_t readint(const std::string& bytes, long long position);
uint64_t readlong(const std::string& bytes, long long position);

}  // namespace kx
