/*
 * Checks how command-line options become HostSettings: the defaults, the help flag, a full set of
 * options, and the refusal of malformed ones. The tests go through a local helper that supplies
 * the program name, so they list just the options.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/HostSettings.h"

using namespace engine;

namespace {

// args is taken by value so that the program name can go in front, where argv[0] is expected.
bool parse(std::vector<const char*> args, HostSettings& out, std::string& error) {
  args.insert(args.begin(), "morv");
  return HostSettings::parse(static_cast<int>(args.size()), args.data(), out, error);
}

TEST(HostSettings, DefaultsWithoutOptions) {
  HostSettings s;
  std::string error;
  ASSERT_TRUE(parse({}, s, error));
  EXPECT_EQ(s.serverUrl, "http://127.0.0.1:8001/newMorv");
  EXPECT_EQ(s.root, ".");
  EXPECT_FALSE(s.offscreen);
  EXPECT_EQ(s.frames, 0);
  EXPECT_FALSE(s.seed.has_value());
  EXPECT_FALSE(s.clockStart.has_value());
  EXPECT_FALSE(s.help);
}

// Another option comes first, to show that help is also found later in the line and that asking
// for it still counts as a successful parse.
TEST(HostSettings, HelpIsAskedForByEitherSpelling) {
  for (const char* spelling : {"--help", "-h"}) {
    HostSettings s;
    std::string error;
    ASSERT_TRUE(parse({"--offscreen", spelling}, s, error)) << spelling << ": " << error;
    EXPECT_TRUE(s.help) << spelling;
  }
  EXPECT_NE(HostSettings::usage().find("--help"), std::string::npos);
}

TEST(HostSettings, ReadsEveryOption) {
  HostSettings s;
  std::string error;
  ASSERT_TRUE(parse({"--server-url", "http://127.0.0.1:9000/x", "--root", "/r", "--writable", "/w", "--offscreen",
                     "--frames", "600", "--screenshot", "600:/tmp/a:b.png", "--screenshot", "1:s.png", "--seed", "42",
                     "--clock", "1700000000"},
                    s, error))
      << error;
  EXPECT_EQ(s.serverUrl, "http://127.0.0.1:9000/x");
  EXPECT_EQ(s.root, "/r");
  EXPECT_EQ(s.writable, "/w");
  EXPECT_TRUE(s.offscreen);
  EXPECT_EQ(s.frames, 600);
  // A repeated --screenshot adds an entry, kept in the order given and not sorted by frame.
  ASSERT_EQ(s.screenshots.size(), 2u);
  EXPECT_EQ(s.screenshots[0].frame, 600);
  EXPECT_EQ(s.screenshots[0].path, "/tmp/a:b.png");  // split at the first colon only
  EXPECT_EQ(s.screenshots[1].frame, 1);
  EXPECT_EQ(s.seed.value(), 42u);
  EXPECT_EQ(s.clockStart.value(), 1700000000);
}

// The rows cover a missing value, a negative or partly numeric count, a screenshot without colon,
// with frame 0 or with an empty path, a negative seed, a clock that is no number and an unknown
// option.
TEST(HostSettings, RefusesBadOptionsAndLeavesTheOutputAlone) {
  const std::vector<std::vector<const char*>> bad = {
      {"--frames"},           {"--frames", "-1"},      {"--frames", "12x"}, {"--screenshot", "12"},
      {"--screenshot", "0:a.png"}, {"--screenshot", "5:"}, {"--seed", "-3"},  {"--clock", "soon"},
      {"--fullscreen"},
  };
  for (const auto& args : bad) {
    HostSettings s;
    // 7 is neither the default nor a value in the rows, so a change shows: "12x" read straight
    // into the output would leave 12.
    s.frames = 7;
    std::string error;
    EXPECT_FALSE(parse(args, s, error)) << args[0];
    EXPECT_FALSE(error.empty()) << args[0];
    EXPECT_EQ(s.frames, 7) << args[0];
  }
}

}  // namespace
