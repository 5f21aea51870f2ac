/*
 * Checks the type rules for entries of data.txt and that one log line counts all the drops of a
 * load.
 */
#include <gtest/gtest.h>

#include "app/tools/Common.h"
#include "engine/io/Log.h"
#include "game/datas/StateFixture.h"

namespace {

using engine::Value;
using kx::DataManager;

using TaskListTypesTest = kxtest::StateFixture;

TEST_F(TaskListTypesTest, EntriesOfTheWrongTypesAreDroppedWithOneLogLine) {
  loadTable("task", Value::parse(R"([{"id":1},{"id":2},{"id":8}])"));
  // Dropped are 1.5, the numeric state, the text state and the unknown 77, which makes four. A
  // dropped entry does not use up its id, so the later 8.0 is accepted as id 8 with state false.
  put("writable/data.txt", R"([{"id":1.5,"state":1},{"id":2,"state":1},{"id":8,"state":"yes"},
                              {"id":1,"state":true},{"id":77,"state":false},{"id":8.0}])");
  engine::LogCapture capture;
  kx::loadTaskList();

  EXPECT_EQ(DataManager.curMissonID, Value::parse(R"([{"id":1,"state":true},{"id":8,"state":false}])"));
  EXPECT_EQ(capture.countLines("entries dropped"), 1);
  EXPECT_TRUE(capture.hasLine("data.txt: 4 entries dropped"));
}

}  // namespace
