#include "engine/proto/WireReader.h"

#include <google/protobuf/stubs/common.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace engine::proto {

namespace {

static_assert(std::endian::native == std::endian::little, "fixed-width values are copied as they lie in memory");

// Messages and groups nested deeper than this do not read, as with the library's parser.
constexpr int kMaxDepth = 100;

struct Span {
  const char* begin;
  const char* end;
};

// A varint of at most `kMaxBytes` bytes; bits past the width of `Int` are dropped. Tags take
// five bytes at most, values ten.
template <typename Int, int kMaxBytes>
bool readVarint(const char*& p, const char* end, Int& value) {
  Int result = 0;
  for (int i = 0; i < kMaxBytes && p < end; ++i) {
    const auto byte = static_cast<uint8_t>(*p++);
    if (7 * i < static_cast<int>(8 * sizeof(Int))) result |= static_cast<Int>(byte & 0x7f) << (7 * i);
    if (byte < 0x80) {
      value = result;
      return true;
    }
  }
  return false;
}

bool readTag(const char*& p, const char* end, uint32_t& tag) { return readVarint<uint32_t, 5>(p, end, tag); }
bool readVarint(const char*& p, const char* end, uint64_t& value) { return readVarint<uint64_t, 10>(p, end, value); }

// A length: at most five bytes, below 2 GiB, and within the data.
bool readLength(const char*& p, const char* end, Span& span) {
  uint32_t length = 0;
  for (int i = 0;; ++i) {
    if (p == end) return false;
    const auto byte = static_cast<uint8_t>(*p++);
    if (i == 4 && byte >= 8) return false;
    length |= static_cast<uint32_t>(byte & 0x7f) << (7 * i);
    if (byte < 0x80) break;
  }
  if (length > static_cast<size_t>(end - p)) return false;
  span = {p, p + length};
  p += length;
  return true;
}

template <typename Bits>
bool readFixed(const char*& p, const char* end, Bits& bits) {
  if (static_cast<size_t>(end - p) < sizeof(Bits)) return false;
  std::memcpy(&bits, p, sizeof(Bits));
  p += sizeof(Bits);
  return true;
}

bool skipField(uint32_t tag, const char*& p, const char* end, int depth);

// The body of a group whose start tag was just read, up to its end tag (read too).
bool skipGroup(uint32_t number, const char*& p, const char* end, int depth, Span& body) {
  if (depth > kMaxDepth) return false;
  const char* begin = p;
  while (p < end) {
    const char* at = p;
    uint32_t tag = 0;
    if (!readTag(p, end, tag) || tag == 0) return false;
    if ((tag & 7) == static_cast<uint32_t>(WireType::EndGroup)) {
      if (tag != ((number << 3) | static_cast<uint32_t>(WireType::EndGroup))) return false;
      body = {begin, at};
      return true;
    }
    if (!skipField(tag, p, end, depth)) return false;
  }
  return false;
}

// A field the message does not know, or one with another wire type than its own.
bool skipField(uint32_t tag, const char*& p, const char* end, int depth) {
  const uint32_t number = tag >> 3;
  if (number == 0) return false;
  switch (static_cast<WireType>(tag & 7)) {
    case WireType::Varint: {
      uint64_t ignored = 0;
      return readVarint(p, end, ignored);
    }
    case WireType::Fixed64: {
      uint64_t ignored = 0;
      return readFixed(p, end, ignored);
    }
    case WireType::Fixed32: {
      uint32_t ignored = 0;
      return readFixed(p, end, ignored);
    }
    case WireType::Bytes: {
      Span ignored{};
      return readLength(p, end, ignored);
    }
    case WireType::StartGroup: {
      Span ignored{};
      return skipGroup(number, p, end, depth + 1, ignored);
    }
    case WireType::EndGroup: break;
  }
  return false;
}

int32_t zigZag32(uint32_t n) { return static_cast<int32_t>((n >> 1) ^ (~(n & 1) + 1)); }
int64_t zigZag64(uint64_t n) { return static_cast<int64_t>((n >> 1) ^ (~(n & 1) + 1)); }

// Each of these calls `use` with the value read for a field kind, in the C++ type that the
// table keeps for it.
template <typename Use>
void withVarint(FieldKind kind, uint64_t v, Use&& use) {
  switch (kind) {
    case FieldKind::Int32:
    case FieldKind::Enum: use(static_cast<int32_t>(static_cast<uint32_t>(v))); return;
    case FieldKind::Int64: use(static_cast<int64_t>(v)); return;
    case FieldKind::UInt32: use(static_cast<uint32_t>(v)); return;
    case FieldKind::SInt32: use(zigZag32(static_cast<uint32_t>(v))); return;
    case FieldKind::SInt64: use(zigZag64(v)); return;
    case FieldKind::Bool: use(v != 0); return;
    default: use(v); return;  // UInt64
  }
}

template <typename Use>
void withFixed32(FieldKind kind, uint32_t bits, Use&& use) {
  switch (kind) {
    case FieldKind::SFixed32: use(static_cast<int32_t>(bits)); return;
    case FieldKind::Float: use(floatAsDouble(std::bit_cast<float>(bits))); return;
    default: use(bits); return;  // Fixed32
  }
}

template <typename Use>
void withFixed64(FieldKind kind, uint64_t bits, Use&& use) {
  switch (kind) {
    case FieldKind::SFixed64: use(static_cast<int64_t>(bits)); return;
    case FieldKind::Double: use(std::bit_cast<double>(bits)); return;
    default: use(bits); return;  // Fixed64
  }
}

// Writes a number over a value of the same JSON type in place.
template <typename T>
void overwrite(Value& target, T value) {
  using Stored = std::conditional_t<
      std::is_same_v<T, bool>, Value::boolean_t,
      std::conditional_t<std::is_floating_point_v<T>, Value::number_float_t,
                         std::conditional_t<std::is_signed_v<T>, Value::number_integer_t, Value::number_unsigned_t>>>;
  if (auto* stored = target.get_ptr<Stored*>()) {
    *stored = value;
  } else {
    target = value;
  }
}

// How many fields with this tag follow one another from `p`, for a list to take them at once.
size_t countRun(const char* p, const char* end, uint32_t tag, int depth) {
  size_t count = 0;
  while (p < end) {
    uint32_t next = 0;
    if (!readTag(p, end, next) || next != tag || !skipField(tag, p, end, depth)) break;
    ++count;
  }
  return count;
}

class Decoder {
 public:
  explicit Decoder(const MessagePlan& root) : chain_{&root}, slots_(root.nestedFields) {}

