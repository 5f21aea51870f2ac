// The codec against the library's own serialisation and parser (through reflection): the
// same bytes for every table, the same table (or the same refusal) for every input.
#include <gtest/gtest.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/text_format.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <thread>

#include "engine/io/Log.h"
#include "engine/proto/ProtoCodec.h"
#include "engine/proto/ReflectionCodec.h"

using engine::LogCapture;
using engine::ProtoCodec;
using engine::Value;

namespace {

// Every scalar kind with declared defaults, a closed enum, packed and unpacked lists, groups,
// a oneof, a map, a required field, a type that contains itself and a sparse field number.
constexpr const char* kProto2 = R"(
  name: "wire_two.proto" package: "wt" syntax: "proto2"
  enum_type { name: "Colour" value { name: "RED" number: 1 } value { name: "GREEN" number: 2 }
              value { name: "BLUE" number: -3 } }
  message_type { name: "Leaf"
    field { name: "id" number: 1 label: LABEL_OPTIONAL type: TYPE_INT32 }
    field { name: "name" number: 2 label: LABEL_OPTIONAL type: TYPE_STRING }
    field { name: "marks" number: 3 label: LABEL_REPEATED type: TYPE_INT32 } }
  message_type { name: "Two"
    field { name: "i32" number: 1 label: LABEL_OPTIONAL type: TYPE_INT32 default_value: "-7" }
    field { name: "i64" number: 2 label: LABEL_OPTIONAL type: TYPE_INT64 }
    field { name: "u32" number: 3 label: LABEL_OPTIONAL type: TYPE_UINT32 }
    field { name: "u64" number: 4 label: LABEL_OPTIONAL type: TYPE_UINT64 default_value: "18446744073709551615" }
    field { name: "s32" number: 5 label: LABEL_OPTIONAL type: TYPE_SINT32 }
    field { name: "s64" number: 6 label: LABEL_OPTIONAL type: TYPE_SINT64 }
    field { name: "f32" number: 7 label: LABEL_OPTIONAL type: TYPE_FIXED32 }
    field { name: "f64" number: 8 label: LABEL_OPTIONAL type: TYPE_FIXED64 }
    field { name: "sf32" number: 9 label: LABEL_OPTIONAL type: TYPE_SFIXED32 }
    field { name: "sf64" number: 10 label: LABEL_OPTIONAL type: TYPE_SFIXED64 }
    field { name: "fl" number: 11 label: LABEL_OPTIONAL type: TYPE_FLOAT default_value: "0.1" }
    field { name: "db" number: 12 label: LABEL_OPTIONAL type: TYPE_DOUBLE default_value: "-2.5" }
    field { name: "flag" number: 13 label: LABEL_OPTIONAL type: TYPE_BOOL default_value: "true" }
    field { name: "text" number: 14 label: LABEL_OPTIONAL type: TYPE_STRING default_value: "x" }
    field { name: "raw" number: 15 label: LABEL_OPTIONAL type: TYPE_BYTES }
    field { name: "colour" number: 16 label: LABEL_OPTIONAL type: TYPE_ENUM type_name: ".wt.Colour" }
    field { name: "loose" number: 17 label: LABEL_REPEATED type: TYPE_INT32 }
    field { name: "tight" number: 18 label: LABEL_REPEATED type: TYPE_SINT64 options { packed: true } }
    field { name: "colours" number: 19 label: LABEL_REPEATED type: TYPE_ENUM type_name: ".wt.Colour" }
    field { name: "packedColours" number: 20 label: LABEL_REPEATED type: TYPE_ENUM type_name: ".wt.Colour"
            options { packed: true } }
    field { name: "fixedList" number: 21 label: LABEL_REPEATED type: TYPE_FIXED32 options { packed: true } }
    field { name: "reals" number: 22 label: LABEL_REPEATED type: TYPE_DOUBLE }
    field { name: "leaf" number: 23 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".wt.Leaf" }
    field { name: "leaves" number: 24 label: LABEL_REPEATED type: TYPE_MESSAGE type_name: ".wt.Leaf" }
    field { name: "bunch" number: 25 label: LABEL_OPTIONAL type: TYPE_GROUP type_name: ".wt.Two.Bunch" }
    field { name: "heap" number: 28 label: LABEL_REPEATED type: TYPE_GROUP type_name: ".wt.Two.Heap" }
    field { name: "pick" number: 30 label: LABEL_OPTIONAL type: TYPE_INT32 oneof_index: 0 }
    field { name: "label" number: 31 label: LABEL_OPTIONAL type: TYPE_STRING oneof_index: 0 }
    field { name: "pickLeaf" number: 32 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".wt.Leaf" oneof_index: 0 }
    field { name: "pickColour" number: 33 label: LABEL_OPTIONAL type: TYPE_ENUM type_name: ".wt.Colour" oneof_index: 0 }
    field { name: "next" number: 34 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".wt.Two" }
    field { name: "counts" number: 35 label: LABEL_REPEATED type: TYPE_MESSAGE type_name: ".wt.Two.CountsEntry" }
    field { name: "must" number: 36 label: LABEL_REQUIRED type: TYPE_INT32 }
    field { name: "flags" number: 37 label: LABEL_REPEATED type: TYPE_BOOL options { packed: true } }
    field { name: "floats" number: 38 label: LABEL_REPEATED type: TYPE_FLOAT }
    field { name: "far" number: 1000 label: LABEL_OPTIONAL type: TYPE_UINT32 }
    nested_type { name: "Bunch"
      field { name: "size" number: 26 label: LABEL_OPTIONAL type: TYPE_INT32 }
      field { name: "tags" number: 27 label: LABEL_REPEATED type: TYPE_STRING } }
    nested_type { name: "Heap" field { name: "weight" number: 29 label: LABEL_OPTIONAL type: TYPE_INT32 } }
    nested_type { name: "CountsEntry" options { map_entry: true }
      field { name: "key" number: 1 label: LABEL_OPTIONAL type: TYPE_STRING }
      field { name: "value" number: 2 label: LABEL_OPTIONAL type: TYPE_INT32 } }
    oneof_decl { name: "choice" } }
)";

