// The stored accounts as they are found at start: of the wrong shape, in the data file of an
// older server that is imported, left by a cut-short save, and who may read them.
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "ServerFixture.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Log.h"
#include "server/AccountDatabase.h"
#include "server/AccountStore.h"

namespace {

std::string readFile(const std::string& path) { return engine::FileUtils::instance().getStringFromFile(path).value_or(""); }

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class DataFileTest : public ServerFixture {
 protected:
  // The data file of an older server, beside the database it is imported into.
  std::string olderFile() const { return (dir_ / "accounts.json").string(); }

  void removeDatabase() {
    for (const char* ending : {"", "-wal", "-shm"}) std::filesystem::remove(dataFile_ + ending);
  }

  // One registered account, the server stopped, its stored record changed by `edit`: in the
  // database, or in the data file of an older server that is there instead of the database.
  void storeEdited(bool inOlderFile, const std::function<void(Value& account)>& edit) {
    ServerTestClient c = newPlayer(51);
    server_.reset();
    if (inOlderFile) {
      Value state = storedState();
      edit(state["accounts"][0]);
      removeDatabase();
      writeFile(olderFile(), state.dump(1));
      dataFile_ = olderFile();
      return;
    }
    standin::AccountStore store;
    ASSERT_TRUE(store.load(dataFile_));
    standin::AccountStore::Account& account = *store.accounts().at(0);
    edit(account.record);
    ASSERT_TRUE(store.persist(store.record(account)));
  }
};

struct ShapeCase {
  const char* name;
  const char* field;  // a field of the player, "player" itself, or a field of the account after "account."
  const char* json;
};

class DataFileShapeTest : public DataFileTest, public ::testing::WithParamInterface<std::tuple<ShapeCase, bool>> {};

TEST_P(DataFileShapeTest, AFileOfTheWrongShapeIsRefusedAtStartAndLeftAsItIs) {
  const auto [k, inOlderFile] = GetParam();
  storeEdited(inOlderFile, [&](Value& account) {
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
  if (inOlderFile) EXPECT_FALSE(std::filesystem::exists(dir_ / "accounts.db")) << "no database is made for it";
}

INSTANTIATE_TEST_SUITE_P(Cases, DataFileShapeTest,
                         ::testing::Combine(::testing::Values(ShapeCase{"PlayerNumber", "player", "5"},
                                                              ShapeCase{"PlayerList", "player", "[]"},
                                                              ShapeCase{"ItemListOfNumbers", "itemList", "[1]"},
                                                              ShapeCase{"ActorsAsText", "actorinfo", "\"x\""},
                                                              ShapeCase{"EquipmentsRecord", "equipments", "{}"},
                                                              ShapeCase{"MailsOfNumbers", "account.mails", "[3]"},
                                                              ShapeCase{"FriendsNumber", "account.friends", "7"},
                                                              ShapeCase{"FightList", "account.fight", "[1]"}),
                                            ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "InAnOlderFile" : "InTheDatabase");
                         });

TEST_F(DataFileTest, ARecordThatDoesNotParseStopsTheStartAndIsLeftAsItIs) {
  newPlayer(51);
  server_.reset();
  {
    standin::AccountDatabase database;
    std::string error;
    ASSERT_TRUE(database.open(dataFile_, error)) << error;
    ASSERT_TRUE(database.write({{1, "{\"userId\": 100001, \"player\": {"}}, 100002, error)) << error;
  }
  const std::string stored = readFile(dataFile_);
  engine::LogCapture capture;
  EXPECT_FALSE(startServer());
  ASSERT_EQ(capture.errors().size(), 1u);
  EXPECT_NE(capture.errors()[0].find("damaged"), std::string::npos) << capture.errors()[0];
  EXPECT_EQ(readFile(dataFile_), stored);
}

// Missing and null fields are read with their defaults: every reply still comes.
TEST_F(DataFileTest, AnEmptyPlayerOrNullListsAreServedWithDefaults) {
  for (const char* json : {R"({"userId":100001})", R"({"userId":100001,"actorinfo":null,"itemList":null})"}) {
    SCOPED_TRACE(json);
    storeEdited(false, [&](Value& account) { account["player"] = Value::parse(json); });
    ASSERT_TRUE(startServer());
    ServerTestClient c = client();
    ASSERT_NE(c.login(51), 2);
    const auto reply = c.send(1001);
    EXPECT_EQ(reply.resultCode, 2);
    EXPECT_EQ(engine::getInt(reply.body, "userId"), 100001);
    EXPECT_TRUE(reply.body["itemList"].empty());
    EXPECT_EQ(c.send(1016).resultCode, 2) << "friend lists read the stored players too";
    EXPECT_EQ(c.send(1024).resultCode, 2);
    server_.reset();
    removeDatabase();
    ASSERT_TRUE(startServer());
  }
}

// Registration refuses an identity without a positive channelUId; a file from before that rule
// may hold one, and the login refuses it too, whatever the file says.
TEST_F(DataFileTest, AStoredAccountWithoutAChannelUIdIsNotReachedByALogin) {
  storeEdited(true, [](Value& account) { account["channelUId"] = 0; });
  ASSERT_TRUE(startServer());
  ServerTestClient c = client();
  EXPECT_EQ(c.login(0), 2);
  EXPECT_EQ(c.send(1001).resultCode, 4);
  EXPECT_EQ(c.login(51), 2);
}

// An account stored before the task tally was kept: its purchases and battles are unknown, so
// the goals that count them are met, while those its record shows are still checked.
TEST_F(DataFileTest, AnAccountWithoutATallyKeepsItsTasksClaimable) {
  storeEdited(false, [](Value& account) { account.erase("tally"); });
  ASSERT_TRUE(startServer());
  ServerTestClient c = client();
  ASSERT_EQ(c.login(51), 1);
  EXPECT_EQ(result(c.send(1026, {{"taskId", 15}})), 1);   // an item bought
  EXPECT_EQ(result(c.send(1026, {{"taskId", 38}})), 1);   // endless kills
  EXPECT_EQ(result(c.send(1026, {{"taskId", 114}})), 2);  // level 1 is not won
  EXPECT_EQ(result(c.send(1026, {{"taskId", 22}})), 2);   // the hero is at level 1
}

// An older server kept the accounts in one JSON document, written as the database's records
// read: its players log in to the progress they had, once it is imported, and the file stays.
TEST_F(DataFileTest, AnOlderDataFileIsImportedOnceAndItsPlayersKeepTheirProgress) {
  ServerTestClient c = newPlayer(71);
  ASSERT_EQ(result(c.send(1007, {{"itemId", 4}})), 1);
  ASSERT_EQ(result(c.send(1029, {{"step", 9}})), 1);
  ASSERT_EQ(result(c.send(1004, {{"actorId", 1}})), 1);
  newPlayer(72);
  const Value before = player(c);
  server_.reset();
  Value state = storedState();
  ASSERT_EQ(state["accounts"].size(), 2u);
  state["nextUserId"] = 100007;
  removeDatabase();
  const std::string older = state.dump(1);
  writeFile(olderFile(), older);

  const std::string database = dataFile_;
  dataFile_ = olderFile();
  ASSERT_TRUE(startServer());
  ServerTestClient again = client();
  ASSERT_EQ(again.login(71), 1);
  EXPECT_EQ(player(again), before);
  EXPECT_EQ(client().login(72), 1);
  ServerTestClient next = client();
  ASSERT_EQ(next.registerAccount(73), 1);
  EXPECT_EQ(player(next)["userId"], 100007) << "the next id is the file's";
  EXPECT_EQ(readFile(olderFile()), older);
  EXPECT_TRUE(std::filesystem::exists(database));

  // Progress after the import is what a later start finds: the file is not read again.
  ASSERT_EQ(result(again.send(1029, {{"step", 12}})), 1);
  restartServer();
  ServerTestClient later = client();
  ASSERT_EQ(later.login(71), 1);
  EXPECT_EQ(player(later)["guideStep"], 12);
  EXPECT_EQ(readFile(olderFile()), older);
}

// An answer waits for its change to be in the log only; the log reaches the database file
// itself soon after, which is what a cut-off machine keeps for certain.
TEST_F(DataFileTest, AnAnsweredChangeReachesTheDatabaseFileItselfSoonAfter) {
  ServerTestClient c = newPlayer(81);
  ASSERT_EQ(result(c.send(1029, {{"step", 7}})), 1);
  const std::string copy = (dir_ / "copy.db").string();
  auto copyHoldsTheStep = [&] {
    std::filesystem::copy_file(dataFile_, copy, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(copy + "-wal");
    engine::LogCapture quiet;  // a copy taken during a checkpoint may be torn
    standin::AccountStore store;
    const auto* account = store.load(copy) ? store.findByChannel(6173, 81) : nullptr;
    return account != nullptr && engine::getInt(account->record["player"], "guideStep") == 7;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool held = copyHoldsTheStep();
  while (!held && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    held = copyHoldsTheStep();
  }
  EXPECT_TRUE(held);
}

TEST_F(DataFileTest, TheFileIsReadableByItsOwnerOnlyAndStaleTemporariesGo) {
  newPlayer(61);
  struct stat info {};
  for (const char* ending : {"", "-wal", "-shm"}) {
    ASSERT_EQ(::stat((dataFile_ + ending).c_str(), &info), 0) << ending;
    EXPECT_EQ(info.st_mode & 0777, 0600u) << ending;
  }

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
  storeEdited(false, [](Value& account) {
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
