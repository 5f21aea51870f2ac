/*
 * Formats values and byte strings into lines for the engine log. The first argument alone picks
 * the form of a line, and dump sends its two lines through the same log call.
 */
#include "KxLog.h"

#include "engine/io/Log.h"

namespace kx {
namespace {

// Texts stand as they are; everything else as its JSON text.
std::string plainText(const Value& value) {
  if (value.is_string()) return value.get<std::string>();
  return JsonEncode(value);
}

}  // namespace

void log(const std::vector<Value>& args) {
  if (!args.empty() && (args.front().is_object() || args.front().is_array())) {
    // The argument vector becomes one JSON array, so texts are quoted here, unlike in the
    // tab-separated form.
    engine::Log::info(std::string(kLogTablePrefix) + JsonEncode(Value(args)));
    return;
  }
  std::string line = kLogPrefix;
  for (const auto& arg : args) {
    line += '\t';
    line += plainText(arg);
  }
  engine::Log::info(line);
}

std::string JsonEncode(const Value& value) { return engine::toJsonText(value); }

void dump(const std::string& bytes) {
  long long sum = 0;
  std::string printable;
  size_t shown = 0;
  for (unsigned char c : bytes) {
    sum += c;
    // Continues instead of breaking because the sum still needs the remaining bytes.
    if (shown++ >= kDumpBytes) continue;
    if (c >= 32) {
      printable += static_cast<char>(c);
    } else {
      // A newline shows as "[10]"; bytes from 127 up are written unchanged.
      printable += "[" + std::to_string(static_cast<int>(c)) + "]";
    }
  }
  log("kx.dump:", "len:", static_cast<long long>(bytes.size()), "sum:", sum);
  if (bytes.size() > kDumpBytes) printable += "...";
  log(printable);
}

}  // namespace kx