// Implicit presence, open enums, lists packed by default, an optional field, a oneof, a map,
// and two types that contain each other.
constexpr const char* kProto3 = R"(
  name: "wire_three.proto" package: "wt3" syntax: "proto3" dependency: "wire_two.proto"
  enum_type { name: "Mood" value { name: "CALM" number: 0 } value { name: "ANGRY" number: 1 }
              value { name: "LOW" number: -1 } }
  message_type { name: "Inner" field { name: "v" number: 1 label: LABEL_OPTIONAL type: TYPE_INT64 } }
  message_type { name: "Three"
    field { name: "i32" number: 1 label: LABEL_OPTIONAL type: TYPE_INT32 }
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
    field { name: "text" number: 14 label: LABEL_OPTIONAL type: TYPE_STRING }
    field { name: "raw" number: 15 label: LABEL_OPTIONAL type: TYPE_BYTES }
    field { name: "mood" number: 16 label: LABEL_OPTIONAL type: TYPE_ENUM type_name: ".wt3.Mood" }
    field { name: "ids" number: 17 label: LABEL_REPEATED type: TYPE_INT32 }
    field { name: "bigs" number: 18 label: LABEL_REPEATED type: TYPE_UINT64 }
    field { name: "moods" number: 19 label: LABEL_REPEATED type: TYPE_ENUM type_name: ".wt3.Mood" }
    field { name: "names" number: 20 label: LABEL_REPEATED type: TYPE_STRING }
    field { name: "blobs" number: 21 label: LABEL_REPEATED type: TYPE_BYTES }
    field { name: "looseIds" number: 22 label: LABEL_REPEATED type: TYPE_INT32 options { packed: false } }
    field { name: "reals" number: 23 label: LABEL_REPEATED type: TYPE_DOUBLE }
    field { name: "floats" number: 24 label: LABEL_REPEATED type: TYPE_FLOAT }
    field { name: "flags" number: 25 label: LABEL_REPEATED type: TYPE_BOOL }
    field { name: "sfs" number: 26 label: LABEL_REPEATED type: TYPE_SFIXED64 }
    field { name: "leaf" number: 27 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".wt.Leaf" }
    field { name: "leaves" number: 28 label: LABEL_REPEATED type: TYPE_MESSAGE type_name: ".wt.Leaf" }
    field { name: "inner" number: 29 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".wt3.Three" }
    field { name: "maybe" number: 30 label: LABEL_OPTIONAL type: TYPE_INT32 oneof_index: 1 proto3_optional: true }
    field { name: "num" number: 31 label: LABEL_OPTIONAL type: TYPE_INT32 oneof_index: 0 }
    field { name: "word" number: 32 label: LABEL_OPTIONAL type: TYPE_STRING oneof_index: 0 }
    field { name: "sub" number: 33 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".wt3.Inner" oneof_index: 0 }
    field { name: "byId" number: 34 label: LABEL_REPEATED type: TYPE_MESSAGE type_name: ".wt3.Three.ByIdEntry" }
    field { name: "two" number: 35 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".wt.Two" }
    nested_type { name: "ByIdEntry" options { map_entry: true }
      field { name: "key" number: 1 label: LABEL_OPTIONAL type: TYPE_INT32 }
      field { name: "value" number: 2 label: LABEL_OPTIONAL type: TYPE_STRING } }
    oneof_decl { name: "pick" }
    oneof_decl { name: "_maybe" } }
  message_type { name: "Ping"
    field { name: "pong" number: 1 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".wt3.Pong" }
    field { name: "n" number: 2 label: LABEL_OPTIONAL type: TYPE_INT32 } }
  message_type { name: "Pong"
    field { name: "ping" number: 1 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".wt3.Ping" }
    field { name: "pings" number: 2 label: LABEL_REPEATED type: TYPE_MESSAGE type_name: ".wt3.Ping" } }
)";

// The types whose defaults are compared one by one. The nested Bunch is listed under its full
// name; Heap and the two map entry types are reached only through the messages that hold them.
const char* const kMessages[] = {"wt.Leaf", "wt.Two", "wt.Two.Bunch", "wt3.Three", "wt3.Inner", "wt3.Ping", "wt3.Pong"};

// The imported file comes first here. Both codecs are built from these same serialised bytes, so a
// difference between them cannot come from the schema.
std::string descriptorSet() {
  google::protobuf::FileDescriptorSet set;
  for (const char* text : {kProto2, kProto3}) {
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, set.add_file()));
  }
  return set.SerializeAsString();
}

