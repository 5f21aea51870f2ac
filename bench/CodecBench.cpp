// Request building (encode, frame, base64) and reply reading (base64, frame, decode) per second.
// Uses the game's schema when res/ProtoBuf/protobuf.pb is built, a small schema of its own else.
#include <benchmark/benchmark.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/text_format.h>

#include <fstream>
#include <iterator>

#include "engine/io/Json.h"
#include "engine/proto/ProtoCodec.h"
#include "kxcore/wire/Base64.h"
#include "kxcore/wire/Frames.h"

namespace {

namespace pb = google::protobuf;
using engine::Value;

// A FileDescriptorProto in text form, which setup() parses when the game's schema can't be used.
// ResultReq has to keep the names gold, point and length, since setup() fills the request table by
// those names for either schema.
constexpr const char* kOwnSchema = R"(
  name: "bench.proto" package: "bench" syntax: "proto3"
  message_type { name: "Piece"
    field { name: "id" number: 1 label: LABEL_OPTIONAL type: TYPE_INT32 }
    field { name: "level" number: 2 label: LABEL_OPTIONAL type: TYPE_INT32 }
    field { name: "name" number: 3 label: LABEL_OPTIONAL type: TYPE_STRING } }
  message_type { name: "PlayerRes"
    field { name: "userId" number: 1 label: LABEL_OPTIONAL type: TYPE_INT32 }
    field { name: "userName" number: 2 label: LABEL_OPTIONAL type: TYPE_STRING }
    field { name: "restTime" number: 3 label: LABEL_OPTIONAL type: TYPE_INT64 }
    field { name: "gold" number: 4 label: LABEL_OPTIONAL type: TYPE_INT32 }
    field { name: "pieces" number: 5 label: LABEL_REPEATED type: TYPE_MESSAGE type_name: ".bench.Piece" }
    field { name: "ids" number: 6 label: LABEL_REPEATED type: TYPE_INT32 } }
  message_type { name: "ResultReq"
    field { name: "gold" number: 1 label: LABEL_OPTIONAL type: TYPE_INT32 }
    field { name: "point" number: 2 label: LABEL_OPTIONAL type: TYPE_INT32 }
    field { name: "length" number: 3 label: LABEL_OPTIONAL type: TYPE_INT32 } }
)";

// A table with every field set: lists of ten entries, nesting down to three levels.
Value sampleTable(const pb::Descriptor* desc, int depth) {
  // The caller starts at depth 0. Each level of repeated messages multiplies the table by ten, so
  // a chain of such lists holds 10, 100 and then 1000 tables at depths 1, 2 and 3.
  Value table = Value::object();
  for (int i = 0; i < desc->field_count(); ++i) {
    const pb::FieldDescriptor* field = desc->field(i);
    // Gives the k-th sample value of this field. Single fields use k = 0, which still yields
    // 604800, 0.5, true or 1000, so no scalar is left at its proto3 default.
    auto one = [&](int k) -> Value {
      switch (field->cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_INT64:
        case pb::FieldDescriptor::CPPTYPE_UINT64: return 604800LL * (k + 1);
        case pb::FieldDescriptor::CPPTYPE_DOUBLE:
        case pb::FieldDescriptor::CPPTYPE_FLOAT: return 0.5 * (k + 1);
        case pb::FieldDescriptor::CPPTYPE_BOOL: return k % 2 == 0;
        // Four characters of three UTF-8 bytes each and one digit: 13 bytes a string.
        case pb::FieldDescriptor::CPPTYPE_STRING: return "玩家名字" + std::to_string(k);
        case pb::FieldDescriptor::CPPTYPE_MESSAGE:
          // At depth 3 a message field gets an empty object. This also ends the recursion for a
          // message type that contains itself.
          return depth < 3 ? sampleTable(field->message_type(), depth + 1) : Value::object();
        default: return 1000 + k;
      }
    };
    if (field->is_repeated()) {
      Value list = Value::array();
      for (int k = 0; k < 10; ++k) list.push_back(one(k));
      table[field->name()] = std::move(list);
    } else {
      table[field->name()] = one(0);
    }
  }
  return table;
}

// The schema is held twice: the codec encodes and decodes with it, while the pool supplies the
// descriptors that sampleTable walks.
struct Setup {
  engine::ProtoCodec codec;
  pb::DescriptorPool pool;
  std::string requestName;
  std::string replyName;
  Value requestTable;
  Value replyTable;  // the full player record: every field, lists of ten
  std::string replyText;
};

