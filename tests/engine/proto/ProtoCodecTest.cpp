/*
 * Sends tables through the codec to bytes and back, using two small schemas written as descriptor
 * text. The texts are parsed into one descriptor set and serialised, and the fixture registers
 * those bytes with its codec before a test body runs, so a schema mistake stops a test early. Good
 * tables go through encode and decode and are compared with values written out by hand. Damaged
 * bytes, unknown type names and mistyped keys are judged by the empty result or by the captured
 * log.
 */
#include <gtest/gtest.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/text_format.h>

#include "engine/io/Log.h"
#include "engine/proto/ProtoCodec.h"

using engine::LogCapture;
using engine::ProtoCodec;
using engine::Value;

namespace {

// A proto2 file with every scalar kind, and a proto3 file that imports it. The set lists the
// importing file first, so registration must not depend on the order of the files.
constexpr const char* kProto2 = R"(
  name: "codec_two.proto" package: "ct" syntax: "proto2"
  enum_type { name: "Kind" value { name: "KIND_NONE" number: 0 } value { name: "KIND_HERO" number: 1 }
              value { name: "KIND_PET" number: 2 } }
  message_type { name: "Item"
    field { name: "id" number: 1 label: LABEL_OPTIONAL type: TYPE_INT32 }
    field { name: "name" number: 2 label: LABEL_OPTIONAL type: TYPE_STRING } }
  message_type { name: "AllKinds"
    field { name: "i32" number: 1 label: LABEL_OPTIONAL type: TYPE_INT32 default_value: "-7" }
    field { name: "i64" number: 2 label: LABEL_OPTIONAL type: TYPE_INT64 }
    field { name: "u32" number: 3 label: LABEL_OPTIONAL type: TYPE_UINT32 }
    field { name: "u64" number: 4 label: LABEL_OPTIONAL type: TYPE_UINT64 }
    field { name: "s32" number: 5 label: LABEL_OPTIONAL type: TYPE_SINT32 }
    field { name: "s64" number: 6 label: LABEL_OPTIONAL type: TYPE_SINT64 }
    field { name: "f32" number: 7 label: LABEL_OPTIONAL type: TYPE_FIXED32 }
    field { name: "f64" number: 8 label: LABEL_OPTIONAL type: TYPE_FIXED64 }
    field { name: "sf32" number: 9 label: LABEL_OPTIONAL type: TYPE_SFIXED32 }
    field { name: "sf64" number: 10 label: LABEL_OPTIONAL type: TYPE_SFIXED64 }
    field { name: "fl" number: 11 label: LABEL_OPTIONAL type: TYPE_FLOAT }
    field { name: "db" number: 12 label: LABEL_OPTIONAL type: TYPE_DOUBLE }
    field { name: "flag" number: 13 label: LABEL_OPTIONAL type: TYPE_BOOL }
    field { name: "text" number: 14 label: LABEL_OPTIONAL type: TYPE_STRING default_value: "hi" }
    field { name: "raw" number: 15 label: LABEL_OPTIONAL type: TYPE_BYTES }
    field { name: "kind" number: 16 label: LABEL_OPTIONAL type: TYPE_ENUM type_name: ".ct.Kind" }
    field { name: "ids" number: 17 label: LABEL_REPEATED type: TYPE_INT32 }
    field { name: "items" number: 18 label: LABEL_REPEATED type: TYPE_MESSAGE type_name: ".ct.Item" }
    field { name: "best" number: 19 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".ct.Item" }
    field { name: "must" number: 20 label: LABEL_REQUIRED type: TYPE_INT32 }
    field { name: "next" number: 21 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".ct.AllKinds" } }
)";

// Reply takes a message from its own file and one from the proto2 file, so building its defaults
// crosses the import.
constexpr const char* kProto3 = R"(
  name: "codec_three.proto" package: "ct3" syntax: "proto3" dependency: "codec_two.proto"
  message_type { name: "Info"
    field { name: "level" number: 1 label: LABEL_OPTIONAL type: TYPE_INT32 }
    field { name: "names" number: 2 label: LABEL_REPEATED type: TYPE_STRING } }
  message_type { name: "Reply"
    field { name: "result" number: 1 label: LABEL_OPTIONAL type: TYPE_INT32 }
    field { name: "points" number: 2 label: LABEL_REPEATED type: TYPE_INT32 }
    field { name: "big" number: 3 label: LABEL_OPTIONAL type: TYPE_INT64 }
    field { name: "info" number: 4 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".ct3.Info" }
    field { name: "token" number: 5 label: LABEL_OPTIONAL type: TYPE_STRING }
    field { name: "item" number: 6 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".ct.Item" } }
)";