// Equal JSON types as well as equal values (1 and 1u and 1.0 differ); numbers bit for bit.
bool same(const Value& a, const Value& b) {
  // Has to come first: the JSON == below converts between number types and would take 1 and 1.0 as
  // equal.
  if (a.type() != b.type()) return false;
  if (a.is_number_float()) {
    const double x = a.get<double>(), y = b.get<double>();
    // Comparing bits tells -0.0 from 0.0, which == does not. A NaN is unequal even to itself, so
    // two NaNs are accepted as a pair, whatever their bits.
    return (std::isnan(x) && std::isnan(y)) || std::bit_cast<uint64_t>(x) == std::bit_cast<uint64_t>(y);
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (!same(a[i], b[i])) return false;
    }
    return true;
  }
  if (a.is_object()) {
    // With equal sizes, finding each key of a in b is enough; b cannot hold another one.
    if (a.size() != b.size()) return false;
    for (auto it = a.begin(); it != a.end(); ++it) {
      // contains() must be asked before b[...], because indexing a const object with a missing key
      // is undefined.
      if (!b.contains(it.key()) || !same(it.value(), b[it.key()])) return false;
    }
    return true;
  }
  // Integers, bools, texts and nulls end up here. Their types are already known to match, so no
  // conversion takes place.
  return a == b;
}

// The loop variable is an unsigned char so that bytes from 0x80 up do not turn into negative
// indexes: 0xff gives 15 and 15, written as "ff ".
std::string hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
    out += ' ';
  }
  return out;
}

// Where two byte strings part, and what follows in each.
std::string difference(const std::string& a, const std::string& b) {
  // Stops at the first unequal byte or at the end of the shorter string.
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  // An empty result means equal, which is what the tests compare with. A string that is a prefix
  // of the other still gives text: "ab" and "abc" give "from byte 2: | 63 ". substr() accepts a
  // start equal to the size, so the shorter side prints as nothing.
  if (at == a.size() && at == b.size()) return "";
  return "from byte " + std::to_string(at) + ": " + hex(a.substr(at, 24)) + "| " + hex(b.substr(at, 24));
}

// Works on its own copy. Sorting takes the order of logging out of a comparison, while a line
// logged twice on one side and once on the other still differs.
std::vector<std::string> sorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Tag and varint bytes, for writing inputs by hand.
std::string varint(uint64_t v) {
  std::string out;
  // Writes seven bits at a time, lowest first, with the high bit set while more follow. For 300
  // the first byte is 0xac, since the cast drops what lies above eight bits; the shift leaves 2,
  // which ends the loop and is written as 0x02. Zero skips the loop and still gives one byte.
  while (v >= 0x80) {
    out += static_cast<char>(v | 0x80);
    v >>= 7;
  }
  out += static_cast<char>(v);
  return out;
}
// The wire types used below are 0 for a varint, 1 for eight bytes, 2 for a length and its data, 3
// and 4 for the start and end of a group, and 5 for four bytes. Neither argument is checked, so
// the cases can also write field 0 or wire types 6 and 7. Field 29 with type 2 is 29 * 8 + 2 =
// 234, which takes two bytes: 0xea 0x01.
std::string tag(uint32_t number, int wire) { return varint((number << 3) | static_cast<uint32_t>(wire)); }
// The length counts the body alone, not the tag. A body made by these same helpers gives a nested
// message or a packed list.
std::string bytesField(uint32_t number, const std::string& body) { return tag(number, 2) + varint(body.size()) + body; }

// Holds the codec under test beside a reference codec built from the same descriptor set. The two
// helpers run both on one input and compare the outcomes, so the tests below mostly supply inputs
// and no expected results.
class ProtoCodecWireTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(codec_.registerDescriptorSet(set_)); }

  // The codec's bytes are the library's, with the same lines logged.
  void expectSameEncoding(const std::string& name, const Value& table) {
    LogCapture theirs;
    const std::optional<std::string> expected = reference_.encode(name, table);
    // Copied out now, because clear() empties the capture before it is used again for the second
    // codec. Without that, the reference's lines would count as the codec's own.
    const std::vector<std::string> theirLines = theirs.lines(), theirErrors = theirs.errors();
    theirs.clear();
    const std::optional<std::string> actual = codec_.encode(name, table);
    // Both encodes must succeed, so this helper does not suit a table that is to be refused. A
    // failure returns from the helper only, and the caller goes on with its next case.
    ASSERT_TRUE(expected && actual) << name << " " << table.dump();
    EXPECT_EQ(difference(*actual, *expected), "") << name << " " << table.dump();
    // Lines and errors are compared apart, so a message logged at the wrong level fails even if
    // its text is right.
    EXPECT_EQ(sorted(theirs.lines()), sorted(theirLines)) << table.dump();
    EXPECT_EQ(sorted(theirs.errors()), sorted(theirErrors)) << table.dump();
  }

  // The codec reads what the library reads, or refuses what it refuses.
  void expectSameDecoding(const std::string& name, const std::string& bytes) {
    const std::optional<Value> expected = reference_.decode(name, bytes);
    const std::optional<Value> actual = codec_.decode(name, bytes);
    // The verdicts are compared first; a refusal by one side alone is a failure, and a refusal by
    // both passes at the return below.
    ASSERT_EQ(actual.has_value(), expected.has_value()) << name << ": " << hex(bytes);
    if (!expected) return;
    // Uses same() and not ==, so an integer read as a double, or a lost sign on a zero, counts as
    // a difference.
    EXPECT_TRUE(same(*actual, *expected)) << name << ": " << hex(bytes) << "\n ours:   " << actual->dump()
                                          << "\n theirs: " << expected->dump();
  }

  // Must stay above reference_: members are initialised in the order they are declared, and
  // reference_ is built from this string.
  const std::string set_ = descriptorSet();
  ProtoCodec codec_;
  codec_test::ReflectionCodec reference_{set_};
};

