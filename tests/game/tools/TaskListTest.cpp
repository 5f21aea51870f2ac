/*
 * Checks how the task list is loaded, defaulted and saved. A typical test fills the design table,
 * writes data.txt, calls a loader and compares what it leaves in the shared DataManager: the
 * progress entries in curMissonID and the table rows picked for them in RenWuTab. That state
 * outlives a load, so a test that needs a fresh start calls resetAll and then fills the table
 * again before loading.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/tools/Common.h"
#include "engine/io/Log.h"
#include "game/datas/StateFixture.h"

namespace {

using engine::Value;
using kx::DataManager;

class TaskListTest : public kxtest::StateFixture {
 protected:
  // Chains 1 -> 2, 8 -> 9 and 15 (heads of the game's chains), not in id order.
  void loadTasks() {
    // afterid names the next task of a chain. Id 15 stands first so that table order and id order
    // differ: the chain heads are expected as rows 15, 1, 8, not 1, 8, 15.
    loadTable("task", Value::parse(R"([{"id":15,"name":"c"},{"id":1,"name":"a","afterid":2},{"id":2,"name":"a2"},
                                       {"id":8,"name":"b","afterid":9},{"id":9,"name":"b2"}])"));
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
  // A file's text loaded afresh: the progress ids and the rows it gives, and no error line.
  struct LoadCase {
    const char* name;
    const char* file;
    // Order counts in both lists. Progress ids keep the file's order with restarted chains after
    // them, while rows follow the design table: a file holding just id 9 gives ids 9, 1, 15 and
    // rows 15, 1, 9.
    std::vector<long long> ids;
    std::vector<long long> rows;
  };
  void expectLoad(const LoadCase& c) {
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
  Value fileValue() {
    std::ifstream in(writable("data.txt"));
    return Value::parse(in, nullptr, false);
  }
};

TEST_F(TaskListTest, FirstRunWritesTheDefaultsAndPicksTheChainHeadRows) {
  loadTasks();
  kx::loadTaskList();
  EXPECT_EQ(fileValue(), kx::defaultTaskProgress());
  // The defaults are not cut down to the table: all 20 entries stay, though the table here has
  // five ids and three of the entries find a row.
  EXPECT_EQ(progressIds().size(), 20u);
  EXPECT_EQ(rowIds(), (std::vector<long long>{15, 1, 8}));  // design table order
}

TEST_F(TaskListTest, FileEntriesAreCheckedOnLoad) {
  // Every file here still covers the three chains after its drops, so no chain is restarted and
  // the drops alone shape the result. Of two entries with one id, the first wins.
  const LoadCase cases[] = {
      {"kept in file order", R"([{"state":true,"id":9},{"id":1,"state":false},{"id":15}])", {9, 1, 15}, {15, 1, 9}},
      {"id 0 dropped", R"([{"id":0,"state":false},{"id":2,"state":true},{"id":8},{"id":0},{"id":15}])", {2, 8, 15},
       {15, 2, 8}},
      {"repeated id dropped", R"([{"id":8,"state":true},{"id":8,"state":false},{"id":1},{"id":15}])", {8, 1, 15},
       {15, 1, 8}},
      {"unknown id dropped", R"([{"id":77,"state":false},{"id":15,"state":false},{"id":1},{"id":8}])", {15, 1, 8},
       {15, 1, 8}},
      {"malformed entries dropped", R"([5,{"id":"8"},{"state":true},{"id":1.5},{"id":1},{"id":8},{"id":15}])",
       {1, 8, 15}, {15, 1, 8}},
  };
  for (const auto& c : cases) expectLoad(c);
  // States come from the file; the file itself is left as it was.
  resetAll();
  loadTasks();
  // Chains 1 and 15 are missing here and get added in memory, but the loader must not write them
  // back.
  put("writable/data.txt", R"([{"state":true,"id":9}])");
  kx::loadTaskList();
  EXPECT_TRUE(engine::getBool(DataManager.curMissonID[0], "state"));
  EXPECT_EQ(fileValue(), Value::parse(R"([{"state":true,"id":9}])"));
}

TEST_F(TaskListTest, EveryChainTheFileDoesNotHoldStartsAgain) {
  // An entry anywhere in a chain holds the whole chain: id 9 stands for 8 -> 9, so 8 is not
  // started again.
  const LoadCase cases[] = {
      {"no entries", "[]", {1, 8, 15}, {15, 1, 8}},
      {"only entries that are dropped", R"([{"id":0},{"id":77}])", {1, 8, 15}, {15, 1, 8}},
      {"some chains", R"([{"id":9,"state":true}])", {9, 1, 15}, {15, 1, 9}},
      // A finished chain is held by its mark and is not offered again.
      {"a finished chain", R"([{"id":-2,"state":false},{"id":-9},{"id":15}])", {-2, -9, 15}, {15}},
  };
  for (const auto& c : cases) expectLoad(c);
  // A finished mark is a chain that is over, not an entry the loader throws away.
  resetAll();
  loadTasks();
  // The mark is the negated id of the chain's last task, -2 for 1 -> 2. It is stored with state
  // true here, yet must load as false.
  put("writable/data.txt", R"([{"id":-2,"state":true},{"id":8},{"id":15}])");
  engine::LogCapture capture;
  kx::loadTaskList();
  EXPECT_FALSE(capture.hasLine("dropped"));
  EXPECT_FALSE(capture.hasLine("missing"));
  EXPECT_FALSE(engine::getBool(DataManager.curMissonID[0], "state"));
  EXPECT_EQ(kx::finishedChainMark(2), -2);
}

TEST_F(TaskListTest, EachAccountHasItsOwnList) {
  loadTasks();
  // The device's list from before belongs to the first account that logs in.
  put("writable/data.txt", R"([{"id":2,"state":true},{"id":8},{"id":15}])");
  // The load takes data.txt over for account 101 and removes it, so account 202 below cannot
  // inherit the same entries.
  kx::loadAccountTaskList(101);
  EXPECT_EQ(progressIds(), (std::vector<long long>{2, 8, 15}));
  EXPECT_FALSE(std::filesystem::exists(writable("data.txt")));
  DataManager.curMissonID[1]["state"] = true;
  // saveTaskList takes no account: it writes to the one loaded last, so a save must come before
  // the next account is loaded.
  ASSERT_TRUE(kx::saveTaskList());

  // Another account on the device starts at the chain heads with nothing done.
  kx::loadAccountTaskList(202);
  EXPECT_EQ(DataManager.curMissonID, kx::defaultTaskProgress());
  EXPECT_EQ(rowIds(), (std::vector<long long>{15, 1, 8}));
  DataManager.curMissonID[0]["state"] = true;
  ASSERT_TRUE(kx::saveTaskList());

  // Each finds its own again, in a later start too.
  resetAll();
  loadTasks();
  // Entry 0 was true in the device's old list and entry 1 was set before the save; both must
  // survive.
  kx::loadAccountTaskList(101);
  EXPECT_EQ(progressIds(), (std::vector<long long>{2, 8, 15}));
  EXPECT_TRUE(engine::getBool(DataManager.curMissonID[0], "state"));
  EXPECT_TRUE(engine::getBool(DataManager.curMissonID[1], "state"));
  EXPECT_EQ(rowIds(), (std::vector<long long>{15, 2, 8}));
  kx::loadAccountTaskList(202);
  EXPECT_TRUE(engine::getBool(DataManager.curMissonID[0], "state"));
  EXPECT_EQ(engine::getInt(DataManager.curMissonID[0], "id"), 1);
}

TEST_F(TaskListTest, BrokenFileCountsAsAbsent) {
  // Truncated JSON and an object in place of a list are treated alike: one error line, then the
  // defaults in memory and written over the file.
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
  // Id 77 passes because there is no table to check it against. Id 0 is dropped even so, and no
  // chain is restarted.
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
  // The writable folder is now a regular file, so opening anything below it fails with the
  // system's own message.
  engine::FileUtils::instance().setWritablePath((dir_ / "blocked").string());
  engine::LogCapture capture;
  EXPECT_FALSE(kx::writeToDoc("[]"));
  ASSERT_EQ(capture.errors().size(), 1u);
  EXPECT_TRUE(capture.hasError("Not a directory"));
}

}  // namespace
