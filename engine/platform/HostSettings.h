#pragma once
// Settings of the executable (not of the game), from the command line:
//   --server-url URL       the game server (default "http://127.0.0.1:8001/newMorv")
//   --root DIR             resource root (default ".")
//   --writable DIR         writable folder (default: the file utilities' own); a relative one
//                          is made absolute against the working folder at start
//   --offscreen            no window: draw on a surface, step frames as fast as possible
//   --frames N             run N frames, then exit (0: until the window closes)
//   --screenshot F:PATH    save a PNG after frame F (repeatable)
//   --seed N               seed of the random source
//   --clock SECONDS        fixed clock start: the clock reads SECONDS + frames / 60
//   --help, -h             print the options and exit
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct HostSettings {
  struct Screenshot {
    long long frame = 0;
    std::string path;
  };

  std::string serverUrl = "http://127.0.0.1:8001/newMorv";
  std::string root = ".";
  std::string writable;
  bool offscreen = false;
  long long frames = 0;
  std::vector<Screenshot> screenshots;
  std::optional<unsigned int> seed;
  std::optional<long long> clockStart;
  bool help = false;

  // Parses argv[1..]; on a bad or unknown option returns false with a message in `error`.
  static bool parse(int argc, const char* const* argv, HostSettings& out, std::string& error);
  static std::string usage();

  // The settings the running executable was started with (defaults until a host sets them).
  static const HostSettings& current();
  static void setCurrent(const HostSettings& settings);
};

}  // namespace engine
