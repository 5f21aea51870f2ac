/*
 * Checks what getInt does with JSON numbers at and beyond the limits of long long: those that fit
 * are converted, the others give the caller's fallback and an error line.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/io/Json.h"
#include "engine/io/Log.h"

namespace engine {
namespace {

TEST(JsonRangeTest, NumbersNoLongLongHoldsGiveTheFallbackWithOneErrorLine) {
  constexpr long long kMax = std::numeric_limits<long long>::max();
  constexpr long long kMin = std::numeric_limits<long long>::min();
  // "edge" is 2^63, one more than the largest long long, while "low" is -2^63, exactly the
  // smallest.
  const Value row = Value::parse(R"({"huge":1e308,"tiny":-1e308,"edge":9223372036854775808.0,
      "low":-9223372036854775808.0,"wide":18446744073709551615,"top":9223372036854775807,"neg":-3.7})");
  LogCapture capture;
  EXPECT_EQ(getInt(row, "huge", 5), 5);
  // Read twice on purpose: five reads fail in all, but only four error lines are expected.
  EXPECT_EQ(getInt(row, "huge", 5), 5);
  EXPECT_EQ(getInt(row, "tiny", -1), -1);
  EXPECT_EQ(getInt(row, "edge", 0), 0);
  EXPECT_EQ(getInt(row, "wide", 0), 0);
  EXPECT_EQ(getInt(row, "low", 0), kMin) << "-2^63 itself is a long long";
  EXPECT_EQ(getInt(row, "top", 0), kMax);
  EXPECT_EQ(getInt(row, "neg", 0), -3);
  EXPECT_EQ(capture.errors().size(), 4u) << "one line each for huge, tiny, edge and wide";
  EXPECT_TRUE(capture.hasError("huge"));
  EXPECT_TRUE(capture.hasError("wide"));
}

}  // namespace
}  // namespace engine
