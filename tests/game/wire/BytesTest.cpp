/*
 * Checks the packers and readers for fixed-width little-endian numbers. Packers turn a number into
 * 2, 4 or 8 bytes; readers take a text and a position counted from 1, and are lenient about
 * positions outside it.
 */
#include <gtest/gtest.h>

#include "engine/io/Log.h"
#include "kxcore/wire/Bytes.h"

using engine::LogCapture;

namespace {
std::string bytes(std::initializer_list<int> list) {
  std::string out;
  for (int b : list) out += static_cast<char>(b);
  return out;
}
constexpr const char* kSignWarning = "warning, dropping sign from number converting to unsigned";
}  // namespace

TEST(BytesTest, PackersWriteFixedWidthsLeastSignificantFirst) {
  struct Case {
    std::string packed;
    std::string expected;
  };
  // For example, 1031 is 0x0407 and packs as 07 04, and 300 is 0x012C and packs as 2C 01 00 00.
  const Case cases[] = {
      {kx::num2short(1031), bytes({0x07, 0x04})},
      {kx::num2int(0), bytes({0, 0, 0, 0})},
      {kx::num2int(300), bytes({0x2C, 0x01, 0, 0})},
      {kx::num2long(1), bytes({1, 0, 0, 0, 0, 0, 0, 0})},
      {kx::num2long(0x0102030405060708LL), bytes({8, 7, 6, 5, 4, 3, 2, 1})},
      {kx::num2short(0x12345), bytes({0x45, 0x23})},  // beyond the width: the low bytes
  };
  for (const auto& c : cases) EXPECT_EQ(c.packed, c.expected);
}

TEST(BytesTest, ANegativeValueLosesItsSignWithAWarning) {
  LogCapture capture;
  EXPECT_EQ(kx::num2short(-5), bytes({0x05, 0x00}));
  EXPECT_EQ(capture.countLines(kSignWarning), 1);
  // The magnitude of INT64_MIN is 2^63, which does not fit a signed 64-bit number, so the sign has
  // to be dropped in unsigned arithmetic. Just the top bit, 0x80 in the last byte, remains.
  EXPECT_EQ(kx::num2long(INT64_MIN), bytes({0, 0, 0, 0, 0, 0, 0, 0x80}));
  EXPECT_EQ(kx::num2int(7), bytes({7, 0, 0, 0}));
  EXPECT_EQ(capture.countLines(kSignWarning), 2);
}

TEST(BytesTest, ReadersCountMissingBytesAsZero) {
  const std::string one = bytes({0x07});
  const std::string full = kx::num2long(0x0102030405060708LL);
  struct Case {
    uint64_t read;
    uint64_t expected;
  };
  // Reading 4 bytes from position 6 of an 8-byte text finds 03 02 01 and counts the fourth as
  // zero. From position 0 the missing byte is the low one, so E9 moves up to give 0xE900.
  const Case cases[] = {
      {kx::readlong(kx::num2long(1), 1), 1},
      {kx::readint(bytes({0x2C, 0x01, 0, 0}), 1), 300},
      {kx::readshort(one, 1), 7},
      {kx::readshort(one, 2), 0},
      {kx::readbyte(one, 5), 0},
      {kx::readbyte(full, 8), 1},
      {kx::readint(full, 6), 0x010203},  // runs past the end
      {kx::readlong(full, 1), 0x0102030405060708ULL},
      {kx::readlong(std::string(8, '\xff'), 1), UINT64_MAX},
      {kx::readshort(bytes({0xE9, 0x03}), 0), 0xE900},  // position 0 reaches before the text
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].read, cases[i].expected) << "case " << i;
}
