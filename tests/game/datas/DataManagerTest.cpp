/*
 * Checks the game's data store: loading tables from res/, looking them up by key, kind or id,
 * spending gold, and keeping the small identity file in the writable folder. The tests work on one
 * global DataManager, so those that need an empty store rely on a reset. Files are written with
 * put() below the fixture's own directory, and loadTable() and setRecord() supply tables and the
 * player record. A LogCapture is created just before the calls whose log lines it should see.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/io/Log.h"
#include "game/datas/StateFixture.h"

namespace {

using engine::Value;
using kx::DataManager;

class DataManagerTest : public kxtest::StateFixture {};

TEST_F(DataManagerTest, LoadFileDataByFileState) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
    bool loaded;
    size_t rows;
  };
  const Case cases[] = {
      {"missing file gives an empty list", nullptr, true, 0},
      {"a list of rows", R"([{"id":1},{"id":2}])", true, 2},
      {"text that does not decode", R"([{"id":1},)", false, 0},
      {"a value that is not a list", R"({"id":1})", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The store is global, so a table loaded by the previous case could otherwise answer this
    // lookup.
    kx::resetDataManager();
    // The file of the previous case is still on disk and is removed, so that a case without text
    // really meets a missing file.
    std::filesystem::remove(dir_ / "res/DesignDatas/t.json");
    if (c.text) put("res/DesignDatas/t.json", c.text);
    engine::LogCapture capture;
    DataManager.loadFileData("t", "DesignDatas/t.json");
    if (c.loaded) {
      EXPECT_TRUE(capture.errors().empty());
      const Value* table = DataManager.getDataForKey("t");
      ASSERT_NE(table, nullptr);
      ASSERT_TRUE(table->is_array());
      EXPECT_EQ(table->size(), c.rows);
    } else {
      // A file that fails to load must be reported exactly once, and the table must stay absent
      // instead of becoming an empty list.
      ASSERT_EQ(capture.errors().size(), 1u);
      EXPECT_TRUE(capture.hasError("DesignDatas/t.json"));
      EXPECT_EQ(DataManager.getDataForKey("t"), nullptr);
      EXPECT_TRUE(capture.hasLine("数据中没有该表"));
    }
  }
}

TEST_F(DataManagerTest, BrokenReloadKeepsWhatWasLoadedAndEmptyArgumentsDoNothing) {
  loadTable("item", Value::array({{{"id", 1}, {"itemtime", 5}}}));
  put("res/DesignDatas/item.json", "not json");
  DataManager.loadFileData("item", "DesignDatas/item.json");
  // The row loaded before survives the failed reload, so a damaged file can't empty a table in
  // use.
  EXPECT_EQ(DataManager.getDataForKey("item")->size(), 1u);

  DataManager.loadFileData("", "DesignDatas/item.json");
  DataManager.loadFileData("gold", "");
  // The single entry is "item": neither an empty key nor an empty path may add one.
  EXPECT_EQ(DataManager.datas.size(), 1u);

  engine::LogCapture capture;
  EXPECT_EQ(DataManager.getDataForKey(""), nullptr);
  EXPECT_TRUE(capture.hasLine("输入的表名为空"));
}

TEST_F(DataManagerTest, CombatTablesByKindAndTaskRowsById) {
  const char* keys[] = {"monster", "item", "gold", "boss_little", "boss_big"};
  // Stamps each table with its own key, so the lookup by number shows which table it chose: kind 3
  // must return the one marked "gold".
  for (int i = 0; i < 5; ++i) loadTable(keys[i], Value::array({{{"id", 1}, {"kind", keys[i]}}}));
  for (int kind = 1; kind <= 5; ++kind) {
    const Value* table = DataManager.getCombatDataForKey(kind);
    ASSERT_NE(table, nullptr) << kind;
    EXPECT_EQ(engine::getString((*table)[0], "kind"), keys[kind - 1]);
  }
  // Kinds run from 1 to 5, and the neighbours on both sides must give null.
  EXPECT_EQ(DataManager.getCombatDataForKey(0), nullptr);
  EXPECT_EQ(DataManager.getCombatDataForKey(6), nullptr);

  EXPECT_EQ(DataManager.taskFind(8), nullptr);  // "task" not loaded
  loadTable("task", Value::array({{{"id", 1}, {"n", "a"}}, {{"id", 8}, {"n", "b"}}, {{"id", 8}, {"n", "c"}}}));
  ASSERT_NE(DataManager.taskFind(8), nullptr);
  // Two rows share id 8, and the first in table order wins.
  EXPECT_EQ(engine::getString(*DataManager.taskFind(8), "n"), "b");
  EXPECT_EQ(DataManager.taskFind(9), nullptr);
}

TEST_F(DataManagerTest, FreshStoreHasNoPlayerDataYet) {
  EXPECT_EQ(DataManager.baseData(), nullptr);
  EXPECT_FALSE(DataManager.userData.contains("missionsData"));
  EXPECT_EQ(engine::getString(DataManager.userData, "fighting"), "660");
  EXPECT_EQ(DataManager.curMissonID.size(), 20u);
  // The last of the twenty entries starts at task 114.
  EXPECT_EQ(engine::getInt(DataManager.curMissonID[19], "id"), 114);
  EXPECT_EQ(engine::getInt(DataManager.petData, "addhp"), 115);
  DataManager.useGold(10);  // no record: nothing to change
  EXPECT_EQ(DataManager.baseData(), nullptr);
}

TEST_F(DataManagerTest, UseGoldNeverGoesBelowZero) {
  // Each row is the gold before, the amount spent and the gold left: 100 less 130 would be -30 and
  // must stop at 0.
  const long long cases[][3] = {{100, 30, 70}, {100, 100, 0}, {100, 130, 0}, {0, 5, 0}};
  for (const auto& c : cases) {
    setRecord({{"gold", c[0]}});
    DataManager.useGold(c[1]);
    EXPECT_EQ(engine::getInt(record(), "gold"), c[2]) << c[0] << " - " << c[1];
  }
}

TEST_F(DataManagerTest, IdentityFileRoundTripsAndIsOwnerOnly) {
  EXPECT_FALSE(DataManager.readDataToFile(kx::kChannelFileName).has_value());

  // An older file that others could read is replaced by an owner-only one.
  put("writable/userChannel.txt", "{}");
  ::chmod(writable("userChannel.txt").c_str(), 0644);
  ASSERT_TRUE(DataManager.writeDataToFile({{"channelUId", 42}, {"channel", 6173}}, kx::kChannelFileName));

  std::ifstream in(writable("userChannel.txt"));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The keys come out in sorted order, with channel before channelUId, although they were passed
  // the other way round.
  EXPECT_EQ(text, R"({"channel":6173,"channelUId":42})");
  struct stat info {};
  ASSERT_EQ(::stat(writable("userChannel.txt").c_str(), &info), 0);
  // The mask keeps only the permission bits, and 0600 means read and write for the owner and
  // nothing for others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  auto back = DataManager.readDataToFile(kx::kChannelFileName);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(engine::getInt(*back, "channelUId"), 42);
  // Exactly one entry may remain in the folder, so writing must leave no temporary file beside the
  // real one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_ / "writable"), {}), 1);
}

TEST_F(DataManagerTest, IdentityFileFaults) {
  {
    SCOPED_TRACE("a broken file reads as none with one error line");
    put("writable/userChannel.txt", R"({"channel":6173,)");
    engine::LogCapture capture;
    EXPECT_FALSE(DataManager.readDataToFile(kx::kChannelFileName).has_value());
    EXPECT_EQ(capture.errors().size(), 1u);
  }
  {
    SCOPED_TRACE("a write that cannot open its file fails with the system's message");
    // A path that runs through a regular file can't be opened by any user, so this fails even
    // where permissions would not stop the write.
    put("blocked", "a file where a folder should be");
    engine::FileUtils::instance().setWritablePath((dir_ / "blocked").string());
    engine::LogCapture capture;
    EXPECT_FALSE(DataManager.writeDataToFile({{"channel", 6173}, {"channelUId", 98765}}, kx::kChannelFileName));
    ASSERT_EQ(capture.errors().size(), 1u);
    EXPECT_TRUE(capture.hasError("Not a directory"));
    // Error lines may be passed on, so the user id from the data must not appear in them.
    for (const auto& line : capture.errors()) EXPECT_EQ(line.find("98765"), std::string::npos);
  }
}

}  // namespace
