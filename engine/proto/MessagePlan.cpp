/*
 * Turns protobuf descriptors into plans that the codec can follow without asking the descriptors
 * for each field's layout. PlanCache::find() looks a plan up by name or builds it with the plans
 * of all types it refers to, then runs three passes over the new ones: which types contain
 * themselves, how many fields nest, and what the defaults are. Each pass relies on the ones before
 * it. Types that contain themselves keep no stored defaults; theirs are expanded on request, with
 * a Chain stopping the recursion.
 */
#include "engine/proto/MessagePlan.h"

#include <google/protobuf/descriptor.pb.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <mutex>
#include <unordered_set>

namespace engine::proto {

namespace pb = google::protobuf;
using FD = pb::FieldDescriptor;

// A plain cast of 0.1f would give 0.10000000149011612. Printing the shortest text, "0.1", and
// parsing it as a double gives 0.1. Infinities and NaN skip the text step.
double floatAsDouble(float f) {
  if (!std::isfinite(f)) return static_cast<double>(f);
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, f);
  double d = 0;
  std::from_chars(text, result.ptr, d);
  return d;
}

bool FieldPlan::knowsEnumValue(int32_t value) const {
  return descriptor->enum_type()->FindValueByNumber(value) != nullptr;
}

// Binary search, which relies on build() sorting the fields by number. It serves plans without a
// dense table, and numbers past the end of one.
int MessagePlan::findSparse(uint32_t number) const {
  auto it = std::lower_bound(fields.begin(), fields.end(), number,
                             [](const FieldPlan& f, uint32_t n) { return f.number < n; });
  return it != fields.end() && it->number == number ? static_cast<int>(it - fields.begin()) : -1;
}

namespace {

// Seven bits go out per byte, lowest first, with the high bit set while more follow. Field 16 as a
// varint is 16 << 3 = 128, written as 0x80 0x01. Field numbers have at most 29 bits, so five bytes
// are enough.
Tag makeTag(uint32_t number, WireType wire) {
  Tag tag;
  uint32_t v = (number << 3) | static_cast<uint32_t>(wire);
  while (v >= 0x80) {
    tag.bytes[tag.size++] = static_cast<char>(v | 0x80);
    v >>= 7;
  }
  tag.bytes[tag.size++] = static_cast<char>(v);
  return tag;
}

struct KindOfType {
  FieldKind kind;
  WireType wire;
};

// Several kinds share a wire type: Int32 and SInt32 are both varints, and only the kind tells the
// reader to undo the zigzag form.
KindOfType kindOf(FD::Type type) {
  switch (type) {
    case FD::TYPE_DOUBLE: return {FieldKind::Double, WireType::Fixed64};
    case FD::TYPE_FLOAT: return {FieldKind::Float, WireType::Fixed32};
    case FD::TYPE_INT64: return {FieldKind::Int64, WireType::Varint};
    case FD::TYPE_UINT64: return {FieldKind::UInt64, WireType::Varint};
    case FD::TYPE_INT32: return {FieldKind::Int32, WireType::Varint};
    case FD::TYPE_FIXED64: return {FieldKind::Fixed64, WireType::Fixed64};
    case FD::TYPE_FIXED32: return {FieldKind::Fixed32, WireType::Fixed32};
    case FD::TYPE_BOOL: return {FieldKind::Bool, WireType::Varint};
    case FD::TYPE_STRING: return {FieldKind::String, WireType::Bytes};
    case FD::TYPE_GROUP: return {FieldKind::Group, WireType::StartGroup};
    case FD::TYPE_MESSAGE: return {FieldKind::Message, WireType::Bytes};
    case FD::TYPE_BYTES: return {FieldKind::Bytes, WireType::Bytes};
    case FD::TYPE_UINT32: return {FieldKind::UInt32, WireType::Varint};
    case FD::TYPE_ENUM: return {FieldKind::Enum, WireType::Varint};
    case FD::TYPE_SFIXED32: return {FieldKind::SFixed32, WireType::Fixed32};
    case FD::TYPE_SFIXED64: return {FieldKind::SFixed64, WireType::Fixed64};
    case FD::TYPE_SINT32: return {FieldKind::SInt32, WireType::Varint};
    case FD::TYPE_SINT64: return {FieldKind::SInt64, WireType::Varint};
  }
  return {FieldKind::Int32, WireType::Varint};
}

// Enums default to their number, and floats go through floatAsDouble() so that a default equals
// the same value read from the wire. Message fields get null here, as defaultsOf() fills them
// through absentMessage().
Value defaultOf(const FD* fd) {
  switch (fd->cpp_type()) {
    case FD::CPPTYPE_INT32: return fd->default_value_int32();
    case FD::CPPTYPE_INT64: return fd->default_value_int64();
    case FD::CPPTYPE_UINT32: return fd->default_value_uint32();
    case FD::CPPTYPE_UINT64: return fd->default_value_uint64();
    case FD::CPPTYPE_DOUBLE: return fd->default_value_double();
    case FD::CPPTYPE_FLOAT: return floatAsDouble(fd->default_value_float());
    case FD::CPPTYPE_BOOL: return fd->default_value_bool();
    case FD::CPPTYPE_ENUM: return fd->default_value_enum()->number();
    case FD::CPPTYPE_STRING: return fd->default_value_string();
    case FD::CPPTYPE_MESSAGE: return nullptr;
  }
  return nullptr;
}

// Depth-first search through message fields. `seen` must start empty for each target; it ends the
// walk when other types on the way form a cycle.
bool reaches(const MessagePlan* from, const MessagePlan* target, std::unordered_set<const MessagePlan*>& seen) {
  for (const FieldPlan& f : from->fields) {
    if (!f.message) continue;
    if (f.message == target) return true;
    if (seen.insert(f.message).second && reaches(f.message, target, seen)) return true;
  }
  return false;
}

}  // namespace