// The 300 in "marks" takes two varint bytes, where 1 takes one.
const Value kLeaf = {{"id", 5}, {"name", "leaf"}, {"marks", {1, -1, 300}}};

// Sets every field of Two except the other three members of the oneof, mostly to values at the
// edge of their range. In "floats", 3.4028235e38 is the largest float and 1e-45 rounds to the
// smallest one above zero. "counts" holds the key "a" twice, so entries must not be folded into
// one or reordered. The inner "i32" is 0 while its declared default is -7, so that zero has to be
// written. The raw text is given its length, because it starts with a zero byte.
Value fullTwo() {
  return {
      {"i32", -2147483648LL}, {"i64", std::numeric_limits<int64_t>::min()}, {"u32", 4294967295u},
      {"u64", std::numeric_limits<uint64_t>::max()}, {"s32", -2147483648LL}, {"s64", std::numeric_limits<int64_t>::min()},
      {"f32", 4294967295u}, {"f64", std::numeric_limits<uint64_t>::max()}, {"sf32", -1}, {"sf64", std::numeric_limits<int64_t>::min()},
      {"fl", 0.1}, {"db", -1e300}, {"flag", false}, {"text", "天空"}, {"raw", std::string("\x00\xff\x80", 3)},
      {"colour", -3}, {"loose", {0, -1, 2147483647}}, {"tight", {-1, 0, std::numeric_limits<int64_t>::max()}},
      {"colours", {1, 2, -3}}, {"packedColours", {2, 1}}, {"fixedList", {0, 1, 4294967295u}}, {"reals", {0.5, -0.0}},
      {"leaf", kLeaf}, {"leaves", {kLeaf, Value::object(), kLeaf}}, {"bunch", {{"size", 3}, {"tags", {"a", ""}}}},
      {"heap", {{{"weight", 1}}, {{"weight", -2}}}}, {"pick", 4}, {"next", {{"i32", 0}, {"next", {{"must", 1}}}}},
      {"counts", {{{"key", "a"}, {"value", 1}}, {{"key", "a"}, {"value", 2}}, {{"key", ""}, {"value", 0}}}},
      {"must", 0}, {"flags", {true, false}}, {"floats", {1.5, 3.4028235e38, 1e-45}}, {"far", 1},
  };
}

// Sets every field of Three except "word" and "sub", which share the oneof with "num". "maybe" and
// "num" are 0 but have explicit presence, so they go out where a plain proto3 zero would not. The
// negative zeros go out as well. The 77 in "moods" has no name in the enum, which is open and
// keeps it. "leaf" is an empty table, which still marks the message as present.
Value fullThree() {
  return {
      {"i32", -1}, {"i64", 9007199254740993LL}, {"u32", 7}, {"u64", 18446744073709551615ull}, {"s32", -5},
      {"s64", 5}, {"f32", 9}, {"f64", 10}, {"sf32", -11}, {"sf64", -12}, {"fl", -0.0}, {"db", -0.0},
      {"flag", true}, {"text", "ok"}, {"raw", "r"}, {"mood", -1}, {"ids", {1, -2, 3}}, {"bigs", {0, 18446744073709551615ull}},
      {"moods", {0, 1, 77, -1}}, {"names", {"", "b"}}, {"blobs", {std::string("\0", 1)}}, {"looseIds", {4, -4}},
      {"reals", {1e308, -2.5}}, {"floats", {0.1, -7.25}}, {"flags", {false, true}}, {"sfs", {-1, 1}},
      {"leaf", Value::object()}, {"leaves", {kLeaf}}, {"inner", {{"i32", 3}, {"inner", Value::object()}}}, {"maybe", 0},
      {"num", 0}, {"byId", {{{"key", 0}, {"value", ""}}, {{"key", -1}, {"value", "minus"}}}},
      {"two", {{"must", 2}, {"leaves", {kLeaf}}}},
  };
}

}  // namespace

