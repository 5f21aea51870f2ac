// Decodes the input under every message of the game's schema (all replies among them). A
// decoded table must be writable as JSON text and encode again.
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/stubs/logging.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "engine/proto/ProtoCodec.h"

namespace {

// The codec together with the full names to try on it; both come from the same descriptor set.
struct Schema {
  engine::ProtoCodec codec;
  std::vector<std::string> messages;
};

// The path is relative to the working directory. The same bytes are parsed twice: by the codec for
// decoding, and here for the message names.
std::unique_ptr<Schema> loadSchema() {
  std::ifstream in("res/ProtoBuf/protobuf.pb", std::ios::binary);
  if (!in) return nullptr;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  google::protobuf::FileDescriptorSet set;
  if (!set.ParseFromString(bytes)) return nullptr;
  auto schema = std::make_unique<Schema>();
  if (!schema->codec.registerDescriptorSet(bytes)) return nullptr;
  for (const auto& file : set.file()) {
    // Only top-level messages are listed, as "package.Name" or the bare name where the file has no
    // package.
    for (const auto& message : file.message_type()) {
      schema->messages.push_back(file.package().empty() ? message.name() : file.package() + "." + message.name());
    }
  }
  return schema;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Runs once, on the first input. The logs are silenced before the schema loads, since failed
  // decodes would otherwise flood the output.
  static const std::unique_ptr<Schema> schema = [] {
    engine::Log::setInfoSink([](std::string_view) {});
    engine::Log::setErrorSink([](std::string_view) {});
    google::protobuf::SetLogHandler(nullptr);
    return loadSchema();
  }();
  if (!schema) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const auto& name : schema->messages) {
    auto table = schema->codec.decode(name, bytes);
    // Bytes that do not fit a message are an expected outcome; the checks below apply only to what
    // was decoded.
    if (!table) continue;
    if (!table->is_object()) std::abort();
    (void)engine::toJsonText(*table);
    if (!schema->codec.encode(name, *table)) std::abort();
  }
  return 0;
}
