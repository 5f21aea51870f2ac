#include "engine/proto/WireWriter.h"

#include <google/protobuf/stubs/common.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/io/Log.h"

namespace engine::proto {

namespace {

static_assert(std::endian::native == std::endian::little, "fixed-width values are copied as they lie in memory");

using Type = Value::value_t;

// A whole number from a JSON number or bool: fractions are truncated toward zero and
// values beyond the target range are clamped.
template <typename Int>
bool wholeNumber(const Value& value, Int& out) {
  using Limits = std::numeric_limits<Int>;
  switch (value.type()) {
    case Type::boolean: out = *value.get_ptr<const Value::boolean_t*>() ? 1 : 0; return true;
    case Type::number_unsigned: {
      const uint64_t v = *value.get_ptr<const Value::number_unsigned_t*>();
      out = v > static_cast<uint64_t>(Limits::max()) ? Limits::max() : static_cast<Int>(v);
      return true;
    }
    case Type::number_integer: {
      const int64_t v = *value.get_ptr<const Value::number_integer_t*>();
      if constexpr (!Limits::is_signed) {
        if (v < 0) {
          out = static_cast<Int>(v);  // two's complement, as the wire keeps it
        } else {
          out = static_cast<uint64_t>(v) > static_cast<uint64_t>(Limits::max()) ? Limits::max() : static_cast<Int>(v);
        }
      } else {
        out = v > static_cast<int64_t>(Limits::max())   ? Limits::max()
              : v < static_cast<int64_t>(Limits::min()) ? Limits::min()
                                                        : static_cast<Int>(v);
      }
      return true;
    }
    case Type::number_float: {
      const double d = std::trunc(*value.get_ptr<const Value::number_float_t*>());
      if (std::isnan(d)) {
        out = 0;
      } else if (d >= static_cast<double>(Limits::max())) {
        out = Limits::max();
      } else if (d <= static_cast<double>(Limits::min())) {
        out = Limits::min();
      } else {
        out = static_cast<Int>(d);
      }
      return true;
    }
    default: return false;
  }
}

bool realNumber(const Value& value, double& out) {
  switch (value.type()) {
    case Type::boolean: out = *value.get_ptr<const Value::boolean_t*>() ? 1.0 : 0.0; return true;
    case Type::number_unsigned: out = static_cast<double>(*value.get_ptr<const Value::number_unsigned_t*>()); return true;
    case Type::number_integer: out = static_cast<double>(*value.get_ptr<const Value::number_integer_t*>()); return true;
    case Type::number_float: out = *value.get_ptr<const Value::number_float_t*>(); return true;
    default: return false;
  }
}

uint64_t zigZag32(int32_t n) { return (static_cast<uint32_t>(n) << 1) ^ static_cast<uint32_t>(n >> 31); }
uint64_t zigZag64(int64_t n) { return (static_cast<uint64_t>(n) << 1) ^ static_cast<uint64_t>(n >> 63); }

// A scalar as it goes on the wire: the varint, or the bits of a fixed-width value. False
// when the field cannot take the value.
bool scalarBits(FieldKind kind, const Value& value, uint64_t& bits) {
  switch (kind) {
    case FieldKind::Int32:
    case FieldKind::Enum:
    case FieldKind::SFixed32:
    case FieldKind::SInt32: {
      int32_t v = 0;
      if (!wholeNumber(value, v)) return false;
      bits = kind == FieldKind::SInt32     ? zigZag32(v)
             : kind == FieldKind::SFixed32 ? static_cast<uint32_t>(v)
                                           : static_cast<uint64_t>(static_cast<int64_t>(v));
      return true;
    }
    case FieldKind::Int64:
    case FieldKind::SFixed64:
    case FieldKind::SInt64: {
      int64_t v = 0;
      if (!wholeNumber(value, v)) return false;
      bits = kind == FieldKind::SInt64 ? zigZag64(v) : static_cast<uint64_t>(v);
      return true;
    }
    case FieldKind::UInt32:
    case FieldKind::Fixed32: {
      uint32_t v = 0;
      if (!wholeNumber(value, v)) return false;
      bits = v;
      return true;
    }
    case FieldKind::UInt64:
    case FieldKind::Fixed64: return wholeNumber(value, bits);
    case FieldKind::Float:
    case FieldKind::Double: {
      double d = 0;
      if (!realNumber(value, d)) return false;
      bits = kind == FieldKind::Float ? std::bit_cast<uint32_t>(static_cast<float>(d)) : std::bit_cast<uint64_t>(d);
      return true;
    }
    case FieldKind::Bool: {
      double d = 0;
      if (!realNumber(value, d)) return false;
      bits = d != 0 ? 1 : 0;
      return true;
    }
    case FieldKind::String:
    case FieldKind::Bytes:
    case FieldKind::Message:
    case FieldKind::Group: break;
  }
  return false;
}

// The text of a string field: a JSON string, or a whole number written out.
bool textOf(const Value& value, std::string& storage, std::string_view& text) {
  if (value.is_string()) {
    text = *value.get_ptr<const Value::string_t*>();
    return true;
  }
  if (value.is_number_unsigned()) {
    storage = std::to_string(*value.get_ptr<const Value::number_unsigned_t*>());
  } else if (value.is_number_integer()) {
    storage = std::to_string(*value.get_ptr<const Value::number_integer_t*>());
  } else {
    return false;
  }
  text = storage;
  return true;
}

size_t putVarint(uint64_t v, char* bytes) {
  size_t n = 0;
  while (v >= 0x80) {
    bytes[n++] = static_cast<char>(v | 0x80);
    v >>= 7;
  }
  bytes[n++] = static_cast<char>(v);
  return n;
}

// Equal texts, compared inline in words that may overlap: names are short.
bool sameText(std::string_view a, std::string_view b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  const char* x = a.data();
  const char* y = b.data();
  auto sameAt = [x, y]<typename Word>(Word, size_t at) {
    Word u, v;
    std::memcpy(&u, x + at, sizeof u);
    std::memcpy(&v, y + at, sizeof v);
    return u == v;
  };
  if (n >= 8) {
    for (size_t at = 0; at + 8 < n; at += 8) {
      if (!sameAt(uint64_t{}, at)) return false;
    }
    return sameAt(uint64_t{}, n - 8);
  }
  if (n >= 4) return sameAt(uint32_t{}, 0) && sameAt(uint32_t{}, n - 4);
  for (size_t at = 0; at < n; ++at) {
    if (x[at] != y[at]) return false;
  }
  return true;
}

// Bytes written at the end, with room made ahead.
class Buffer {
 public:
  explicit Buffer(std::string storage) : bytes_(std::move(storage)) {
    if (bytes_.size() < 256) bytes_.resize(256);
  }

