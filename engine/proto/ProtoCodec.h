#pragma once
// Protocol Buffers codec driven by descriptor-set bytes: JSON values in, wire bytes out,
// and back. Never throws; failures give nullopt and one error line. Encoding, decoding and
// the lookups are safe from several threads at once; registering is not.
#include <memory>
#include <optional>
#include <string>

#include "engine/io/Json.h"

namespace engine {

class ProtoCodec {
 public:
  ProtoCodec();
  ~ProtoCodec();
  ProtoCodec(const ProtoCodec&) = delete;
  ProtoCodec& operator=(const ProtoCodec&) = delete;

  // Registers the files of a serialized FileDescriptorSet ("ProtoBuf/protobuf.pb").
  // Returns false (and logs) when the bytes do not parse or a file does not build.
  bool registerDescriptorSet(const std::string& bytes);
  bool hasMessage(const std::string& fullName) const;

  // Encodes a JSON object under a full message name ("protoMorv.userLoginReq"): keys are
  // field names, lists for repeated fields, objects for nested messages; a fractional number
  // for a whole-number field is truncated toward zero; unknown keys are logged and skipped.
  std::optional<std::string> encode(const std::string& fullName, const Value& table) const;

  // Decodes bytes into a JSON object in which every scalar field is present (its default
  // when absent), every repeated field is a list, nested messages are objects and 64-bit
  // integers stay exact. Malformed bytes give nullopt.
  std::optional<Value> decode(const std::string& fullName, const std::string& bytes) const;

  // The table with every field at its default, as for an empty body.
  Value defaults(const std::string& fullName) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