// A file that can't be opened reads as an empty string, which setup() takes as "schema not built".
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Built on the first call and never deleted, so the reference stays valid until the program ends.
// The benchmarks call it ahead of their loops, which keeps this work out of the timing.
Setup& setup() {
  static Setup* s = [] {
    auto* out = new Setup;
    pb::FileDescriptorSet set;
    const std::string game = readFile(std::string(MORV_SOURCE_DIR) + "/res/ProtoBuf/protobuf.pb");
    // The checks run left to right and stop at the first failure: the game's schema is used only
    // if it parses, registers and has both messages.
    if (!game.empty() && set.ParseFromString(game) && out->codec.registerDescriptorSet(game) &&
        out->codec.hasMessage("protoMorv.userBaseRes") && out->codec.hasMessage("protoMorv.noEndResultReq")) {
      out->requestName = "protoMorv.noEndResultReq";
      out->replyName = "protoMorv.userBaseRes";
    } else {
      // Drops any game files parsed above, because the pool is later built from every file in the
      // set.
      set.Clear();
      pb::TextFormat::ParseFromString(kOwnSchema, set.add_file());
      out->codec.registerDescriptorSet(set.SerializeAsString());
      out->requestName = "bench.ResultReq";
      out->replyName = "bench.PlayerRes";
    }
    // BuildFile resolves imports against files already in the pool, so the set must list an
    // imported file before the one that uses it.
    for (const auto& file : set.file()) out->pool.BuildFile(file);
    out->requestTable = {{"gold", 37}, {"point", 12873.4}, {"length", 3786}};
    kx::ResponseFrame reply;
    reply.resultCode = 2;
    reply.msgId = 1001;
    reply.seqId = 1;
    // Must follow the loop that fills the pool: an unknown name gives a null descriptor, and
    // sampleTable reads its argument unchecked.
    out->replyTable = sampleTable(out->pool.FindMessageTypeByName(out->replyName), 0);
    reply.body = out->codec.encode(out->replyName, out->replyTable).value_or("");
    // Encoded once here, so that BM_ReadFullReply times reading alone.
    out->replyText = kx::base64Encode(kx::encodeResponseFrame(reply));
    return out;
  }();
  return *s;
}

void BM_BuildRequest(benchmark::State& state) {
  Setup& s = setup();
  uint64_t seqId = 0;
  for (auto _ : state) {
    // A new frame each time, so the cost of filling its strings counts as part of building a
    // request.
    kx::RequestFrame frame;
    frame.seqId = ++seqId;
    frame.msgId = 1010;
    frame.token = "0123456789abcdef012";
    frame.body = s.codec.encode(s.requestName, s.requestTable).value_or("");
    std::string text = kx::base64Encode(kx::encodeRequestFrame(frame));
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildRequest);

void BM_ReadFullReply(benchmark::State& state) {
  Setup& s = setup();
  for (auto _ : state) {
    // Undoes the steps of setup() in reverse: base64 first, then the frame, then the message body.
    const kx::ResponseFrame frame = kx::decodeResponseFrame(kx::base64Decode(s.replyText));
    auto table = s.codec.decode(s.replyName, frame.body);
    benchmark::DoNotOptimize(table);
  }
  state.SetItemsProcessed(state.iterations());
  // Counts base64 characters, about four for every three bytes of the frame, so the byte rate is
  // that of the text received.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.replyText.size()));
  state.counters["replyChars"] = static_cast<double>(s.replyText.size());
}
BENCHMARK(BM_ReadFullReply);

// The full player record (reply 1001) as sent: encoded from its table, framed and put in
// base64, then read back (base64, frame) and decoded, per second.
void BM_PlayerRecordRoundTrip(benchmark::State& state) {
  Setup& s = setup();
  size_t bytes = 0;
  kx::ResponseFrame frame;
  frame.resultCode = 2;
  frame.msgId = 1001;
  for (auto _ : state) {
    // A new sequence number gives each round a different frame to encode.
    frame.seqId++;
    frame.body = s.codec.encode(s.replyName, s.replyTable).value_or("");
    // The size before framing and base64. A failed encode leaves the body empty, and body_bytes
    // then reads 0.
    bytes = frame.body.size();
    const std::string text = kx::base64Encode(kx::encodeResponseFrame(frame));
    const kx::ResponseFrame read = kx::decodeResponseFrame(kx::base64Decode(text));
    auto table = s.codec.decode(s.replyName, read.body);
    benchmark::DoNotOptimize(table);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["body_bytes"] = static_cast<double>(bytes);
  // Printed next to items_per_second, the figure it is for.
  state.counters["goal_per_second"] = 50000;
  state.SetLabel("goal: >= 50k round trips/s (items_per_second)");
}
BENCHMARK(BM_PlayerRecordRoundTrip);

}  // namespace
