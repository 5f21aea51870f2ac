/*
 * Converts between JSON tables and protobuf wire bytes for message types registered at run time.
 * registerDescriptorSet() fills the descriptor pool; the other calls then fetch a plan by message
 * name and hand it to the wire reader, the wire writer or the defaults expansion. Pool and plan
 * cache live together in Impl, so a type must be registered before it can be used.
 */
#include "engine/proto/ProtoCodec.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>

#include <vector>

#include "engine/io/Log.h"
#include "engine/proto/MessagePlan.h"
#include "engine/proto/WireReader.h"
#include "engine/proto/WireWriter.h"

namespace engine {

namespace pb = google::protobuf;

namespace {

class LoggingErrorCollector : public pb::DescriptorPool::ErrorCollector {
 public:
  void AddError(const std::string& filename, const std::string& element_name, const pb::Message*,
                ErrorLocation, const std::string& message) override {
    Log::error("ProtoCodec: " + filename + ": " + element_name + ": " + message);
  }
};

}  // namespace

// Each message type is planned once, on first use; encoding and decoding then work from the
// plan alone, straight between tables and wire bytes.
struct ProtoCodec::Impl {
  // Declared before `plans`, which keeps a reference to it and descriptors owned by it, so the
  // pool is destroyed last.
  pb::DescriptorPool pool;
  // Mutable because a lookup from a const method may build and store a plan.
  mutable proto::PlanCache plans{pool};

  // Logs an unknown name for the calls that need the type; hasMessage() asks the cache directly
  // and so stays silent.
  const proto::MessagePlan* find(const std::string& fullName) const {
    const proto::MessagePlan* plan = plans.find(fullName);
    if (!plan) Log::error("ProtoCodec: unknown message " + fullName);
    return plan;
  }
};

ProtoCodec::ProtoCodec() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, as unique_ptr needs that to delete it.
ProtoCodec::~ProtoCodec() = default;

bool ProtoCodec::registerDescriptorSet(const std::string& bytes) {
  pb::FileDescriptorSet set;
  if (!set.ParseFromString(bytes)) {
    Log::error("ProtoCodec: the descriptor set does not parse");
    return false;
  }
  // Files are built once all their imports are in the pool, whatever their order in the set.
  std::vector<const pb::FileDescriptorProto*> waiting;
  for (const auto& file : set.file()) waiting.push_back(&file);
  LoggingErrorCollector errors;
  bool ok = true;
  bool progress = true;
  // Each pass builds the files whose imports are ready. For a set listing b, which imports a, and
  // then a, the first pass builds a and the second builds b. A pass that takes nothing off the
  // list ends the loop.
  while (!waiting.empty() && progress) {
    progress = false;
    for (auto it = waiting.begin(); it != waiting.end();) {
      const pb::FileDescriptorProto& file = **it;
      bool ready = true;
      for (const auto& dep : file.dependency()) {
        // Files from earlier registrations count too, since they share the pool.
        if (!impl_->pool.FindFileByName(dep)) ready = false;
      }
      if (!ready) {
        ++it;
        continue;
      }
      if (!impl_->pool.BuildFileCollectingErrors(file, &errors)) {
        Log::error("ProtoCodec: cannot build " + file.name());
        ok = false;
      }
      // A file that failed to build is dropped as well, so it is not tried again; files importing
      // it remain in `waiting`.
      it = waiting.erase(it);
      progress = true;
    }
  }
  for (const auto* file : waiting) {
    Log::error("ProtoCodec: " + file->name() + " imports a file that is not in the set");
    ok = false;
  }
  return ok;
}

bool ProtoCodec::hasMessage(const std::string& fullName) const { return impl_->plans.find(fullName) != nullptr; }

std::optional<std::string> ProtoCodec::encode(const std::string& fullName, const Value& table) const {
  const proto::MessagePlan* plan = impl_->find(fullName);
  if (!plan) return std::nullopt;
  // Null passes as well as an object; any other JSON type is refused before the writer sees it.
  if (!table.is_object() && !table.is_null()) {
    Log::error("ProtoCodec: " + fullName + " needs a table");
    return std::nullopt;
  }
  try {
    return proto::writeMessage(*plan, table);
  } catch (const std::exception& e) {
    Log::error("ProtoCodec: cannot encode " + fullName + ": " + e.what());
    return std::nullopt;
  }
}

std::optional<Value> ProtoCodec::decode(const std::string& fullName, const std::string& bytes) const {
  const proto::MessagePlan* plan = impl_->find(fullName);
  if (!plan) return std::nullopt;
  try {
    // A reply that leaves out a required field still reads, with its default.
    return proto::readMessage(*plan, bytes);
  } catch (const std::exception& e) {
    Log::error("ProtoCodec: cannot decode " + fullName + ": " + e.what());
    return std::nullopt;
  }
}

Value ProtoCodec::defaults(const std::string& fullName) const {
  const proto::MessagePlan* plan = impl_->find(fullName);
  if (!plan) return Value::object();
  // The chain starts with the type itself, as defaultsOf() expects, so a field of the same type
  // comes out as an empty table.
  proto::Chain chain{plan};
  return proto::defaultsOf(*plan, chain);
}

}  // namespace engine
