/*
 * Checks that a relative writable folder becomes a fixed absolute path, so a file written there
 * can be read back through FileUtils although the resource root lies elsewhere and the working
 * folder changes in between.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/io/FileUtils.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// A relative writable folder with a resource root elsewhere: what is written must read back.
TEST(WritablePathTest, ARelativeFolderIsResolvedOnceAgainstTheWorkingFolder) {
  const fs::path dir = fs::temp_directory_path() / ("morv_writable_" + std::to_string(::getpid()));
  fs::create_directories(dir / "work");
  fs::create_directories(dir / "root");
  const FileUtils saved = FileUtils::instance();
  const fs::path cwd = fs::current_path();
  fs::current_path(dir / "work");

  auto& files = FileUtils::instance();
  files.setRoot((dir / "root").string());
  files.setWritablePath("state");
  const std::string writable = files.getWritablePath();
  fs::current_path(dir);  // a later change of folder moves nothing
  const std::string path = files.getWritablePath() + "userChannel.txt";
  const bool written = FileUtils::writeStringToFile("{\"channel\":6173}", path);
  const auto back = files.getStringFromFile(path);

  // The working folder and the settings are restored before the checks, so a failed assertion,
  // which leaves the test early, cannot strand later tests in a deleted folder.
  fs::current_path(cwd);
  FileUtils::instance() = saved;
  fs::remove_all(dir);
  EXPECT_EQ(writable, (dir / "work" / "state").string() + "/");
  EXPECT_TRUE(fs::path(writable).is_absolute());
  EXPECT_TRUE(written);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, "{\"channel\":6173}");
}

}  // namespace
