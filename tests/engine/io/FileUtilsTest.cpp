/*
 * Checks file lookup, reading and writing through FileUtils, and the JSON helpers that report
 * through the same log. The file tests share one process-wide FileUtils, so the fixture points it
 * at a temporary folder with "src/" and "res/" as search paths and puts the earlier state back
 * afterwards. LogCapture collects error lines, which lets the tests count failures as well as see
 * them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/FileUtils.h"
#include "engine/io/Json.h"
#include "engine/io/Log.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folders.
    dir_ = fs::temp_directory_path() / ("morv_files_" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "src" / "DesignDatas");
    fs::create_directories(dir_ / "res" / "DesignDatas");
    // A copy of the whole object, taken before any setting changes, so one assignment in TearDown
    // restores root, search paths and the rest.
    saved_ = FileUtils::instance();
    FileUtils::instance().setRoot(dir_.string());
    FileUtils::instance().clearSearchPaths();
    FileUtils::instance().addSearchPath("src/");
    FileUtils::instance().addSearchPath("res/");
  }
  void TearDown() override {
    FileUtils::instance() = saved_;
    fs::remove_all(dir_);
  }
  // Creates missing parent folders first, since an output stream does not create them.
  void put(const fs::path& rel, const std::string& text) {
    fs::create_directories((dir_ / rel).parent_path());
    std::ofstream(dir_ / rel) << text;
  }
  fs::path dir_;
  FileUtils saved_;
};

TEST_F(FileUtilsTest, SearchOrderIsRootThenSrcThenRes) {
  put("res/DesignDatas/item.json", "res");
  EXPECT_EQ(*FileUtils::instance().getStringFromFile("DesignDatas/item.json"), "res");
  // A path found is remembered: a file that appears earlier in the search order is seen once
  // the cache is purged (or the search paths change).
  put("src/DesignDatas/item.json", "src");
  EXPECT_EQ(*FileUtils::instance().getStringFromFile("DesignDatas/item.json"), "res");
  FileUtils::instance().purgeCachedEntries();
  EXPECT_EQ(*FileUtils::instance().getStringFromFile("DesignDatas/item.json"), "src");
  put("DesignDatas/item.json", "root");
  // The added folder does not exist. The call is here because changing the search paths drops the
  // remembered path, and the root is searched before the others.
  FileUtils::instance().addSearchPath("none/");
  EXPECT_EQ(*FileUtils::instance().getStringFromFile("DesignDatas/item.json"), "root");
  // Misses are not remembered.
  EXPECT_FALSE(FileUtils::instance().isFileExist("later.json"));
  put("res/later.json", "later");
  EXPECT_TRUE(FileUtils::instance().isFileExist("later.json"));
  // Paths that start with "res/" resolve from the root.
  EXPECT_EQ(*FileUtils::instance().getStringFromFile("res/DesignDatas/item.json"), "res");
}

TEST_F(FileUtilsTest, MissingFileGivesOneErrorLineAndNoValue) {
  LogCapture capture;
  EXPECT_FALSE(FileUtils::instance().getStringFromFile("nope.json").has_value());
  // Asking whether a file exists logs nothing, so the single error line comes from the read above.
  EXPECT_FALSE(FileUtils::instance().isFileExist("nope.json"));
  ASSERT_EQ(capture.errors().size(), 1u);
  EXPECT_TRUE(capture.hasError("nope.json"));
}

TEST_F(FileUtilsTest, AtomicWriteReplacesWholeFileAndReportsFailedOpen) {
  std::string path = (dir_ / "data.txt").string();
  ASSERT_TRUE(FileUtils::writeStringToFile("first", path));
  ASSERT_TRUE(FileUtils::writeStringToFile("second", path));
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "second");
  std::string error;
  // The parent folder is missing and is not created, so opening fails and the reason arrives
  // through the third argument.
  EXPECT_FALSE(FileUtils::writeStringToFile("x", (dir_ / "no/such/dir/f.txt").string(), &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
  // Neither the two successful writes nor the failed one may leave a temporary file behind.
  for (const auto& entry : fs::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

TEST_F(FileUtilsTest, WritablePathEndsWithSeparator) {
  FileUtils::instance().setWritablePath((dir_ / "w").string());
  std::string w = FileUtils::instance().getWritablePath();
  EXPECT_EQ(w.back(), '/');
  // The test never creates this folder itself, so it has to exist by the time the path is handed
  // out.
  EXPECT_TRUE(fs::is_directory(w));
}

TEST(JsonTest, BrokenJsonGivesErrorLineNamingTheSource) {
  LogCapture capture;
  // The text is cut off after the key. The second argument names the source for the error line; no
  // such file is needed.
  EXPECT_FALSE(parseJson("{\"a\":", "DesignDatas/x.json").has_value());
  EXPECT_TRUE(capture.hasError("DesignDatas/x.json"));
}

TEST(JsonTest, WholeNumbersAreWrittenWithoutFraction) {
  Value v = {{"channel", 6173.0}, {"list", {1.0, 2.5}}, {"state", false}};
  // 6173.0 and 1.0 lose their fraction while 2.5 keeps it.
  EXPECT_EQ(toJsonText(v), R"({"channel":6173,"list":[1,2.5],"state":false})");
}

TEST(JsonTest, DefaultedReadersNeverThrow) {
  Value row = {{"id", 3}, {"name", "x"}, {"f", 2.9}};
  EXPECT_EQ(getInt(row, "id"), 3);
  // Fractions are cut off, not rounded: 2.9 gives 2. A value of another type, or a row that is no
  // object, gives the fallback.
  EXPECT_EQ(getInt(row, "f"), 2);
  EXPECT_EQ(getInt(row, "name", -1), -1);
  EXPECT_EQ(getInt(Value::array(), "id", 7), 7);
  EXPECT_EQ(getString(row, "missing", "d"), "d");
  EXPECT_TRUE(getField(row, "nothing").is_null());
}

}  // namespace
