#include <gtest/gtest.h>

#include "app/tools/Common.h"
#include "engine/io/Log.h"
#include "game/datas/StateFixture.h"

namespace {

using engine::Value;
using kx::DataManager;

class TaskListTest : public kxtest::StateFixture {
 protected:
  // Chain heads 1, 8 and 15 and two later tasks, not in id order.
  void loadTasks() {
    loadTable("task", Value::parse(R"([{"id":15,"name":"c"},{"id":1,"name":"a"},{"id":2,"name":"a2"},
                                       {"id":8,"name":"b"},{"id":9,"name":"b2"}])"));
  }
  std::vector<long long> progressIds() const {
    std::vector<long long> ids;
    for (const auto& entry : DataManager.curMissonID) ids.push_back(engine::getInt(entry, "id"));
    return ids;
  }
  std::vector<long long> rowIds() const {
    std::vector<long long> ids;
    for (const auto& row : DataManager.RenWuTab) ids.push_back(engine::getInt(row, "id"));
    return ids;
  }
  Value fileValue() {
    std::ifstream in(writable("data.txt"));
    return Value::parse(in, nullptr, false);
  }
};

TEST_F(TaskListTest, FirstRunWritesTheDefaultsAndPicksTheChainHeadRows) {
  loadTasks();
  kx::loadTaskList();
  EXPECT_EQ(fileValue(), kx::defaultTaskProgress());
  EXPECT_EQ(progressIds().size(), 20u);
  EXPECT_EQ(rowIds(), (std::vector<long long>{15, 1, 8}));  // design table order
}

TEST_F(TaskListTest, FileEntriesAreCheckedOnLoad) {
  struct Case {
    const char* name;
    const char* file;
    std::vector<long long> ids;
    std::vector<long long> rows;
  };
  const Case cases[] = {
      {"kept in file order", R"([{"state":true,"id":9},{"id":1,"state":false}])", {9, 1}, {1, 9}},
      {"id 0 dropped", R"([{"id":0,"state":false},{"id":2,"state":true},{"id":0,"state":true}])", {2}, {2}},
      {"repeated id dropped", R"([{"id":8,"state":true},{"id":8,"state":false}])", {8}, {8}},
      {"unknown id dropped", R"([{"id":77,"state":false},{"id":15,"state":false}])", {15}, {15}},
      {"malformed entries dropped", R"([5,{"id":"8"},{"state":true},{"id":1.5},{"id":1}])", {1}, {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetAll();
    loadTasks();
    put("writable/data.txt", c.file);
    engine::LogCapture capture;
    kx::loadTaskList();
    EXPECT_TRUE(capture.errors().empty());
    EXPECT_EQ(progressIds(), c.ids);
    EXPECT_EQ(rowIds(), c.rows);
  }
  // States come from the file; the file itself is left as it was.
  resetAll();
  loadTasks();
  put("writable/data.txt", R"([{"state":true,"id":9}])");
  kx::loadTaskList();
  EXPECT_TRUE(engine::getBool(DataManager.curMissonID[0], "state"));
  EXPECT_EQ(fileValue(), Value::parse(R"([{"state":true,"id":9}])"));
}

TEST_F(TaskListTest, BrokenFileCountsAsAbsent) {
  const char* files[] = {R"([{"id":1,"state":fal)", R"({"id":1,"state":false})", ""};
  for (const char* file : files) {
    SCOPED_TRACE(file);
    resetAll();
    loadTasks();
    put("writable/data.txt", file);
    engine::LogCapture capture;
    kx::loadTaskList();
    EXPECT_EQ(capture.errors().size(), 1u);
    EXPECT_TRUE(capture.hasError("data.txt"));
    EXPECT_EQ(DataManager.curMissonID, kx::defaultTaskProgress());
    EXPECT_EQ(fileValue(), kx::defaultTaskProgress());
    EXPECT_EQ(rowIds(), (std::vector<long long>{15, 1, 8}));
  }
}

TEST_F(TaskListTest, WithoutATaskTableNoIdCountsAsUnknown) {
  put("writable/data.txt", R"([{"id":77,"state":false},{"id":0,"state":false}])");
  kx::loadTaskList();
  EXPECT_EQ(progressIds(), (std::vector<long long>{77}));
  EXPECT_TRUE(DataManager.RenWuTab.empty());
}

TEST_F(TaskListTest, SaveWritesOnlyIdAndState) {
  DataManager.curMissonID = Value::parse(R"([{"id":8,"state":true,"extra":1},{"id":2}])");
  ASSERT_TRUE(kx::saveTaskList());
  EXPECT_EQ(kx::readFromDoc(), R"([{"id":8,"state":true},{"id":2,"state":false}])");
}

TEST_F(TaskListTest, FileFaults) {
  EXPECT_EQ(kx::readFromDoc(), "");
  put("blocked", "a file where a folder should be");
  engine::FileUtils::instance().setWritablePath((dir_ / "blocked").string());
  engine::LogCapture capture;
  EXPECT_FALSE(kx::writeToDoc("[]"));
  ASSERT_EQ(capture.errors().size(), 1u);
  EXPECT_TRUE(capture.hasError("Not a directory"));
}

}  // namespace