  size_t size() const { return size_; }

  void tag(const Tag& t) {
    char* p = room(sizeof t.bytes);
    std::memcpy(p, t.bytes, sizeof t.bytes);
    size_ += t.size;
  }

  void varint(uint64_t v) {
    char* p = room(10);
    size_ += putVarint(v, p);
  }

  template <typename Bits>
  void fixed(Bits bits) {
    std::memcpy(room(sizeof bits), &bits, sizeof bits);
    size_ += sizeof bits;
  }

  void append(std::string_view text) {
    std::memcpy(room(text.size()), text.data(), text.size());
    size_ += text.size();
  }

  // A length goes before its bytes: one byte is kept for it, and widened once it is known.
  size_t openLength() {
    room(1);
    return size_++;
  }

  void closeLength(size_t at) {
    const size_t length = size_ - at - 1;
    if (length < 0x80) {
      bytes_[at] = static_cast<char>(length);
      return;
    }
    char prefix[10];
    const size_t n = putVarint(length, prefix);
    room(n - 1);
    std::memmove(&bytes_[at + n], &bytes_[at + 1], length);
    std::memcpy(&bytes_[at], prefix, n);
    size_ += n - 1;
  }

  void truncate(size_t size) { size_ = size; }

  std::string copy() const { return bytes_.substr(0, size_); }
  std::string release() && { return std::move(bytes_); }

 private:
  std::string bytes_;
  size_t size_ = 0;

  char* room(size_t n) {
    if (size_ + n > bytes_.size()) bytes_.resize(std::max(2 * bytes_.size(), size_ + n));
    return &bytes_[size_];
  }
};

const Value kEmptyTable = Value::object();

class Encoder {
 public:
  Encoder(std::string storage, size_t slots) : out(std::move(storage)) { slots_.reserve(slots); }

  Buffer out;

  void message(const MessagePlan& plan, const Value& table) {
    const size_t base = slots_.size();
    slots_.resize(base + plan.fields.size(), nullptr);
    // Keys and names are both in order: one walk matches them.
    size_t next = 0;
    const size_t count = plan.names.size();
    for (const auto& [key, value] : table.get_ref<const Value::object_t&>()) {
      while (next < count && !sameText(plan.names[next], key) && plan.names[next] < key) ++next;
      if (next == count || !sameText(plan.names[next], key)) {
        Log::info("ProtoCodec: " + plan.descriptor->full_name() + " has no field \"" + key + "\", skipped");
        continue;
      }
      const uint32_t index = plan.byName[next++];
      if (value.is_null()) continue;
      slots_[base + index] = &value;
      const FieldPlan& f = plan.fields[index];
      // A member set clears the one set before it; one that took no value stays, to be logged
      // (or kept aside, for an unknown enum number).
      if (f.oneof >= 0 && holds(f, value)) {
        for (uint32_t other : plan.oneofs[static_cast<size_t>(f.oneof)]) {
          const Value*& set = slots_[base + other];
          if (other != index && set && holds(plan.fields[other], *set)) set = nullptr;
        }
      }
    }

    // Fields go out in the order of their numbers, as the library writes them.
    for (size_t i = 0; i < plan.fields.size(); ++i) {
      const Value* value = slots_[base + i];
      const FieldPlan& f = plan.fields[i];
      const size_t before = out.size();
      if (value && !(f.repeated ? repeated(f, *value) : one(f, *value, f.explicitPresence))) {
        Log::error("ProtoCodec: " + f.descriptor->full_name() + " cannot take the value " +
                   value->dump(-1, ' ', false, Value::error_handler_t::replace));
      }
      // The library writes the key and value of a map entry whether set or not.
      if (plan.mapEntry && out.size() == before) one(f, f.isMessage() ? kEmptyTable : f.defaultValue, true);
    }
    // Numbers that a closed enum does not know were kept by the library as unknown fields,
    // in the order they were set and written after the known fields.
    if (plan.hasClosedEnum) {
      for (uint32_t index : plan.byName) {
        const Value* value = slots_[base + index];
        if (value && plan.fields[index].closedEnum) unknownEnumValues(plan.fields[index], *value);
      }
    }
    slots_.resize(base);
  }

