/*
 * Turns the command line into a HostSettings value and keeps one process-wide copy. parse() only
 * fills its output; setCurrent() is what makes settings visible through current().
 */
#include "engine/platform/HostSettings.h"

#include <charconv>
#include <limits>

namespace engine {
namespace {

// The whole text must be the number: "12x" stops at the x and fails, as do an empty text, a
// leading space or plus sign, and a value too large for T. A minus sign passes only for signed
// types, so callers check the range themselves.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

HostSettings& currentSettings() {
  static HostSettings settings;
  return settings;
}

}  // namespace

bool HostSettings::parse(int argc, const char* const* argv, HostSettings& out, std::string& error) {
  HostSettings s;
  for (int i = 1; i < argc; ++i) {
    std::string opt = argv[i];
    // Takes the next argument whatever it looks like, even one starting with dashes, and moves `i`
    // past it so that the loop does not read it as an option.
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) {
        error = opt + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string v;
    if (opt == "--help" || opt == "-h") {
      s.help = true;
    } else if (opt == "--offscreen") {
      s.offscreen = true;
    } else if (opt == "--server-url") {
      if (!value(s.serverUrl)) return false;
    } else if (opt == "--root") {
      if (!value(s.root)) return false;
      if (s.root.empty()) s.root = ".";
    } else if (opt == "--writable") {
      if (!value(s.writable)) return false;
    } else if (opt == "--frames") {
      if (!value(v)) return false;
      if (!parseNumber(v, s.frames) || s.frames < 0) {
        error = "--frames wants a whole number >= 0, not \"" + v + "\"";
        return false;
      }
    } else if (opt == "--screenshot") {
      if (!value(v)) return false;
      size_t colon = v.find(':');
      Screenshot shot;
      // Only the first colon splits: "120:a:b.png" means frame 120 and path "a:b.png". An empty
      // path is refused.
      if (colon == std::string::npos || !parseNumber(v.substr(0, colon), shot.frame) || shot.frame < 1 ||
          colon + 1 == v.size()) {
        error = "--screenshot wants FRAME:PATH with FRAME >= 1, not \"" + v + "\"";
        return false;
      }
      shot.path = v.substr(colon + 1);
      s.screenshots.push_back(shot);
    } else if (opt == "--seed") {
      if (!value(v)) return false;
      unsigned int seed = 0;
      if (!parseNumber(v, seed)) {
        error = "--seed wants a whole number >= 0, not \"" + v + "\"";
        return false;
      }
      s.seed = seed;
    } else if (opt == "--clock") {
      if (!value(v)) return false;
      long long start = 0;
      if (!parseNumber(v, start)) {
        error = "--clock wants whole seconds, not \"" + v + "\"";
        return false;
      }
      s.clockStart = start;
    } else {
      error = "unknown option \"" + opt + "\"";
      return false;
    }
  }
  // `out` is written only here, so a failed parse leaves the caller's settings untouched. For a
  // repeated option the last value wins, except that screenshots add up.
  out = std::move(s);
  return true;
}

std::string HostSettings::usage() {
  return "options: [--server-url URL] [--root DIR] [--writable DIR] [--offscreen] [--frames N]\n"
         "         [--screenshot FRAME:PATH]... [--seed N] [--clock SECONDS] [--help]";
}

const HostSettings& HostSettings::current() { return currentSettings(); }
void HostSettings::setCurrent(const HostSettings& settings) { currentSettings() = settings; }

}  // namespace engine
