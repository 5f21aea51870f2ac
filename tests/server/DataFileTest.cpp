// The data file as it is found at start: of the wrong shape, left by a cut-short save, and
// who may read it.
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "ServerFixture.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Log.h"

namespace {

std::string readFile(const std::string& path) { return engine::FileUtils::instance().getStringFromFile(path).value_or(""); }

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class DataFileTest : public ServerFixture {
 protected:
  // One registered account, the server stopped, the stored file changed by `edit`.
  void storeEdited(const std::function<void(Value& account)>& edit) {
    ServerTestClient c = newPlayer(51);
    server_.reset();
    Value state = Value::parse(readFile(dataFile_));
    edit(state["accounts"][0]);
    writeFile(dataFile_, state.dump(1));
  }
};

struct ShapeCase {
  const char* name;
  const char* field;  // a field of the player, "player" itself, or a field of the account after "account."
  const char* json;
};

class DataFileShapeTest : public DataFileTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(DataFileShapeTest, AFileOfTheWrongShapeIsRefusedAtStartAndLeftAsItIs) {
  const ShapeCase k = GetParam();
  storeEdited([&](Value& account) {
    const std::string field = k.field;
    Value& target = field == "player"                ? account["player"]
                    : field.rfind("account.", 0) == 0 ? account[field.substr(8)]
                                                      : account["player"][field];
    target = Value::parse(k.json);
  });
  const std::string stored = readFile(dataFile_);

  engine::LogCapture capture;
  EXPECT_FALSE(startServer());
  ASSERT_EQ(capture.errors().size(), 1u);
  EXPECT_NE(capture.errors()[0].find("wrong shape"), std::string::npos) << capture.errors()[0];
  const std::string field = k.field;
  EXPECT_NE(capture.errors()[0].find(field.substr(field.rfind('.') + 1)), std::string::npos) << capture.errors()[0];
  EXPECT_EQ(readFile(dataFile_), stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, DataFileShapeTest,
                         ::testing::Values(ShapeCase{"PlayerNumber", "player", "5"},
                                           ShapeCase{"PlayerList", "player", "[]"},
                                           ShapeCase{"ItemListOfNumbers", "itemList", "[1]"},
                                           ShapeCase{"ActorsAsText", "actorinfo", "\"x\""},
                                           ShapeCase{"EquipmentsRecord", "equipments", "{}"},
                                           ShapeCase{"MailsOfNumbers", "account.mails", "[3]"},
                                           ShapeCase{"FriendsNumber", "account.friends", "7"},
                                           ShapeCase{"FightList", "account.fight", "[1]"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Missing and null fields are read with their defaults: every reply still comes.
TEST_F(DataFileTest, AnEmptyPlayerOrNullListsAreServedWithDefaults) {
  for (const char* json : {R"({"userId":100001})", R"({"userId":100001,"actorinfo":null,"itemList":null})"}) {
    SCOPED_TRACE(json);
    storeEdited([&](Value& account) { account["player"] = Value::parse(json); });
    ASSERT_TRUE(startServer());
    ServerTestClient c = client();
    ASSERT_NE(c.login(51), 2);
    const auto reply = c.send(1001);
    EXPECT_EQ(reply.resultCode, 2);
    EXPECT_EQ(engine::getInt(reply.body, "userId"), 100001);
    EXPECT_TRUE(reply.body["itemList"].empty());
    EXPECT_EQ(c.send(1016).resultCode, 2) << "friend lists read the stored players too";
    EXPECT_EQ(c.send(1024).resultCode, 2);
    std::filesystem::remove(dataFile_);
    restartServer();
  }
}

// Registration refuses an identity without a positive channelUId; a file from before that rule
// may hold one, and the login refuses it too, whatever the file says.
TEST_F(DataFileTest, AStoredAccountWithoutAChannelUIdIsNotReachedByALogin) {
  storeEdited([](Value& account) { account["channelUId"] = 0; });
  ASSERT_TRUE(startServer());
  ServerTestClient c = client();
  EXPECT_EQ(c.login(0), 2);
  EXPECT_EQ(c.send(1001).resultCode, 4);
  EXPECT_EQ(c.login(51), 2);
}

// An account stored before the task tally was kept: its purchases and battles are unknown, so
// the goals that count them are met, while those its record shows are still checked.
TEST_F(DataFileTest, AnAccountWithoutATallyKeepsItsTasksClaimable) {
  storeEdited([](Value& account) { account.erase("tally"); });
  ASSERT_TRUE(startServer());
  ServerTestClient c = client();
  ASSERT_EQ(c.login(51), 1);
  EXPECT_EQ(result(c.send(1026, {{"taskId", 15}})), 1);   // an item bought
  EXPECT_EQ(result(c.send(1026, {{"taskId", 38}})), 1);   // endless kills
  EXPECT_EQ(result(c.send(1026, {{"taskId", 114}})), 2);  // level 1 is not won
  EXPECT_EQ(result(c.send(1026, {{"taskId", 22}})), 2);   // the hero is at level 1
}

TEST_F(DataFileTest, TheFileIsReadableByItsOwnerOnlyAndStaleTemporariesGo) {
  newPlayer(61);
  struct stat info {};
  ASSERT_EQ(::stat(dataFile_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // A save killed between writing its temporary file and the rename; a live writer's stays.
  server_.reset();
  const std::string stale = dataFile_ + ".tmp999999999";
  const std::string live = dataFile_ + ".tmp1";  // init always runs
  const std::string other = (dir_ / "notes.tmp5").string();
  for (const auto& path : {stale, live, other}) writeFile(path, "{\"accounts\":[");
  ::chmod(dataFile_.c_str(), 0644);  // written by an older server
  ASSERT_TRUE(startServer());
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(live));
  EXPECT_TRUE(std::filesystem::exists(other));
  ASSERT_EQ(::stat(dataFile_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_NE(client().login(61), 2) << "the account survived";
}

// Lists of ids holding things that are no ids: those entries are passed over, the rest served.
TEST_F(DataFileTest, FriendListsWithEntriesThatAreNoIdsAreServed) {
  storeEdited([](Value& account) {
    account["friends"] = Value::parse(R"(["x", {"id": 1}, null, 90001])");
    account["invited"] = Value::parse(R"([[90002], "90003"])");
    account["requested"] = Value::parse(R"([true])");
  });
  ASSERT_TRUE(startServer());
  ServerTestClient c = client();
  ASSERT_NE(c.login(51), 2);
  const auto reply = c.send(1016);
  ASSERT_EQ(reply.resultCode, 2);
  ASSERT_EQ(reply.body["friends"].size(), 1u);
  EXPECT_EQ(engine::getInt(reply.body["friends"][0], "friendId"), 90001);
  EXPECT_TRUE(reply.body["invited"].empty());
  EXPECT_EQ(result(c.send(1017, {{"reqId", 90004}})), 1);
}

}  // namespace
