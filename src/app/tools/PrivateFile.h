#pragma once
// Whole-file writes for files that only their owner may read (the account identity).
#include <string>

namespace kx {

// Writes the whole file atomically through a temporary of mode 0600 that is renamed over the
// target, so the file is never readable by others, not even while it is written. On failure
// returns false and, when `error` is given, the system's message.
bool writePrivateFile(const std::string& text, const std::string& fullPath, std::string* error = nullptr);

}  // namespace kx