TEST_F(ProtoCodecWireTest, TablesEncodeToTheLibrarysBytes) {
  // A length of 200 no longer fits seven bits and takes two bytes. Repeated 90 times the name is
  // 18000 bytes long, past the 16383 that two bytes can hold, so its length takes three.
  const std::string longName(200, 'n');
  struct Case {
    const char* name;
    Value table;
  };
  // A case needs no expected bytes, since the reference works them out, but both codecs must
  // accept the table. The order in which keys are written here has no effect on a oneof: in the
  // case that sets "num", "sub" and "word", the last in key order is "word", and it stays.
  const Case cases[] = {
      {"wt.Two", fullTwo()},
      {"wt3.Three", fullThree()},
      {"wt.Two", Value::object()},
      {"wt3.Three", Value::object()},
      // Implicit presence: zeros and empty texts stay out, a negative zero does not.
      {"wt3.Three", {{"i32", 0}, {"u64", 0}, {"fl", 0.0}, {"db", -0.0}, {"flag", false}, {"text", ""}, {"mood", 0},
                     {"ids", Value::array()}, {"maybe", 0}, {"leaf", Value::object()}}},
      // Coercion: truncation, clamping, two's complement, bools and numbers, numbers as text.
      {"wt.Two", {{"i32", 3.99}, {"i64", -2.5}, {"u32", -5}, {"u64", -1.5}, {"s32", 1e12}, {"s64", -1e300},
                  {"f32", 1e10}, {"sf32", true}, {"fl", 1e300}, {"db", false}, {"flag", 0.25}, {"text", 42},
                  {"raw", -42}, {"colour", 2.7}, {"far", std::nan("")}, {"loose", {1.9, true, -1e20}}}},
      {"wt3.Three", {{"u32", 18446744073709551615ull}, {"i32", 9223372036854775807LL}, {"text", 18446744073709551615ull},
                     {"bigs", {-1, 1.5}}, {"flags", {2, 0.0}}}},
      // A oneof keeps the member set last (in key order); one that cannot take its value
      // or names an unknown enum number clears nothing.
      {"wt.Two", {{"label", "first"}, {"pick", 9}}},
      {"wt.Two", {{"label", "first"}, {"pick", "bad"}}},
      {"wt.Two", {{"label", "first"}, {"pickColour", 9}}},
      {"wt.Two", {{"label", "a"}, {"pick", 1}, {"pickColour", 2}, {"pickLeaf", kLeaf}}},
      {"wt.Two", {{"label", {1}}, {"pick", 1}}},
      {"wt.Two", {{"pickColour", 9}, {"pickLeaf", kLeaf}}},
      {"wt3.Three", {{"num", 1}, {"sub", {{"v", -1}}}, {"word", "w"}}},
      // Numbers a closed enum does not know go after the known fields, as the library keeps them.
      {"wt.Two", {{"colour", 7}, {"colours", {1, 9, 2, -8}}, {"packedColours", {9, 2}}, {"i32", 1}, {"pickColour", 5}}},
      {"wt.Two", {{"packedColours", {9, 10}}}},
      // Unknown keys, mistyped values, nulls.
      {"wt.Two", {{"nope", 1}, {"i32", "seven"}, {"loose", 5}, {"leaf", {1, 2}}, {"leaves", {kLeaf, 3, nullptr}},
                  {"tight", {1, "x", 2}}, {"text", 1.5}, {"colours", {"red"}}, {"must", nullptr}, {"zzz", nullptr},
                  {"bunch", {{"size", 1}, {"nope", 2}}}, {"counts", {{{"key", 1}, {"value", 1}}}}}},
      {"wt3.Three", {{"names", {"a", 1, 2.5}}, {"moods", {1, "x"}}, {"inner", 3}, {"two", {{"next", {{"xx", 1}}}}}}},
      // A map entry goes out with its key and value, set or not.
      {"wt3.Three", {{"byId", {{{"key", 1}}, {{"value", "v"}}, Value::object(), {{"key", "x"}, {"value", nullptr}}}}}},
      {"wt.Two", {{"counts", {{{"key", "a"}}, Value::object()}}}},
      // Lengths of two and three bytes.
      {"wt.Two", {{"leaves", {{{"name", longName}}, {{"name", repeat(longName, 90)}}}}, {"leaf", {{"name", longName}}}}},
      {"wt3.Three", {{"two", {{"next", {{"next", {{"leaf", {{"name", longName}}}}}}}}}}},
  };
  // Each case is compared twice over: by its bytes and by what was logged on the way.
  for (const Case& c : cases) expectSameEncoding(c.name, c.table);

  // Text that is not UTF-8 still goes out as the library writes it, with an error line.
  LogCapture capture;
  // The byte 0xff occurs nowhere in UTF-8, and 0xc0 0x80 is an overlong form of the zero
  // character, which UTF-8 forbids. The "ok" beside it is valid and must not add an error.
  const Value broken = {{"text", "\xff"}, {"names", {"ok", "\xc0\x80"}}};
  EXPECT_EQ(codec_.encode("wt3.Three", broken), reference_.encode("wt3.Three", broken));
  // Both encodes ran under this capture, so the two errors are the total for both calls: one for
  // "text" and one for the second entry of "names".
  EXPECT_EQ(capture.errors().size(), 2u);
  EXPECT_TRUE(capture.hasError("wt3.Three.text"));
  EXPECT_TRUE(capture.hasError("wt3.Three.names"));
}

