/*
 * Checks the log helpers through captured lines. The type of the first argument of kx::log picks
 * the form: a table puts all arguments into one JSON list, anything else gives tab-separated text.
 */
#include <gtest/gtest.h>

#include "engine/io/Log.h"
#include "kxcore/wire/KxLog.h"

using engine::LogCapture;
using kx::Value;

TEST(KxLogTest, ATableFirstGivesOneJsonListLine) {
  LogCapture capture;
  kx::log(Value{{"id", 1}}, "text", 2);
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0], std::string(kx::kLogTablePrefix) + R"([{"id":1},"text",2])");
}

TEST(KxLogTest, OtherwiseThePlainPrefixAndTabSeparatedArguments) {
  LogCapture capture;
  // A table that is not first does not switch the form; it is written as JSON in its own place.
  kx::log("postMsg", 1001, 0.5, true, Value{{"a", 1}});
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0], std::string(kx::kLogPrefix) + "\tpostMsg\t1001\t0.5\ttrue\t{\"a\":1}");
}

TEST(KxLogTest, JsonEncodeWritesWholeNumbersWithoutAFraction) {
  // 3.0 loses its fraction, so a whole number reads the same whether it was held as an integer or
  // a double.
  EXPECT_EQ(kx::JsonEncode(Value{{"channel", 6173}, {"x", 3.0}}), R"({"channel":6173,"x":3})");
  EXPECT_EQ(kx::JsonEncode(Value::array({1, "a"})), R"([1,"a"])");
}

TEST(KxLogTest, DumpGivesLengthSumAndPrintableForm) {
  LogCapture capture;
  kx::dump(std::string("\x0A\x41", 2));
  ASSERT_EQ(capture.lines().size(), 2u);
  // The sum adds the byte values: 10 + 65 = 75. In the second line the unprintable byte appears as
  // its decimal value in brackets.
  EXPECT_EQ(capture.lines()[0], std::string(kx::kLogPrefix) + "\tkx.dump:\tlen:\t2\tsum:\t75");
  EXPECT_EQ(capture.lines()[1], std::string(kx::kLogPrefix) + "\t[10]A");
}
