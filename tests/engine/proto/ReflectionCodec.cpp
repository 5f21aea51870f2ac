/*
 * Converts JSON tables to protobuf wire bytes and back through dynamic messages whose types come
 * from the descriptor set given at construction. Encoding follows the keys of the table: fill
 * passes each value to setScalar, which calls fill again for a nested object. Decoding follows the
 * fields of the type instead: toJson asks scalar for each one, and scalar returns to toJson for
 * messages, so fields missing from the bytes still show up with their defaults. The chain vector
 * handed along on that side ends the recursion for types that contain themselves.
 */
#include "engine/proto/ReflectionCodec.h"

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/message.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/io/Log.h"
#include "engine/proto/MessagePlan.h"

namespace codec_test {

namespace pb = google::protobuf;
using engine::Log;
using engine::Value;
using FD = pb::FieldDescriptor;
using engine::proto::floatAsDouble;

namespace {

// A whole number from a JSON number or bool: fractions are truncated toward zero and
// values beyond the target range are clamped.
template <typename Int>
std::optional<Int> wholeNumber(const Value& value) {
  if (value.is_boolean()) return static_cast<Int>(value.get<bool>() ? 1 : 0);
  // Unsigned values are tested first because is_number_integer holds for them too, and reading one
  // above the int64_t maximum as int64_t would make it negative.
  if (value.is_number_unsigned()) {
    const uint64_t v = value.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    return static_cast<Int>(v);
  }
  if (value.is_number_integer()) {
    const int64_t v = value.get<int64_t>();
    // For an unsigned target a negative integer wraps, so -1 becomes 4294967295 as uint32_t, while
    // the float -1.0 takes the branch further down and is clamped to 0.
    if constexpr (!std::numeric_limits<Int>::is_signed) {
      if (v < 0) return static_cast<Int>(v);  // two's complement, as the wire keeps it
      if (static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    } else {
      if (v > static_cast<int64_t>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
      if (v < static_cast<int64_t>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    }
    return static_cast<Int>(v);
  }
  if (value.is_number_float()) {
    const double d = std::trunc(value.get<double>());
    // NaN fails both range checks below and would reach the cast, which is undefined for it.
    if (std::isnan(d)) return Int{0};
    // The comparison includes equality because the 64-bit maxima round up when converted to
    // double: the int64_t maximum becomes 2^63, which no longer fits the type and must not reach
    // the cast.
    if (d >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    if (d <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    return static_cast<Int>(d);
  }
  // Strings, arrays, objects and null end here, and setScalar reports them as refused.
  return std::nullopt;
}

}  // namespace

ReflectionCodec::ReflectionCodec(const std::string& descriptorSet) {
  pb::FileDescriptorSet set;
  // A set that does not parse leaves the pool empty, so encode and decode then return nullopt for
  // every name.
  if (!set.ParseFromString(descriptorSet)) return;
  // BuildFile resolves imports against the files already in the pool, hence the required order.
  for (const auto& file : set.file()) pool_.BuildFile(file);
}

// Returns nullopt for an unknown type or a table that is not an object. A single unsuitable value
// does not fail the call: fill logs it and the remaining fields are still encoded.
std::optional<std::string> ReflectionCodec::encode(const std::string& fullName, const Value& table) {
  const pb::Descriptor* desc = pool_.FindMessageTypeByName(fullName);
  if (!desc || !table.is_object()) return std::nullopt;
  std::unique_ptr<pb::Message> msg(factory_.GetPrototype(desc)->New());
  fill(*msg, table);
  std::string out;
  // The partial variants, here and in decode, do not insist on proto2 required fields being set.
  if (!msg->SerializePartialToString(&out)) return std::nullopt;
  return out;
}

std::optional<Value> ReflectionCodec::decode(const std::string& fullName, const std::string& bytes) {
  const pb::Descriptor* desc = pool_.FindMessageTypeByName(fullName);
  if (!desc) return std::nullopt;
  std::unique_ptr<pb::Message> msg(factory_.GetPrototype(desc)->New());
  if (!msg->ParsePartialFromString(bytes)) return std::nullopt;
  // The chain starts with the root type, so an absent field of that same type comes out as {} at
  // once.
  std::vector<const pb::Descriptor*> chain{desc};
  return toJson(*msg, chain);
}

Value ReflectionCodec::defaults(const std::string& fullName) {
  const pb::Descriptor* desc = pool_.FindMessageTypeByName(fullName);
  std::vector<const pb::Descriptor*> chain{desc};
  return toJson(*factory_.GetPrototype(desc), chain);
}

// Appends when add is true, for elements of repeated fields, and overwrites otherwise. False means
// the JSON kind does not suit the field and nothing was stored; trouble inside a nested object is
// only logged by fill and still gives true.
bool ReflectionCodec::setScalar(pb::Message& msg, const FD* field, const Value& value, bool add) {
  const pb::Reflection* r = msg.GetReflection();
  switch (field->cpp_type()) {
    case FD::CPPTYPE_INT32: {
      auto v = wholeNumber<int32_t>(value);
      if (!v) return false;
      add ? r->AddInt32(&msg, field, *v) : r->SetInt32(&msg, field, *v);
      return true;
    }
    case FD::CPPTYPE_INT64: {
      auto v = wholeNumber<int64_t>(value);
      if (!v) return false;
      add ? r->AddInt64(&msg, field, *v) : r->SetInt64(&msg, field, *v);
      return true;
    }
    case FD::CPPTYPE_UINT32: {
      auto v = wholeNumber<uint32_t>(value);
      if (!v) return false;
      add ? r->AddUInt32(&msg, field, *v) : r->SetUInt32(&msg, field, *v);
      return true;
    }
    case FD::CPPTYPE_UINT64: {
      auto v = wholeNumber<uint64_t>(value);
      if (!v) return false;
      add ? r->AddUInt64(&msg, field, *v) : r->SetUInt64(&msg, field, *v);
      return true;
    }
    case FD::CPPTYPE_ENUM: {
      // Enums travel as numbers in both directions; a string with the name of an enum value is
      // refused.
      auto v = wholeNumber<int32_t>(value);
      if (!v) return false;
      add ? r->AddEnumValue(&msg, field, *v) : r->SetEnumValue(&msg, field, *v);
      return true;
    }
    case FD::CPPTYPE_DOUBLE:
    case FD::CPPTYPE_FLOAT: {
      double d = 0;
      if (value.is_number()) {
        d = value.get<double>();
      } else if (value.is_boolean()) {
        d = value.get<bool>() ? 1 : 0;
      } else {
        return false;
      }
      if (field->cpp_type() == FD::CPPTYPE_DOUBLE) {
        add ? r->AddDouble(&msg, field, d) : r->SetDouble(&msg, field, d);
      } else {
        const float f = static_cast<float>(d);
        add ? r->AddFloat(&msg, field, f) : r->SetFloat(&msg, field, f);
      }
      return true;
    }
    case FD::CPPTYPE_BOOL: {
      bool b = false;
      if (value.is_boolean()) {
        b = value.get<bool>();
      } else if (value.is_number()) {
        // Compared without truncation, so 0.5 counts as true although an integer field would store
        // it as 0.
        b = value.get<double>() != 0;
      } else {
        return false;
      }
      add ? r->AddBool(&msg, field, b) : r->SetBool(&msg, field, b);
      return true;
    }
    case FD::CPPTYPE_STRING: {
      std::string s;
      if (value.is_string()) {
        s = value.get<std::string>();
      } else if (value.is_number_unsigned()) {
        s = std::to_string(value.get<uint64_t>());
      } else if (value.is_number_integer()) {
        s = std::to_string(value.get<int64_t>());
      } else {
        return false;
      }
      add ? r->AddString(&msg, field, std::move(s)) : r->SetString(&msg, field, std::move(s));
      return true;
    }
    case FD::CPPTYPE_MESSAGE: {
      if (!value.is_object()) return false;
      // MutableMessage marks the field as present even if the object is empty, so {} is encoded as
      // an empty submessage, unlike an omitted key.
      pb::Message* child = add ? r->AddMessage(&msg, field, &factory_) : r->MutableMessage(&msg, field, &factory_);
      fill(*child, value);
      return true;
    }
  }
  return false;
}

void ReflectionCodec::fill(pb::Message& msg, const Value& table) {
  const pb::Descriptor* desc = msg.GetDescriptor();
  for (auto it = table.begin(); it != table.end(); ++it) {
    const FD* field = desc->FindFieldByName(it.key());
    if (!field) {
      Log::info("ProtoCodec: " + desc->full_name() + " has no field \"" + it.key() + "\", skipped");
      continue;
    }
    const Value& value = it.value();
    // A null value acts like a missing key. A null inside an array is different: it reaches
    // setScalar and is refused.
    if (value.is_null()) continue;
    bool ok = true;
    if (field->is_repeated()) {
      if (!value.is_array()) {
        ok = false;
      } else {
        for (const auto& item : value) {
          // The loop goes on after a refused element: [1, "x", 3] for an int32 field stores 1 and
          // 3 and logs one error for the whole list.
          if (!setScalar(msg, field, item, true)) ok = false;
        }
      }
    } else {
      ok = setScalar(msg, field, value, false);
    }
    // The replace handler keeps dump from throwing on strings that are not valid UTF-8.
    if (!ok) Log::error("ProtoCodec: " + field->full_name() + " cannot take the value " + value.dump(-1, ' ', false, Value::error_handler_t::replace));
  }
}

// An index of 0 or more picks an element of a repeated field; a negative one reads a singular
// field, where the getters return the default if it is unset.
Value ReflectionCodec::scalar(const pb::Message& msg, const FD* field, int index, std::vector<const pb::Descriptor*>& chain) {
  const pb::Reflection* r = msg.GetReflection();
  const bool rep = index >= 0;
  switch (field->cpp_type()) {
    case FD::CPPTYPE_INT32: return rep ? r->GetRepeatedInt32(msg, field, index) : r->GetInt32(msg, field);
    case FD::CPPTYPE_INT64: return rep ? r->GetRepeatedInt64(msg, field, index) : r->GetInt64(msg, field);
    case FD::CPPTYPE_UINT32: return rep ? r->GetRepeatedUInt32(msg, field, index) : r->GetUInt32(msg, field);
    case FD::CPPTYPE_UINT64: return rep ? r->GetRepeatedUInt64(msg, field, index) : r->GetUInt64(msg, field);
    case FD::CPPTYPE_DOUBLE: return rep ? r->GetRepeatedDouble(msg, field, index) : r->GetDouble(msg, field);
    case FD::CPPTYPE_FLOAT: return floatAsDouble(rep ? r->GetRepeatedFloat(msg, field, index) : r->GetFloat(msg, field));
    case FD::CPPTYPE_BOOL: return rep ? r->GetRepeatedBool(msg, field, index) : r->GetBool(msg, field);
    case FD::CPPTYPE_ENUM: return rep ? r->GetRepeatedEnumValue(msg, field, index) : r->GetEnumValue(msg, field);
    case FD::CPPTYPE_STRING: return rep ? r->GetRepeatedString(msg, field, index) : r->GetString(msg, field);
    case FD::CPPTYPE_MESSAGE: {
      // Messages that are present do not extend the chain, since the parsed data itself bounds
      // their depth.
      if (rep) return toJson(r->GetRepeatedMessage(msg, field, index), chain);
      if (r->HasField(msg, field)) return toJson(r->GetMessage(msg, field, &factory_), chain);
      // An absent message reads as its defaults; a type that contains itself stops at {}.
      const pb::Descriptor* type = field->message_type();
      for (const auto* seen : chain) {
        if (seen == type) return Value::object();
      }
      chain.push_back(type);
      Value out = toJson(*factory_.GetPrototype(type), chain);
      // The chain holds the current path, not all types met so far, so a sibling field of the same
      // type is expanded again.
      chain.pop_back();
      return out;
    }
  }
  return nullptr;
}

// Walks the descriptor rather than the set fields, so an empty repeated field gives [] instead of
// a missing key.
Value ReflectionCodec::toJson(const pb::Message& msg, std::vector<const pb::Descriptor*>& chain) {
  const pb::Descriptor* desc = msg.GetDescriptor();
  const pb::Reflection* r = msg.GetReflection();
  Value out = Value::object();
  for (int i = 0; i < desc->field_count(); ++i) {
    const FD* field = desc->field(i);
    if (field->is_repeated()) {
      Value list = Value::array();
      const int size = r->FieldSize(msg, field);
      for (int k = 0; k < size; ++k) list.push_back(scalar(msg, field, k, chain));
      out[field->name()] = std::move(list);
    } else {
      out[field->name()] = scalar(msg, field, -1, chain);
    }
  }
  return out;
}

}  // namespace codec_test