TEST_F(ProtoCodecWireTest, InputsDecodeAsTheLibraryReadsThem) {
  // The bytes of a Leaf, used below as the content of a oneof member. value() throws if the encode
  // failed, which ends the test here.
  const std::string leaf = codec_.encode("wt.Leaf", kLeaf).value();
  const std::string deep = [&] {
    std::string body;
    // Starts from an empty body and wraps it in field 29, "inner", once a round: first ea 01 00,
    // then ea 01 03 ea 01 00. After 99 rounds, one more wrapping in the cases gives a hundred
    // levels, the deepest that still reads, and two more give a hundred and one.
    for (int i = 0; i < 99; ++i) body = bytesField(29, body);
    return body;
  }();
  // Holds no expected verdict, so inputs that read and inputs that are refused can stand side by
  // side; the reference decides which is which.
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Some of the bytes worked out: 0x88 0x80 0x80 0x80 0x00 is the number 8 padded to five bytes,
  // the tag of field 1 as a varint. The length 0x80 0x80 0x80 0x80 0x08 is 8 << 28, exactly 2 GiB.
  // The bool given 1 << 40 has no bit set in its lower 32, so cutting it down before the test for
  // zero would change it. 0xed 0xa0 0x80 encodes a surrogate, which is not valid UTF-8. Negative
  // enum numbers are widened to 64 bits first and so take ten bytes.
  const Case cases[] = {
      {"wt.Two", ""},
      {"wt3.Three", ""},
      {"wt.Two", codec_.encode("wt.Two", fullTwo()).value()},
      {"wt3.Three", codec_.encode("wt3.Three", fullThree()).value()},
      // Unknown fields of every wire type are skipped; a group must close with its own number.
      {"wt3.Three", tag(99, 0) + varint(1) + tag(98, 1) + "12345678" + bytesField(97, "abc") + tag(96, 5) + "1234" +
                        tag(95, 3) + tag(94, 0) + varint(5) + tag(93, 3) + tag(93, 4) + tag(95, 4) + tag(1, 0) + varint(3)},
      {"wt3.Three", tag(95, 3) + tag(94, 0) + varint(5) + tag(96, 4)},
      {"wt3.Three", tag(95, 3) + tag(94, 0) + varint(5)},
      {"wt3.Three", tag(95, 4)},
      {"wt3.Three", tag(95, 6) + "x"},
      {"wt3.Three", tag(95, 7) + "x"},
      {"wt3.Three", std::string("\x00\x01", 2)},
      {"wt3.Three", tag(0, 0) + varint(1)},
      {"wt3.Three", std::string("\x80\x80\x80\x80\x00\x01", 6)},      // a five-byte tag (field 0)
      {"wt3.Three", std::string("\x88\x80\x80\x80\x00\x01", 6)},      // a five-byte tag (field 1)
      {"wt3.Three", std::string("\x88\x80\x80\x80\x80\x00\x01", 7)},  // six bytes
      {"wt3.Three", std::string("\x88\x80\x80\x80\x70\x01", 6)},      // bits past 32
      // A known field with another wire type is an unknown field; lists read packed or not.
      {"wt3.Three", tag(1, 5) + "abcd" + tag(14, 0) + varint(1) + tag(27, 0) + varint(1)},
      {"wt3.Three", tag(17, 0) + varint(5) + bytesField(17, varint(6) + varint(7)) + tag(17, 0) + varint(8)},
      {"wt3.Three", bytesField(22, varint(1) + varint(2)) + tag(22, 0) + varint(3)},
      {"wt.Two", bytesField(17, varint(1)) + tag(18, 0) + varint(3) + tag(21, 5) + "abcd" + bytesField(22, "12345678")},
      {"wt.Two", bytesField(1, varint(1))},
      // Varints: ten bytes at most, bits past 64 (or 32) dropped.
      {"wt3.Three", tag(1, 0) + std::string("\xff\xff\xff\xff\xff\xff\xff\xff\xff\x01", 10)},
      {"wt3.Three", tag(1, 0) + std::string("\xff\xff\xff\xff\xff\xff\xff\xff\xff\x7f", 10)},
      {"wt3.Three", tag(1, 0) + std::string("\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\x01", 11)},
      {"wt3.Three", tag(3, 0) + varint(0x1234567890ull) + tag(5, 0) + varint(0x1ffffffffull) + tag(13, 0) + varint(1ull << 40)},
      {"wt3.Three", tag(16, 0) + varint(0xffffffff00000005ull) + tag(4, 0) + varint(std::numeric_limits<uint64_t>::max())},
      {"wt3.Three", tag(2, 0)},
      {"wt3.Three", tag(7, 5) + "abc"},
      {"wt3.Three", tag(8, 1) + "abcdefg"},
      // Lengths within the data and below 2 GiB.
      {"wt3.Three", tag(14, 2) + varint(5) + "abc"},
      {"wt3.Three", tag(14, 2) + std::string("\x80\x80\x80\x80\x08", 5)},
      {"wt3.Three", tag(14, 2) + std::string("\x83\x80\x80\x80\x00", 5) + "abc"},
      {"wt3.Three", bytesField(17, varint(1) + "\x80")},
      {"wt3.Three", bytesField(26, "1234567")},
      {"wt3.Three", bytesField(24, "123")},
      {"wt3.Three", bytesField(27, std::string("\x08", 1))},
      {"wt3.Three", bytesField(27, tag(1, 4))},
      {"wt3.Three", bytesField(27, std::string("\x00", 1))},
      // Text must be UTF-8 in the proto3 file only; bytes never.
      {"wt3.Three", bytesField(14, "\xff")},
      {"wt3.Three", bytesField(20, "ok") + bytesField(20, "\xc0\x80")},
      {"wt3.Three", bytesField(14, "\xed\xa0\x80")},
      {"wt3.Three", bytesField(15, "\xff")},
      {"wt.Two", bytesField(14, "\xff") + bytesField(23, bytesField(2, "\xfe"))},
      // A scalar met twice keeps the last; a message met twice merges; lists add up.
      {"wt3.Three", tag(1, 0) + varint(1) + tag(1, 0) + varint(2)},
      {"wt.Two", bytesField(23, tag(1, 0) + varint(1) + tag(3, 0) + varint(7)) + tag(1, 0) + varint(9) +
                     bytesField(23, bytesField(2, "n") + tag(3, 0) + varint(8))},
      {"wt3.Three", bytesField(29, tag(1, 0) + varint(1) + bytesField(29, tag(2, 0) + varint(2))) +
                        bytesField(29, bytesField(29, tag(3, 0) + varint(3)))},
      {"wt.Two", tag(25, 3) + tag(26, 0) + varint(4) + tag(25, 4) + tag(25, 3) + bytesField(27, "t") + tag(25, 4)},
      {"wt.Two", tag(28, 3) + tag(29, 0) + varint(1) + tag(28, 4) + tag(28, 3) + tag(28, 4)},
      {"wt.Two", tag(25, 3) + tag(26, 0) + varint(4) + tag(28, 4)},
      {"wt.Two", tag(25, 3) + tag(26, 0) + varint(4)},
      {"wt.Two", tag(25, 2) + varint(0)},
      {"wt.Two", tag(25, 3) + tag(25, 3) + tag(25, 4) + tag(25, 4)},
      // The oneof keeps the member read last.
      {"wt.Two", tag(30, 0) + varint(1) + bytesField(31, "l") + bytesField(32, leaf) + tag(30, 0) + varint(2)},
      {"wt.Two", bytesField(32, leaf) + bytesField(31, "l") + bytesField(32, tag(1, 0) + varint(3))},
      {"wt.Two", bytesField(32, leaf) + tag(33, 0) + varint(9)},
      {"wt3.Three", bytesField(33, tag(1, 0) + varint(1)) + tag(31, 0) + varint(0)},
      // A member that a later one clears must still read.
      {"wt.Two", bytesField(32, tag(25, 4)) + tag(30, 0) + varint(4)},
      {"wt3.Three", bytesField(33, tag(1, 2)) + bytesField(32, "w")},
      {"wt3.Three", bytesField(33, tag(1, 0) + varint(5)) + bytesField(32, "w") + bytesField(33, "")},
      // Numbers that a closed enum does not know read as nothing; an open enum keeps them.
      {"wt.Two", tag(16, 0) + varint(2) + tag(16, 0) + varint(7)},
      {"wt.Two", tag(19, 0) + varint(1) + tag(19, 0) + varint(8) + bytesField(19, varint(2) + varint(9)) +
                     bytesField(20, varint(static_cast<uint64_t>(-3)) + varint(4))},
      {"wt3.Three", tag(16, 0) + varint(12345) + bytesField(19, varint(3) + varint(static_cast<uint64_t>(-9)))},
      // Maps read as their entries, in order, as the library lists them.
      {"wt3.Three", bytesField(34, tag(1, 0) + varint(2) + bytesField(2, "b")) + bytesField(34, tag(1, 0) + varint(2)) +
                        bytesField(34, "")},
      // Nesting: a hundred levels read, a hundred and one do not.
      {"wt3.Three", bytesField(29, deep)},
      {"wt3.Three", bytesField(29, bytesField(29, deep))},
      {"wt3.Three", repeat(tag(95, 3), 99) + repeat(tag(95, 4), 99)},
      {"wt3.Three", repeat(tag(95, 3), 101) + repeat(tag(95, 4), 101)},
      {"wt.Two", bytesField(34, repeat(tag(95, 3), 99) + repeat(tag(95, 4), 99))},
      {"wt.Two", tag(28, 3) + repeat(tag(95, 3), 99) + repeat(tag(95, 4), 99) + tag(28, 4)},
      // Types containing each other.
      {"wt3.Ping", bytesField(1, bytesField(1, tag(2, 0) + varint(4)) + bytesField(2, ""))},
      {"wt3.Pong", bytesField(2, bytesField(1, "")) + bytesField(1, tag(2, 0) + varint(1))},
  };
  // A refusal in one case does not carry over: each call decodes its own bytes from the start.
  for (const Case& c : cases) expectSameDecoding(c.name, c.bytes);
}

