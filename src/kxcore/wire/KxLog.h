#pragma once
// The game's log helpers: `log` with its two prefixes, `JsonEncode` and `dump`.
#include <string>
#include <vector>

#include "engine/io/Json.h"

namespace kx {

using engine::Value;

inline constexpr const char* kLogPrefix = "LOG:";
inline constexpr const char* kLogTablePrefix = "TABLE:";

// When the first argument is a table (object or array), one line: the table prefix and the
// JSON list of all arguments; otherwise the plain prefix and the arguments tab-separated.
void log(const std::vector<Value>& args);
template <typename... Args>
void log(const Args&... args) {
  log(std::vector<Value>{Value(args)...});
}

std::string JsonEncode(const Value& value);

// Bytes of a dump written to the log; the length and the sum always cover all of them.
inline constexpr size_t kDumpBytes = 256;

// Two log lines: "kx.dump:" "len:" n "sum:" s, then the printable form of the first
// `kDumpBytes` bytes, followed by "..." when there are more.
void dump(const std::string& bytes);

}  // namespace kx