// The caller must already have put `plan` itself on the chain, or a type containing itself would
// be expanded one level too deep.
Value defaultsOf(const MessagePlan& plan, Chain& chain) {
  if (!plan.containsItself && !plan.defaults.is_null()) return plan.defaults;
  Value out = Value::object();
  auto& table = out.get_ref<Value::object_t&>();
  // byName follows the key order of the table, so each entry belongs at the end and the hint
  // spares a search.
  for (uint32_t index : plan.byName) {
    const FieldPlan& f = plan.fields[index];
    if (f.repeated) {
      table.emplace_hint(table.end(), f.name, Value::array());
    } else if (f.message) {
      table.emplace_hint(table.end(), f.name, absentMessage(*f.message, chain));
    } else {
      table.emplace_hint(table.end(), f.name, f.defaultValue);
    }
  }
  return out;
}

Value absentMessage(const MessagePlan& type, Chain& chain) {
  if (std::find(chain.begin(), chain.end(), &type) != chain.end()) return Value::object();
  // Stored defaults fit under any chain: a type that does not contain itself cannot lead back to
  // one of the types that enclose it.
  if (!type.containsItself && !type.defaults.is_null()) return type.defaults;
  chain.push_back(&type);
  Value out = defaultsOf(type, chain);
  chain.pop_back();
  return out;
}

const MessagePlan* PlanCache::find(const std::string& fullName) {
  {
    std::shared_lock lock(mutex_);
    auto it = byName_.find(fullName);
    if (it != byName_.end()) return it->second;
  }
  const pb::Descriptor* descriptor = pool_.FindMessageTypeByName(fullName);
  if (!descriptor) return nullptr;
  // Another thread may have built the plan between the two locks. build() then returns the
  // existing one, `added` stays empty and the passes below do nothing.
  std::unique_lock lock(mutex_);
  std::vector<MessagePlan*> added;
  const MessagePlan* plan = build(descriptor, added);
  // This needs the fields of all new plans, so it waits until build() has finished the whole
  // group.
  for (MessagePlan* p : added) {
    std::unordered_set<const MessagePlan*> seen;
    p->containsItself = reaches(p, p, seen);
  }
  for (MessagePlan* p : added) countNestedFields(p);
  // The order within this loop does not matter: a nested type whose defaults are still null is
  // expanded on the spot.
  for (MessagePlan* p : added) {
    if (p->containsItself) continue;
    Chain chain{p};
    p->defaults = defaultsOf(*p, chain);
  }
  byName_.emplace(fullName, plan);
  return plan;
}