TEST_F(ProtoCodecWireTest, DamagedBytesAreReadOrRefusedAsTheLibraryDoes) {
  // The seed is fixed and the standard defines this generator's output, so each run makes the same
  // edits and a failure can be repeated.
  std::mt19937 random(20240611);
  // Only the first pair spells out its type; the list takes its element type from it.
  for (const auto& [name, table] : {std::pair<const char*, Value>{"wt.Two", fullTwo()}, {"wt3.Three", fullThree()}}) {
    // The undamaged bytes come from the codec itself, so this test relies on the encoding tests to
    // show that they are right.
    const std::string good = codec_.encode(name, table).value();
    // Tries each proper prefix, from no bytes up to all but the last. A cut between two fields
    // leaves a shorter message that reads; a cut inside a field must be refused by both.
    for (size_t cut = 0; cut < good.size(); ++cut) expectSameDecoding(name, good.substr(0, cut));
    for (int round = 0; round < 400; ++round) {
      std::string bad = good;
      // One to three edits, few enough that much of the message stays readable and the parser gets
      // past the first fields.
      const int edits = 1 + static_cast<int>(random() % 3);
      for (int e = 0; e < edits; ++e) {
        // The modulo needs a string that is not empty. That holds because at most two bytes have
        // been erased before this line runs, from a message far longer than that.
        const size_t at = random() % bad.size();
        switch (random() % 3) {
          // Replaces, inserts or erases one byte. An inserted or erased byte shifts everything
          // after it, so lengths and tags further on no longer line up. The cast keeps the low
          // eight bits of the random number.
          case 0: bad[at] = static_cast<char>(random()); break;
          case 1: bad.insert(at, 1, static_cast<char>(random())); break;
          default: bad.erase(at, 1); break;
        }
      }
      expectSameDecoding(name, bad);
      // What reads also writes back the same.
      if (auto back = codec_.decode(name, bad)) {
        LogCapture quiet;
        // This does not ask for the bytes of bad again: decoding fills absent fields with
        // defaults, and encoding writes them in a regular order. It asks that both codecs write
        // the decoded table alike.
        expectSameEncoding(name, *back);
      }
    }
  }
}

TEST_F(ProtoCodecWireTest, DefaultsMatchForEveryType) {
  for (const char* name : kMessages) {
    // Checks defaults() on its own; the next line checks that decoding no bytes agrees with the
    // reference too, which takes the path through the parser.
    EXPECT_TRUE(same(codec_.defaults(name), reference_.defaults(name))) << name;
    expectSameDecoding(name, "");
  }
}