 private:
  std::vector<const Value*> slots_;  // per field of the messages being written, by number

  // Whether setting the field to the value leaves the field set.
  static bool holds(const FieldPlan& f, const Value& value) {
    if (f.isMessage()) return value.is_object();
    if (f.kind == FieldKind::String || f.kind == FieldKind::Bytes) {
      return value.is_string() || value.is_number_integer();
    }
    uint64_t bits = 0;
    if (!scalarBits(f.kind, value, bits)) return false;
    return !f.closedEnum || f.knowsEnumValue(static_cast<int32_t>(bits));
  }

  void unknownEnumValues(const FieldPlan& f, const Value& value) {
    auto each = [&](const Value& item) {
      uint64_t bits = 0;
      if (scalarBits(f.kind, item, bits) && !f.knowsEnumValue(static_cast<int32_t>(bits))) {
        out.varint(f.number << 3);
        out.varint(bits);
      }
    };
    if (!f.repeated) {
      each(value);
    } else if (value.is_array()) {
      for (const Value& item : value.get_ref<const Value::array_t&>()) each(item);
    }
  }

  void payload(WireType wire, uint64_t bits) {
    if (wire == WireType::Varint) {
      out.varint(bits);
    } else if (wire == WireType::Fixed32) {
      out.fixed(static_cast<uint32_t>(bits));
    } else {
      out.fixed(bits);
    }
  }

  void text(const FieldPlan& f, std::string_view text) {
    out.tag(f.tag);
    out.varint(text.size());
    out.append(text);
    if (f.checkUtf8 && !google::protobuf::internal::IsStructurallyValidUTF8(text.data(), static_cast<int>(text.size()))) {
      Log::error("ProtoCodec: " + f.descriptor->full_name() + " holds bytes that are not UTF-8; a reader will refuse them");
    }
  }

  void nested(const FieldPlan& f, const Value& table) {
    out.tag(f.tag);
    if (f.kind == FieldKind::Group) {
      message(*f.message, table);
      out.tag(f.endTag);
      return;
    }
    const size_t at = out.openLength();
    message(*f.message, table);
    out.closeLength(at);
  }

  // One value with its tag: a singular field's, or an item of a list written one by one.
  // Without `always`, a zero or an empty text stays out (implicit presence).
  bool one(const FieldPlan& f, const Value& value, bool always) {
    if (f.isMessage()) {
      if (!value.is_object()) return false;
      nested(f, value);
      return true;
    }
    if (f.kind == FieldKind::String || f.kind == FieldKind::Bytes) {
      std::string storage;
      std::string_view t;
      if (!textOf(value, storage, t)) return false;
      if (always || !t.empty()) text(f, t);
      return true;
    }
    uint64_t bits = 0;
    if (!scalarBits(f.kind, value, bits)) return false;
    if (f.closedEnum && !f.knowsEnumValue(static_cast<int32_t>(bits))) return true;
    if (always || bits != 0) {
      out.tag(f.tag);
      payload(f.wireType, bits);
    }
    return true;
  }

  bool repeated(const FieldPlan& f, const Value& list) {
    if (!list.is_array()) return false;
    bool ok = true;
    const auto& items = list.get_ref<const Value::array_t&>();
    if (f.packed) {
      const size_t start = out.size();
      out.tag(f.packedTag);
      const size_t at = out.openLength();
      for (const Value& item : items) {
        uint64_t bits = 0;
        if (!scalarBits(f.kind, item, bits)) {
          ok = false;
        } else if (!f.closedEnum || f.knowsEnumValue(static_cast<int32_t>(bits))) {
          payload(f.wireType, bits);
        }
      }
      if (out.size() == at + 1) {
        out.truncate(start);
      } else {
        out.closeLength(at);
      }
      return ok;
    }
    for (const Value& item : items) {
      if (!one(f, item, true)) ok = false;
    }
    return ok;
  }
};

}  // namespace

std::string writeMessage(const MessagePlan& plan, const Value& table) {
  // Each thread keeps its buffer between bodies, so that writing one makes no room, and the body
  // is copied out at its size. The buffer is taken while in use: a body written meanwhile on the
  // same thread (by a log sink) makes its own.
  thread_local std::string kept;
  Encoder encoder(std::move(kept), plan.nestedFields);
  if (table.is_object()) encoder.message(plan, table);
  std::string body = encoder.out.copy();
  kept = std::move(encoder.out).release();
  return body;
}

}  // namespace engine::proto