// Zero means not counted yet. A type with 5 fields whose nested types count 3 and 7 gets 5 + 7 =
// 12, since only one nested body is open at a time. A type containing itself counts just its own
// fields, which also ends the recursion.
size_t PlanCache::countNestedFields(MessagePlan* plan) {
  if (plan->nestedFields == 0) {
    size_t deepest = 0;
    if (!plan->containsItself) {
      for (const FieldPlan& f : plan->fields) {
        if (f.message) deepest = std::max(deepest, countNestedFields(plans_.at(f.message->descriptor).get()));
      }
    }
    plan->nestedFields = plan->fields.size() + deepest;
  }
  return plan->nestedFields;
}

const MessagePlan* PlanCache::build(const pb::Descriptor* descriptor, std::vector<MessagePlan*>& added) {
  if (auto it = plans_.find(descriptor); it != plans_.end()) return it->second.get();
  // The plan is registered before its fields are built, so a type that refers back to it finds
  // this entry instead of recursing forever. The pointer stays good while plans_ grows, because
  // the map holds the plan through a unique_ptr.
  MessagePlan* plan = plans_.emplace(descriptor, std::make_unique<MessagePlan>()).first->second.get();
  added.push_back(plan);
  plan->descriptor = descriptor;
  plan->mapEntry = descriptor->options().map_entry();
  plan->oneofs.resize(descriptor->oneof_decl_count());

  std::vector<const FD*> byNumber;
  for (int i = 0; i < descriptor->field_count(); ++i) byNumber.push_back(descriptor->field(i));
  std::sort(byNumber.begin(), byNumber.end(), [](const FD* a, const FD* b) { return a->number() < b->number(); });
  for (const FD* fd : byNumber) {
    FieldPlan f;
    f.descriptor = fd;
    f.name = fd->name();
    f.number = static_cast<uint32_t>(fd->number());
    const KindOfType kind = kindOf(fd->type());
    f.kind = kind.kind;
    f.wireType = kind.wire;
    f.repeated = fd->is_repeated();
    f.packable = fd->is_packable();
    f.packed = fd->is_packed();
    f.explicitPresence = !f.repeated && fd->has_presence();
    const bool proto3 = fd->file()->syntax() == pb::FileDescriptor::SYNTAX_PROTO3;
    f.closedEnum = f.kind == FieldKind::Enum && !proto3;
    f.checkUtf8 = f.kind == FieldKind::String && proto3;
    if (f.closedEnum) plan->hasClosedEnum = true;
    if (const pb::OneofDescriptor* oneof = fd->real_containing_oneof()) {
      f.oneof = oneof->index();
      // The size before the push below is the index this field will have.
      plan->oneofs[f.oneof].push_back(static_cast<uint32_t>(plan->fields.size()));
    }
    if (!f.repeated) f.defaultValue = defaultOf(fd);
    f.tag = makeTag(f.number, f.wireType);
    f.packedTag = makeTag(f.number, WireType::Bytes);
    f.endTag = makeTag(f.number, WireType::EndGroup);
    if (fd->message_type()) f.message = build(fd->message_type(), added);
    plan->fields.push_back(std::move(f));
  }

  for (uint32_t i = 0; i < plan->fields.size(); ++i) plan->byName.push_back(i);
  std::sort(plan->byName.begin(), plan->byName.end(),
            [plan](uint32_t a, uint32_t b) { return plan->fields[a].name < plan->fields[b].name; });
  // These views point into the names held by `fields`, so they are taken once that vector is
  // complete, and it must not change afterwards.
  for (uint32_t index : plan->byName) plan->names.emplace_back(plan->fields[index].name);

  const uint32_t highest = plan->fields.empty() ? 0 : plan->fields.back().number;
  // A direct table is kept only while it stays small for the number of fields. With 10 fields the
  // limit is 104: a highest number of 90 gets a table, 1000 leaves it empty and find() searches
  // instead.
  if (highest <= 4 * plan->fields.size() + 64) {
    plan->denseNumbers.assign(highest + 1, -1);
    for (size_t i = 0; i < plan->fields.size(); ++i) plan->denseNumbers[plan->fields[i].number] = static_cast<int32_t>(i);
  }
  return plan;
}

}  // namespace engine::proto