// Returns a value, so it can use EXPECT but not ASSERT, which needs a void function.
std::string descriptorSet() {
  google::protobuf::FileDescriptorSet set;
  for (const char* text : {kProto3, kProto2}) {
    // add_file() returns a pointer to an entry the set owns, and the parse fills that entry in
    // place.
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, set.add_file()));
  }
  return set.SerializeAsString();
}

class ProtoCodecTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running against a codec without types.
  void SetUp() override { ASSERT_TRUE(codec_.registerDescriptorSet(descriptorSet())); }

  // A failed step is reported but does not throw: a failed encode goes on as empty bytes, a failed
  // decode as a null value, and the caller's own comparison then fails as well.
  Value roundTrip(const std::string& name, const Value& table) {
    auto bytes = codec_.encode(name, table);
    EXPECT_TRUE(bytes.has_value());
    auto back = codec_.decode(name, bytes.value_or(""));
    EXPECT_TRUE(back.has_value());
    return back.value_or(Value());
  }

  ProtoCodec codec_;
};

}  // namespace

TEST_F(ProtoCodecTest, RoundTripKeepsEveryKindAndExact64BitValues) {
  // Gives a value to every field of AllKinds except "next".
  const Value table = {
      {"i32", -5},
      {"i64", 9007199254740993LL},  // 2^53 + 1: not representable as a double
      {"u32", 4294967295u},
      {"u64", 18446744073709551615ull},
      {"s32", -123456},
      {"s64", -1099511627776LL},
      {"f32", 7},
      {"f64", 8},
      {"sf32", -9},
      {"sf64", -10},
      {"fl", 0.1},
      {"db", 2.5},
      {"flag", true},
      {"text", "天空"},
      {"raw", std::string("\x00\x01\xfe", 3)},
      {"kind", 2},
      {"ids", {3, 1, 2}},
      {"items", {{{"id", 1}, {"name", "a"}}, {{"id", 2}, {"name", "b"}}}},
      {"best", {{"id", 9}, {"name", "z"}}},
      {"must", 1},
  };
  const Value back = roundTrip("ct.AllKinds", table);
  // Walks the given keys instead of comparing whole tables, because the decoded table also holds
  // "next". The float field must return equal to the double 0.1; a float merely widened would read
  // 0.10000000149011612 and fail.
  for (auto it = table.begin(); it != table.end(); ++it) {
    EXPECT_EQ(back[it.key()], it.value()) << it.key();
  }
  // Equality alone would not catch a 64-bit value that came back as a double: the JSON comparison
  // turns the integer into a double too, and both sides would round to 9007199254740992.
  EXPECT_TRUE(back["i64"].is_number_integer());
  EXPECT_EQ(back["i64"].get<long long>(), 9007199254740993LL);
}

TEST_F(ProtoCodecTest, EmptyBytesGiveEveryFieldItsDefault) {
  auto reply = codec_.decode("ct3.Reply", "");
  ASSERT_TRUE(reply);
  // Absent messages are written out as tables of their own defaults, not as null, so a reader can
  // index into "info" or "item" without a check.
  const Value expected = {{"result", 0}, {"points", Value::array()}, {"big", 0},
                          {"info", {{"level", 0}, {"names", Value::array()}}}, {"token", ""},
                          {"item", {{"id", 0}, {"name", ""}}}};
  EXPECT_EQ(*reply, expected);
  EXPECT_EQ(codec_.defaults("ct3.Reply"), expected);

  // proto2: declared defaults, an absent nested message as its defaults, the missing required
  // field read as its default; a type that contains itself ends in an empty table.
  auto all = codec_.decode("ct.AllKinds", "");
  ASSERT_TRUE(all);
  EXPECT_EQ((*all)["i32"], -7);
  EXPECT_EQ((*all)["text"], "hi");
  EXPECT_EQ((*all)["raw"], "");
  EXPECT_EQ((*all)["flag"], false);
  EXPECT_EQ((*all)["fl"], 0.0);
  EXPECT_EQ((*all)["must"], 0);
  EXPECT_EQ((*all)["ids"], Value::array());
  EXPECT_EQ((*all)["items"], Value::array());
  // The extra parentheses keep the macro from splitting its argument at the commas inside the
  // braces.
  EXPECT_EQ((*all)["best"], (Value{{"id", 0}, {"name", ""}}));
  // Filling this in would need the defaults of AllKinds inside themselves, without end.
  EXPECT_EQ((*all)["next"], Value::object());
}