TEST_F(ProtoCodecWireTest, GameSchemaMatchesTheLibrary) {
  // Opened as binary so that no byte is changed as a line ending on platforms that translate them.
  std::ifstream in(std::string(MORV_SOURCE_DIR) + "/res/ProtoBuf/protobuf.pb", std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  google::protobuf::FileDescriptorSet set;
  ASSERT_TRUE(set.ParseFromString(bytes));
  // The fixture's codec and reference know the test schemas only, so this test builds its own pair
  // from the file's bytes.
  ProtoCodec codec;
  ASSERT_TRUE(codec.registerDescriptorSet(bytes));
  codec_test::ReflectionCodec reference(bytes);
  int checked = 0;
  for (const auto& file : set.file()) {
    // Goes through top-level messages; nested types are covered only as far as a field of one of
    // these reaches them.
    for (const auto& message : file.message_type()) {
      const std::string name = file.package() + "." + message.name();
      EXPECT_TRUE(same(codec.defaults(name), reference.defaults(name))) << name;
      // Every field set, with a first non-default value.
      Value table = codec.defaults(name);
      // Works by the type of the default, not by the field's kind. An enum reads as a number and
      // gets 1. Lists of any element kind get 1 and 2, so a list of messages receives entries of
      // the wrong type, which both codecs must treat alike. Bools and nested tables keep their
      // defaults.
      for (auto& [key, value] : table.items()) {
        if (value.is_number()) value = 1;
        if (value.is_string()) value = "s";
        if (value.is_array()) value = {1, 2};
      }
      LogCapture quiet;
      // Log lines are not compared here, unlike in expectSameEncoding; the bytes and the tables
      // read back are.
      const auto ours = codec.encode(name, table);
      const auto theirs = reference.encode(name, table);
      ASSERT_TRUE(ours && theirs) << name;
      EXPECT_EQ(hex(*ours), hex(*theirs)) << name;
      const auto back = codec.decode(name, *ours);
      ASSERT_TRUE(back) << name;
      // Both codecs read the same bytes, the ones just written, so the comparison covers reading
      // alone.
      EXPECT_TRUE(same(*back, reference.decode(name, *ours).value())) << name;
      ++checked;
    }
  }
  // Keeps the test from passing on nothing: if the file could not be read, bytes is empty and
  // parses as a set without files, and the loops above check no message.
  EXPECT_GT(checked, 20);
}

TEST_F(ProtoCodecWireTest, ALogSinkMayEncodeWhileABodyIsBeingWritten) {
  Value outer = fullTwo();
  // Entry 1 of "leaves" is the empty table in fullTwo(), between two filled ones. The key is
  // unknown to Leaf, so a line is logged after part of the outer message has been handled and
  // before the rest.
  outer["leaves"][1]["unheard"] = 1;  // logged halfway through the body
  std::string inner;
  // The sink calls the same codec on the same thread while the outer encode is still running, so
  // working storage shared between the two calls would mix their bytes. The inner table has no
  // unknown keys; one that logged would call the sink again from inside itself.
  engine::Log::setInfoSink([&](std::string_view) { inner = codec_.encode("wt3.Three", fullThree()).value_or(""); });
  const auto written = codec_.encode("wt.Two", outer);
  // Taken away before the reference encodes the same table, and before inner, which the sink holds
  // by reference, goes out of scope.
  engine::Log::setInfoSink({});
  EXPECT_EQ(difference(written.value_or(""), reference_.encode("wt.Two", outer).value()), "");
  // If the sink was not called, inner is still empty and this comparison fails, so the test cannot
  // pass without the nested encode.
  EXPECT_EQ(difference(inner, reference_.encode("wt3.Three", fullThree()).value()), "");
}

TEST_F(ProtoCodecWireTest, SeveralThreadsShareOneCodec) {
  // A fresh codec: the threads also race to prepare the message types.
  ProtoCodec codec;
  ASSERT_TRUE(codec.registerDescriptorSet(set_));
  // The expected bytes and tables come from the fixture's codec, on this thread, before any other
  // starts. Afterwards the threads only read them.
  const std::string two = codec_.encode("wt.Two", fullTwo()).value();
  const std::string three = codec_.encode("wt3.Three", fullThree()).value();
  const Value twoTable = codec_.decode("wt.Two", two).value();
  const Value threeTable = codec_.decode("wt3.Three", three).value();
  // One counter for each thread, in a vector that does not grow, so no two threads write to the
  // same element and no lock is needed.
  std::vector<int> failures(6, 0);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < failures.size(); ++t) {
    // t is captured by value because the loop goes on changing it while the threads run;
    // everything else is shared by reference and outlives them through the join below.
    threads.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i) {
        // At i = 0 threads 0, 2 and 4 take wt.Two and the others wt3.Three, so each type is asked
        // for by three threads at the start. Every thread then alternates and handles each type 25
        // times.
        const bool useTwo = (i + t) % 2 == 0;
        const char* name = useTwo ? "wt.Two" : "wt3.Three";
        const auto bytes = codec.encode(name, useTwo ? fullTwo() : fullThree());
        const auto table = codec.decode(name, bytes.value_or(""));
        // An empty result from encode compares unequal to the expected text, so it counts as a
        // failure. The test of table must come before same(), which dereferences it.
        if (bytes != (useTwo ? two : three) || !table || !same(*table, useTwo ? twoTable : threeTable)) ++failures[t];
      }
    });
  }
  // All threads must have ended before the counters are read and before the locals they refer to
  // are destroyed. A thread still joinable when destroyed would also end the program.
  for (auto& thread : threads) thread.join();
  for (size_t t = 0; t < failures.size(); ++t) EXPECT_EQ(failures[t], 0) << "thread " << t;
}
