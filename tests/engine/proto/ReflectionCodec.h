#pragma once
// The reference for the codec's wire tests: the same contract worked through the library's
// dynamic messages and reflection, with the library's own serialisation and parser.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>

#include <optional>
#include <string>

#include "engine/io/Json.h"

namespace codec_test {

class ReflectionCodec {
 public:
  // The files of a serialized FileDescriptorSet, listed after the files they import.
  explicit ReflectionCodec(const std::string& descriptorSet);

  std::optional<std::string> encode(const std::string& fullName, const engine::Value& table);
  std::optional<engine::Value> decode(const std::string& fullName, const std::string& bytes);
  engine::Value defaults(const std::string& fullName);

 private:
  google::protobuf::DescriptorPool pool_;
  google::protobuf::DynamicMessageFactory factory_{&pool_};

  bool setScalar(google::protobuf::Message& msg, const google::protobuf::FieldDescriptor* field,
                 const engine::Value& value, bool add);
  void fill(google::protobuf::Message& msg, const engine::Value& table);
  engine::Value scalar(const google::protobuf::Message& msg, const google::protobuf::FieldDescriptor* field,
                       int index, std::vector<const google::protobuf::Descriptor*>& chain);
  engine::Value toJson(const google::protobuf::Message& msg, std::vector<const google::protobuf::Descriptor*>& chain);
};

}  // namespace codec_test