  // A present message before its fields are read.
  Value start(const MessagePlan& type) { return defaultsOf(type, chain_); }

  // Reads the fields of `spans` (the occurrences of one message, merged) into `table`, which
  // holds every field of the plan.
  bool message(const MessagePlan& plan, const Span* spans, size_t count, Value& table, int depth) {
    if (depth > kMaxDepth) return false;
    const size_t slotBase = slotsUsed_;
    const size_t pendingBase = pending_.size();
    slotsUsed_ += plan.fields.size();
    if (slots_.size() < slotsUsed_) slots_.resize(std::max(2 * slots_.size(), slotsUsed_));
    size_t k = 0;
    for (auto& entry : table.get_ref<Value::object_t&>()) slots_[slotBase + plan.byName[k++]] = {&entry.second, 0, false};
    Frame frame{plan, slotBase, pendingBase, depth};
    bool ok = true;
    for (size_t i = 0; ok && i < count; ++i) ok = fields(frame, spans[i].begin, spans[i].end);
    if (ok) ok = readPending(frame);
    slotsUsed_ = slotBase;
    pending_.resize(pendingBase);
    return ok;
  }

 private:
  struct Slot {
    Value* value;
    uint32_t pendingFrom;  // its occurrences pending below this index were cleared with its oneof
    bool set;              // a oneof member that holds a value
  };
  // A singular message field's occurrence, read once all of them are known.
  struct Pending {
    uint32_t field;
    Span span;
  };
  struct Frame {
    const MessagePlan& plan;
    size_t slotBase;
    size_t pendingBase;
    int depth;
  };
  static constexpr uint32_t kDropped = static_cast<uint32_t>(-1);
  static constexpr uint32_t kNone = static_cast<uint32_t>(-1);