TEST_F(ProtoCodecTest, NumbersAreCoercedToTheFieldKind) {
  struct Case {
    const char* field;
    Value given;
    Value read;
  };
  // Fractions are cut towards zero, so -3.9 gives -3 and not -4. 1e12 is beyond int32 and stops at
  // its maximum. A bool asks whether the number is nonzero, so 0.5 is true although it would
  // truncate to 0.
  const Case cases[] = {
      {"i32", 3.9, 3},       {"i32", -3.9, -3},     {"i64", 2.5, 2},   {"u32", 7.99, 7},
      {"i32", 1e12, 2147483647}, {"i32", true, 1},  {"flag", 1, true}, {"flag", 0, false},
      {"flag", 0.5, true},   {"db", 3, 3.0},        {"text", 42, "42"},
  };
  for (const auto& c : cases) {
    // A dropped value would show: "i32" would then read as its declared default -7, not 3.
    Value table = {{"must", 1}};
    table[c.field] = c.given;
    EXPECT_EQ(roundTrip("ct.AllKinds", table)[c.field], c.read) << c.field << " from " << c.given;
  }
}

TEST_F(ProtoCodecTest, UnknownAndMistypedKeysAreLoggedAndSkipped) {
  LogCapture capture;
  // "points" is a list field given a number and "info" a message field given text. Neither makes
  // the encode fail, and "result" still goes out.
  auto bytes = codec_.encode("ct3.Reply", {{"result", 2}, {"nope", 1}, {"points", 5}, {"info", "x"}});
  ASSERT_TRUE(bytes);
  // The unknown key is looked for among the logged lines, exactly once; the two mistyped keys must
  // be logged as errors.
  EXPECT_EQ(capture.countLines("nope"), 1);
  EXPECT_TRUE(capture.hasError("points"));
  EXPECT_TRUE(capture.hasError("info"));
  auto back = codec_.decode("ct3.Reply", *bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ((*back)["result"], 2);
  EXPECT_EQ((*back)["points"], Value::array());
}

TEST_F(ProtoCodecTest, MalformedInputGivesNothingAndNeverThrows) {
  // In the first, 0x08 is the tag of field 1 as a varint with no value after it. In the second,
  // 0x2a is 5 * 8 + 2, the tag of "token", whose length says five while one byte follows.
  const std::string malformed[] = {
      std::string("\x08", 1),                       // varint cut short
      std::string("\x2a\x05\x08", 3),               // length beyond the data
      std::string("\x0f", 1),                       // wire type 7
      std::string(11, '\xff'),                      // varint longer than ten bytes
  };
  for (const auto& bytes : malformed) {
    EXPECT_FALSE(codec_.decode("ct3.Reply", bytes)) << testing::PrintToString(bytes);
  }
  LogCapture capture;
  // The bytes are empty, which is valid input for a known type, so the refusal comes from the name
  // alone.
  EXPECT_FALSE(codec_.decode("ct3.Missing", ""));
  EXPECT_FALSE(codec_.encode("ct3.Missing", Value::object()));
  // The type is known here; an array in place of a table is what gets refused.
  EXPECT_FALSE(codec_.encode("ct3.Reply", Value::array()));
  EXPECT_TRUE(capture.hasError("ct3.Missing"));
  EXPECT_FALSE(codec_.hasMessage("ct3.Missing"));
  EXPECT_TRUE(codec_.hasMessage("ct3.Reply"));

  EXPECT_TRUE(codec_.registerDescriptorSet(descriptorSet())) << "the same files again are harmless";
  EXPECT_TRUE(codec_.decode("ct3.Reply", ""));

  // A separate codec, so the refused registration does not touch the one the fixture filled.
  ProtoCodec other;
  EXPECT_FALSE(other.registerDescriptorSet("not a descriptor set"));
}
