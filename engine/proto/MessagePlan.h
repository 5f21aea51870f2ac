#pragma once
// A message type prepared once for the codec: its fields by number and by name, how each one
// is read and written on the wire, and the table of defaults that a decoded body starts from.
#include <google/protobuf/descriptor.h>

#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/io/Json.h"

namespace engine::proto {

enum class WireType : uint8_t { Varint = 0, Fixed64 = 1, Bytes = 2, StartGroup = 3, EndGroup = 4, Fixed32 = 5 };

enum class FieldKind : uint8_t {
  Int32, Int64, UInt32, UInt64, SInt32, SInt64, Fixed32, Fixed64, SFixed32, SFixed64,
  Float, Double, Bool, Enum, String, Bytes, Message, Group,
};

struct MessagePlan;

// A tag as written: the varint of (number << 3 | wire type).
struct Tag {
  char bytes[5] = {};
  uint8_t size = 0;
};

struct FieldPlan {
  uint32_t number = 0;
  FieldKind kind = FieldKind::Int32;
  WireType wireType = WireType::Varint;
  bool repeated = false;
  bool packable = false;          // a repeated number: read packed or one by one
  bool packed = false;            // and written packed
  bool explicitPresence = false;  // written whenever set, even at its default
  bool closedEnum = false;        // numbers outside the enum are not values of the field
  bool checkUtf8 = false;         // text that must be UTF-8
  int oneof = -1;                 // its oneof in MessagePlan::oneofs
  const MessagePlan* message = nullptr;  // Message and Group
  Tag tag;                               // with the field's own wire type
  Tag packedTag;
  Tag endTag;                            // Group
  std::string name;
  Value defaultValue;                    // singular scalars
  const google::protobuf::FieldDescriptor* descriptor = nullptr;

  bool isMessage() const { return kind == FieldKind::Message || kind == FieldKind::Group; }
  bool knowsEnumValue(int32_t value) const;
};

struct MessagePlan {
  const google::protobuf::Descriptor* descriptor = nullptr;
  std::vector<FieldPlan> fields;          // by field number
  std::vector<uint32_t> byName;           // indices into fields, in the order of a table's keys
  std::vector<std::string_view> names;    // their names, in the same order
  std::vector<std::vector<uint32_t>> oneofs;  // the fields of each oneof
  bool hasClosedEnum = false;
  bool mapEntry = false;                  // the key and value of a map: both always written
  bool containsItself = false;            // its own type is reachable through its fields
  Value defaults;                         // when it does not contain itself
  // Its fields and those of its deepest nesting of other types: what reading or writing one of
  // its bodies keeps track of at once (without the repeats of a type containing itself).
  size_t nestedFields = 0;

  std::vector<int32_t> denseNumbers;     // field number -> index in fields, -1 for none

  // The index in `fields` of a field number, or -1.
  int find(uint32_t number) const {
    if (number < denseNumbers.size()) return denseNumbers[number];
    return findSparse(number);
  }

 private:
  int findSparse(uint32_t number) const;
};

// A float field reads back as the shortest decimal that gives the same float (0.1f -> 0.1).
double floatAsDouble(float f);

// The types whose defaults are being expanded, outermost first.
using Chain = std::vector<const MessagePlan*>;

// The table of a message of this type read from no bytes: every scalar at its default, every
// list empty and every nested message as its own defaults, where a type met again inside its
// own expansion (a type in `chain`) stays an empty table.
Value defaultsOf(const MessagePlan& plan, Chain& chain);
// The value of a message field of this type that the bytes left out.
Value absentMessage(const MessagePlan& type, Chain& chain);

// Plans of the message types of a pool, built on first use. Safe from several threads, as
// long as no file is being added to the pool meanwhile.
class PlanCache {
 public:
  explicit PlanCache(const google::protobuf::DescriptorPool& pool) : pool_(pool) {}
  // nullptr when the pool has no such message.
  const MessagePlan* find(const std::string& fullName);

 private:
  const MessagePlan* build(const google::protobuf::Descriptor* descriptor, std::vector<MessagePlan*>& added);
  size_t countNestedFields(MessagePlan* plan);

  const google::protobuf::DescriptorPool& pool_;
  std::shared_mutex mutex_;
  std::unordered_map<std::string, const MessagePlan*> byName_;
  std::unordered_map<const google::protobuf::Descriptor*, std::unique_ptr<MessagePlan>> plans_;
};

}  // namespace engine::proto