  Chain chain_;  // the root type: a type contained in itself stops there
  std::vector<Slot> slots_;  // of the messages being read, innermost last
  size_t slotsUsed_ = 0;
  std::vector<Pending> pending_;

  Value& slot(const Frame& frame, size_t field) { return *slots_[frame.slotBase + field].value; }

  bool fields(const Frame& frame, const char* p, const char* end) {
    while (p < end) {
      const char* at = p;
      uint32_t tag = 0;
      if (!readTag(p, end, tag)) return false;
      const uint32_t wire = tag & 7;
      if (tag == 0 || wire == static_cast<uint32_t>(WireType::EndGroup)) return false;
      const int index = frame.plan.find(tag >> 3);
      if (index >= 0) {
        const FieldPlan& f = frame.plan.fields[static_cast<size_t>(index)];
        if (wire == static_cast<uint32_t>(f.wireType)) {
          // A list of messages or texts takes each item it reads: room for the run at once.
          if (f.repeated && f.wireType == WireType::Bytes) {
            auto& list = slot(frame, static_cast<size_t>(index)).get_ref<Value::array_t&>();
            if (list.empty()) list.reserve(countRun(at, end, tag, frame.depth));
          }
          if (!value(frame, static_cast<size_t>(index), p, end)) return false;
          continue;
        }
        if (f.packable && wire == static_cast<uint32_t>(WireType::Bytes)) {
          if (!packed(f, slot(frame, static_cast<size_t>(index)), p, end)) return false;
          continue;
        }
      }
      if (!skipField(tag, p, end, frame.depth)) return false;
    }
    return true;
  }

  template <typename T>
  void store(const Frame& frame, size_t index, T value) {
    const FieldPlan& f = frame.plan.fields[index];
    Value& target = slot(frame, index);
    if (f.repeated) {
      target.get_ref<Value::array_t&>().emplace_back(value);
      return;
    }
    if (f.oneof >= 0) setOneof(frame, index);
    overwrite(target, value);
  }

  // Setting a member of a oneof clears the others.
  void setOneof(const Frame& frame, size_t index) {
    const FieldPlan& f = frame.plan.fields[index];
    for (uint32_t other : frame.plan.oneofs[static_cast<size_t>(f.oneof)]) {
      Slot& s = slots_[frame.slotBase + other];
      if (other == index || !s.set) continue;
      const FieldPlan& o = frame.plan.fields[other];
      *s.value = o.message ? absentMessage(*o.message, chain_) : o.defaultValue;
      s.set = false;
      s.pendingFrom = kNone;
    }
    Slot& own = slots_[frame.slotBase + index];
    if (!own.set) {
      own.set = true;
      own.pendingFrom = static_cast<uint32_t>(pending_.size());
    }
  }

  bool value(const Frame& frame, size_t index, const char*& p, const char* end) {
    const FieldPlan& f = frame.plan.fields[index];
    switch (f.wireType) {
      case WireType::Varint: {
        uint64_t v = 0;
        if (!readVarint(p, end, v)) return false;
        if (f.closedEnum && !f.knowsEnumValue(static_cast<int32_t>(static_cast<uint32_t>(v)))) return true;
        withVarint(f.kind, v, [&](auto x) { store(frame, index, x); });
        return true;
      }
      case WireType::Fixed32: {
        uint32_t bits = 0;
        if (!readFixed(p, end, bits)) return false;
        withFixed32(f.kind, bits, [&](auto x) { store(frame, index, x); });
        return true;
      }
      case WireType::Fixed64: {
        uint64_t bits = 0;
        if (!readFixed(p, end, bits)) return false;
        withFixed64(f.kind, bits, [&](auto x) { store(frame, index, x); });
        return true;
      }
      case WireType::Bytes: {
        Span span{};
        if (!readLength(p, end, span)) return false;
        if (f.kind == FieldKind::Message) return nested(frame, index, span);
        const auto size = static_cast<size_t>(span.end - span.begin);
        if (f.checkUtf8 && !google::protobuf::internal::IsStructurallyValidUTF8(span.begin, static_cast<int>(size))) {
          return false;
        }
        Value& target = slot(frame, index);
        if (f.repeated) {
          target.get_ref<Value::array_t&>().emplace_back(std::string(span.begin, size));
        } else {
          if (f.oneof >= 0) setOneof(frame, index);
          target.get_ref<std::string&>().assign(span.begin, size);
        }
        return true;
      }
      case WireType::StartGroup: {
        Span body{};
        if (!skipGroup(f.number, p, end, frame.depth + 1, body)) return false;
        return nested(frame, index, body);
      }
      case WireType::EndGroup: break;
    }
    return false;
  }

  bool nested(const Frame& frame, size_t index, const Span& span) {
    const FieldPlan& f = frame.plan.fields[index];
    if (f.repeated) {
      auto& list = slot(frame, index).get_ref<Value::array_t&>();
      if (f.message->containsItself) {
        list.emplace_back(start(*f.message));
      } else {
        list.emplace_back(f.message->defaults);
      }
      return message(*f.message, &span, 1, list.back(), frame.depth + 1);
    }
    if (f.oneof >= 0) setOneof(frame, index);
    pending_.push_back({static_cast<uint32_t>(index), span});
    return true;
  }

  // Each singular message field, read from all its occurrences at once: later ones merge
  // into the earlier ones.
  bool readPending(const Frame& frame) {
    std::vector<Span> spans;
    for (size_t i = frame.pendingBase; i < pending_.size(); ++i) {
      const uint32_t field = pending_[i].field;
      if (field == kDropped) continue;
      if (i < slots_[frame.slotBase + field].pendingFrom) {
        // Cleared by another member of its oneof: it must read all the same.
        const Span span = pending_[i].span;
        const MessagePlan& type = *frame.plan.fields[field].message;
        Value ignored = start(type);
        if (!message(type, &span, 1, ignored, frame.depth + 1)) return false;
        continue;
      }
      spans.clear();
      for (size_t j = i; j < pending_.size(); ++j) {
        if (pending_[j].field != field) continue;
        spans.push_back(pending_[j].span);
        pending_[j].field = kDropped;
      }
      const MessagePlan& type = *frame.plan.fields[field].message;
      Value& target = slot(frame, field);
      // An absent message of a type that does not contain itself already is its own start.
      if (type.containsItself) target = start(type);
      if (!message(type, spans.data(), spans.size(), target, frame.depth + 1)) return false;
    }
    return true;
  }

  bool packed(const FieldPlan& f, Value& target, const char*& p, const char* end) {
    Span span{};
    if (!readLength(p, end, span)) return false;
    auto& list = target.get_ref<Value::array_t&>();
    auto add = [&list](auto x) { list.emplace_back(x); };
    const auto size = static_cast<size_t>(span.end - span.begin);
    const char* q = span.begin;
    switch (f.wireType) {
      case WireType::Varint:
        while (q < span.end) {
          uint64_t v = 0;
          if (!readVarint(q, span.end, v)) return false;
          if (!f.closedEnum || f.knowsEnumValue(static_cast<int32_t>(v))) withVarint(f.kind, v, add);
        }
        return true;
      case WireType::Fixed32:
        if (size % 4 != 0) return false;
        for (uint32_t bits = 0; readFixed(q, span.end, bits);) withFixed32(f.kind, bits, add);
        return true;
      case WireType::Fixed64:
        if (size % 8 != 0) return false;
        for (uint64_t bits = 0; readFixed(q, span.end, bits);) withFixed64(f.kind, bits, add);
        return true;
      default: break;
    }
    return false;
  }
};

}  // namespace

std::optional<Value> readMessage(const MessagePlan& plan, std::string_view bytes) {
  Decoder decoder(plan);
  Value table = decoder.start(plan);
  const Span whole{bytes.data(), bytes.data() + bytes.size()};
  if (!decoder.message(plan, &whole, 1, table, 0)) return std::nullopt;
  return table;
}

}  // namespace engine::proto
