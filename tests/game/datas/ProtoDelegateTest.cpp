/*
 * Checks the table that links message ids to protobuf message names, and the compiled schema those
 * names refer to. The first tests compare the table with an expected list and try ids outside it.
 * The Schema tests then load the descriptor file, look up each named message and its fields, and
 * send values through the game's codec and back. A message therefore has to agree in three places:
 * the delegate's table, the expected lists here and the descriptor file.
 */
#include "app/datas/ProtoDelegate.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "engine/proto/ProtoCodec.h"

namespace {

using kx::ProtoDelegate;

// One expected mapping. Names are written without the package, which full() adds before comparing.
struct IdCase {
  int msgId;
  const char* request;  // nullptr: no request message
  const char* response;
};

// Covers 34 ids, 11 to 13 and 1001 to 1031 without gaps. Seven have no request, and 11 and 12
// share one response. Adding or removing an id in the delegate needs the same change here, since
// the sizes are compared as well as the entries.
const std::vector<IdCase> kTable = {
    {11, "userRegister", "userRegorloginRes"},
    {12, "userLogin", "userRegorloginRes"},
    {13, "versionVerifyReq", "versionVerifyRes"},
    {1001, nullptr, "userBaseRes"},
    {1002, "missionsReq", "missionsRes"},
    {1003, "fightReq", "fightRes"},
    {1004, "upActorLevelReq", "upActorLevelRes"},
    {1005, nullptr, "landAwardRes"},
    {1006, "updateCurAPIdReq", "updateCurAPIdRes"},
    {1007, "buyItemReq", "buyItemRes"},
    {1008, "useItemReq", "useItemRes"},
    {1009, "doneTaskReq", "doneTaskRes"},
    {1010, "noEndResultReq", "noEndResultRes"},
    {1011, "missionResultReq", "missionResultRes"},
    {1012, "equipWearReq", "equipWearRes"},
    {1013, "equipLvUpReq", "equipLvUpRes"},
    {1014, "equipDestoryReq", "equipDestoryRes"},
    {1015, nullptr, "rebronRes"},
    {1016, nullptr, "friendRes"},
    {1017, "addFriendReq", "addFriendRes"},
    {1018, "agreeFriendReq", "agreeFriendRes"},
    {1019, "searchFriendReq", "searchFriendRes"},
    {1020, "giveStrengthReq", "giveStrengthRes"},
    {1021, "getStrengthReq", "getStrengthRes"},
    {1022, "sweepReq", "sweepRes"},
    {1023, "upPetLevelReq", "upPetLevelRes"},
    {1024, nullptr, "rankRes"},
    {1025, "delFriendReq", "delFriendRes"},
    {1026, "finishTaskReq", "finishTaskRes"},
    {1027, nullptr, "getMailsRes"},
    {1028, "exchangeReq", "exchangeRes"},
    {1029, "updateGuideReq", "updateGuideRes"},
    {1030, "updateActorPetReq", "updateActorPetRes"},
    {1031, nullptr, "finishedTaskRes"},
};

// Turns a missing name into nullopt, the same form getMessageName() uses, so one comparison covers
// ids with and without a request: "fightReq" becomes "protoMorv.fightReq".
std::optional<std::string> full(const char* name) {
  if (name == nullptr) return std::nullopt;
  return std::string("protoMorv.") + name;
}

TEST(ProtoDelegate, EveryIdMapsToItsMessagesWithAnEmptyUrlTail) {
  ProtoDelegate& table = ProtoDelegate::getInstance();
  EXPECT_EQ(&table, &ProtoDelegate::getInstance());
  // Equal sizes, together with the lookup of each expected id below, rule out extra ids in the
  // delegate as well as missing ones.
  EXPECT_EQ(table.getMessages().size(), kTable.size());

  engine::LogCapture log;
  for (const IdCase& c : kTable) {
    SCOPED_TRACE(c.msgId);
    EXPECT_EQ(table.getMessageName(c.msgId, false), full(c.request));
    EXPECT_EQ(table.getMessageName(c.msgId, true), full(c.response));
    // A known id has an empty tail, which is a value; nullopt is kept for ids that aren't in the
    // table.
    EXPECT_EQ(table.getUrlTail(c.msgId), std::optional<std::string>(""));
    ASSERT_EQ(table.getMessages().count(c.msgId), 1u);
  }
  // Asking for the request of an id that has none gives nullopt but is no error, so the log must
  // stay empty after all these lookups.
  EXPECT_TRUE(log.errors().empty());
}

// The ids include the direct neighbours of both ranges, 10 and 14, then 1000 and 1032, where an
// off-by-one would show, and also zero, a negative and a large value.
TEST(ProtoDelegate, UnknownIdsLogAndGiveNothing) {
  ProtoDelegate& table = ProtoDelegate::getInstance();
  for (int msgId : {0, 10, 14, 1000, 1032, -1, 65535}) {
    SCOPED_TRACE(msgId);
    // A new capture for each id keeps the count at exactly three, one error for each of the three
    // calls below.
    engine::LogCapture log;
    EXPECT_EQ(table.getMessageName(msgId, true), std::nullopt);
    EXPECT_EQ(table.getMessageName(msgId, false), std::nullopt);
    EXPECT_EQ(table.getUrlTail(msgId), std::nullopt);
    EXPECT_EQ(log.errors().size(), 3u);
    for (const std::string& line : log.errors()) EXPECT_NE(line.find("无效的消息ID"), std::string::npos);
  }
}

// This path is relative to the resource folder: the Schema tests open the same file under res/.
TEST(ProtoDelegate, ListsTheOneDescriptorFile) {
  EXPECT_EQ(ProtoDelegate::getInstance().getProtos(),
            std::vector<std::string>{"ProtoBuf/protobuf.pb"});
}

// The compiled schema, as the build produces it from res/ProtoBuf.
class Schema : public ::testing::Test {
 protected:
  // Builds the pool once for the whole suite. If the file can't be read or parsed, the function
  // returns before the pool exists and pool_ stays null, so tests that use the pool assert it
  // first.
  static void SetUpTestSuite() {
    const std::string path = std::string(MORV_SOURCE_DIR) + "/res/ProtoBuf/protobuf.pb";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::stringstream bytes;
    bytes << in.rdbuf();
    google::protobuf::FileDescriptorSet set;
    ASSERT_TRUE(set.ParseFromString(bytes.str()));
    pool_ = new google::protobuf::DescriptorPool();
    // BuildFile() returns null for a file with errors or with an import the pool doesn't hold yet,
    // so the set has to list a file after those it depends on.
    for (const auto& file : set.file()) ASSERT_NE(pool_->BuildFile(file), nullptr) << file.name();
  }
  // Descriptors belong to the pool and die with it, so no pointer from message() may outlive the
  // suite. Clearing pool_ keeps a repeated run from seeing the old address.
  static void TearDownTestSuite() {
    delete pool_;
    pool_ = nullptr;
  }

  // Takes the name without its package and returns null if the schema has no such message; callers
  // must check.
  static const google::protobuf::Descriptor* message(const std::string& name) {
    return pool_->FindMessageTypeByName("protoMorv." + name);
  }

  static google::protobuf::DescriptorPool* pool_;
};

google::protobuf::DescriptorPool* Schema::pool_ = nullptr;

// Goes through the delegate's own entries instead of kTable, so an id added there is checked
// against the schema at once.
TEST_F(Schema, HoldsEveryMessageOfTheTable) {
  ASSERT_NE(pool_, nullptr);
  for (const auto& [msgId, entry] : ProtoDelegate::getInstance().getMessages()) {
    SCOPED_TRACE(msgId);
    for (bool isResponse : {false, true}) {
      const auto name = ProtoDelegate::getInstance().getMessageName(msgId, isResponse);
      // Ids without a request give no name for isResponse false; that is expected, so they are
      // skipped.
      if (!name) continue;
      EXPECT_NE(pool_->FindMessageTypeByName(*name), nullptr) << *name;
    }
  }
}

// The fields the senders set and the readers use. A name ending in "[]" is a list; a name
// followed by ":Record" is a nested record of that message type.
const std::map<std::string, std::vector<std::string>> kFields = {
    {"userRegister", {"channel", "userName", "channelUId", "headId"}},
    {"userLogin", {"channelUId", "channel"}},
    {"userRegorloginRes", {"result", "token"}},
    {"userBaseRes",
     {"userId", "userName", "headId", "level", "exp", "gold", "diamond", "credit", "energy",
      "strength", "restTime", "landAwardCount", "guideStep", "curActorID", "curPetId", "emitterId",
      "armorId", "shoeId", "actorinfo[]:ActorLevelEntry", "petinfo[]:PetLevelEntry",
      "equipments[]:EquipmentRecord", "materials[]:MaterialStack", "itemList[]:OwnedItemEntry"}},
    {"missionsReq", {"reqType"}},
    {"missionsRes", {"missions[]:MissionRecord"}},
    {"fightReq", {"fightType", "missionId"}},
    {"fightRes", {"result"}},
    {"upActorLevelReq", {"actorId"}},
    {"upActorLevelRes", {"result"}},
    {"landAwardRes", {"result", "equipments[]:EquipmentRecord"}},
    {"buyItemReq", {"itemId"}},
    {"buyItemRes", {"result"}},
    {"useItemReq", {"itemId"}},
    {"useItemRes", {"result"}},
    {"noEndResultReq", {"gold", "point", "length"}},
    {"noEndResultRes", {"userLevel", "curExp"}},
    {"missionResultReq", {"star1", "star2", "star3", "point", "gold"}},
    {"missionResultRes",
     {"result", "gold", "exp", "userLevel", "curExp", "equips[]:EquipmentRecord", "materialId[]"}},
    {"equipWearReq", {"emitterId", "armorId", "shoeId"}},
    {"equipWearRes", {"result"}},
    {"equipLvUpReq", {"equipId"}},
    {"equipLvUpRes", {"result"}},
    {"equipDestoryReq", {"equipId[]", "materialId[]"}},
    {"equipDestoryRes", {"result"}},
    {"rebronRes", {"result"}},
    {"friendRes",
     {"friends[]:FriendRecord", "recommendFriends[]:FriendRecord", "invited[]:FriendRecord"}},
    {"addFriendReq", {"reqId"}},
    {"addFriendRes", {"result"}},
    {"agreeFriendReq", {"reqType", "friendId"}},
    {"agreeFriendRes", {"result"}},
    {"searchFriendReq", {"searchId"}},
    {"searchFriendRes", {"result", "info:FriendRecord"}},
    {"giveStrengthReq", {"friendId"}},
    {"giveStrengthRes", {"result"}},
    {"getStrengthReq", {"getType", "mailType", "mailId"}},
    {"getStrengthRes", {"result"}},
    {"sweepReq", {"missionId"}},
    {"sweepRes",
     {"result", "gold", "diamond", "exp", "curExp", "userLevel", "equips[]:EquipmentRecord",
      "materialId[]"}},
    {"upPetLevelReq", {"petId"}},
    {"upPetLevelRes", {"result"}},
    {"rankRes",
     {"listNoend[]:RankEntry", "listStory[]:RankEntry", "myRankNoend", "myRankStory", "dayNoend",
      "dayStory"}},
    {"delFriendReq", {"friendId"}},
    {"delFriendRes", {"result"}},
    {"finishTaskReq", {"taskId"}},
    {"finishTaskRes", {"result"}},
    {"getMailsRes", {"mails[]:MailRecord"}},
    {"exchangeReq", {"exchangeId"}},
    {"exchangeRes", {"result"}},
    {"updateGuideReq", {"step"}},
    {"updateActorPetReq", {"actorId", "petId"}},
    {"updateActorPetRes", {"result"}},
    {"finishedTaskRes", {"taskId[]"}},
    // Records.
    {"MissionRecord", {"missionId", "star1", "star2", "star3", "fightCount", "sweepCount"}},
    {"EquipmentRecord", {"uid", "equipId", "level", "star"}},
    {"MaterialStack", {"materialId", "count"}},
    {"ActorLevelEntry", {"actorId", "actorLevel"}},
    {"PetLevelEntry", {"petId", "petLevel"}},
    {"OwnedItemEntry", {"itemId", "count", "time"}},
    {"MailRecord", {"uid", "mailType", "name", "headId", "value", "rank"}},
    {"FriendRecord",
     {"friendId", "name", "head", "maxPoint", "actorLevel", "petLevel", "level", "power",
      "maxLength", "missionId", "stars", "remainTimeStr"}},
    {"RankEntry", {"noEndPlayers[]:RankPlayer", "storyPlayers[]:RankPlayer"}},
    {"RankPlayer", {"name", "point", "actorLevel", "petLevel", "headId", "stars", "missionId"}},
};

// Texts; every other scalar the game sets or reads is a whole number.
const std::set<std::string> kTextFields = {"userName", "name", "token", "dayNoend", "dayStory"};

// Looks at the C++ type, not the wire type, so int32, sint32 and sfixed32 all count as the same
// 32-bit kind. Floating-point, bool, enum, string and message fields give false.
bool isWholeNumber(const google::protobuf::FieldDescriptor* field) {
  using FD = google::protobuf::FieldDescriptor;
  switch (field->cpp_type()) {
    case FD::CPPTYPE_INT32:
    case FD::CPPTYPE_INT64:
    case FD::CPPTYPE_UINT32:
    case FD::CPPTYPE_UINT64:
      return true;
    default:
      return false;
  }
}

// Takes each kFields entry apart and compares it with the real field: whether it repeats, and
// whether it is a record, a text or a whole number. Fields in the schema that kFields doesn't name
// are not looked at.
TEST_F(Schema, MessagesCarryTheNamedFieldsWithTheirKinds) {
  using FD = google::protobuf::FieldDescriptor;
  ASSERT_NE(pool_, nullptr);
  for (const auto& [messageName, fields] : kFields) {
    const google::protobuf::Descriptor* descriptor = message(messageName);
    ASSERT_NE(descriptor, nullptr) << messageName;
    for (const std::string& spec : fields) {
      SCOPED_TRACE(messageName + "." + spec);
      std::string name = spec;
      std::string record;
      // The record part has to come off first, since the list mark is only at the end of the name
      // after that. "equips[]:EquipmentRecord" gives the record "EquipmentRecord" and "equips[]",
      // then a list named "equips"; "info:FriendRecord" gives a single record.
      if (const auto colon = name.find(':'); colon != std::string::npos) {
        record = name.substr(colon + 1);
        name.resize(colon);
      }
      const bool list = name.size() > 2 && name.ends_with("[]");
      if (list) name.resize(name.size() - 2);

      const FD* field = descriptor->FindFieldByName(name);
      ASSERT_NE(field, nullptr);
      EXPECT_EQ(field->is_repeated(), list);
      if (!record.empty()) {
        // This must stop the test on failure, because message_type() is null for a field that
        // isn't a message and the next line dereferences it.
        ASSERT_EQ(field->cpp_type(), FD::CPPTYPE_MESSAGE);
        EXPECT_EQ(field->message_type()->full_name(), "protoMorv." + record);
      } else if (kTextFields.count(name) != 0) {
        // type() tells string from bytes, which share one C++ type, so cpp_type() wouldn't be
        // enough here. The text names apply in whichever message they occur.
        EXPECT_EQ(field->type(), FD::TYPE_STRING);
      } else {
        EXPECT_TRUE(isWholeNumber(field)) << field->type_name();
      }
    }
  }
}

// Flag-like values have to be whole numbers in this schema; star1 and result, for instance, are
// listed that way in kFields.
TEST_F(Schema, HasNoBooleanFieldsAnywhere) {
  ASSERT_NE(pool_, nullptr);
  // The lookup uses the name recorded inside the descriptor set, not a path on disk, so renaming
  // the .proto source breaks it.
  const google::protobuf::FileDescriptor* file = pool_->FindFileByName("protoMorv.proto");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->package(), "protoMorv");
  for (int m = 0; m < file->message_type_count(); ++m) {
    const google::protobuf::Descriptor* descriptor = file->message_type(m);
    for (int f = 0; f < descriptor->field_count(); ++f) {
      EXPECT_NE(descriptor->field(f)->type(), google::protobuf::FieldDescriptor::TYPE_BOOL)
          << descriptor->full_name() << "." << descriptor->field(f)->name();
    }
  }
}

// The schema through the game's codec: lists keep their order and length, and the 64-bit
// duration fields come back as plain numbers.
TEST_F(Schema, RoundTripsThroughTheCodec) {
  // The codec takes the raw descriptor bytes and keeps its own registration, so this test reads
  // the file again and doesn't touch pool_.
  const std::string path = std::string(MORV_SOURCE_DIR) + "/res/ProtoBuf/protobuf.pb";
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  engine::ProtoCodec codec;
  ASSERT_TRUE(codec.registerDescriptorSet(bytes.str()));
  const ProtoDelegate& table = ProtoDelegate::getInstance();

  // Looks up the response name for an id, encodes the value and decodes the bytes. It uses EXPECT
  // because ASSERT returns without a value and can't be used in a lambda that returns one. On
  // failure the fallbacks hand back an empty Value, and the checks on its contents then fail too.
  const auto roundTrip = [&](int msgId, const engine::Value& reply) {
    const std::string name = table.getMessageName(msgId, true).value_or("");
    const auto wire = codec.encode(name, reply);
    EXPECT_TRUE(wire.has_value()) << name;
    return codec.decode(name, wire.value_or("")).value_or(engine::Value());
  };

  engine::Value missions = engine::Value::array();
  // Five numbered records show order as well as length: index 2 has to hold missionId 3.
  for (int level = 1; level <= 5; ++level) missions.push_back({{"missionId", level}, {"star1", 1}});
  const engine::Value levels = roundTrip(1002, {{"missions", missions}});
  ASSERT_EQ(levels["missions"].size(), 5u);
  EXPECT_EQ(levels["missions"][2]["missionId"], 3);
  // fightCount was never set, so the decoded record must still contain it, with the default 0.
  EXPECT_EQ(levels["missions"][2]["fightCount"], 0);

  const engine::Value result =
      roundTrip(1011, {{"result", 1}, {"materialId", {4, 4, 7}}, {"equips", {{{"uid", 9}}}}});
  // The repeated 4 has to survive: the list may hold the same id more than once, so it must not be
  // treated as a set.
  EXPECT_EQ(result["materialId"], engine::Value({4, 4, 7}));
  EXPECT_EQ(result["equips"][0]["uid"], 9);

  const engine::Value player =
      roundTrip(1001, {{"restTime", 600}, {"curActorID", 1}, {"itemList", {{{"itemId", 2}, {"time", 30}}}}});
  EXPECT_EQ(engine::getInt(player, "restTime"), 600);
  EXPECT_EQ(engine::getInt(player["itemList"][0], "time"), 30);
  EXPECT_EQ(engine::getInt(player, "curActorID"), 1);

  const engine::Value friends = roundTrip(1016, {{"friends", {{{"friendId", 5}, {"remainTimeStr", 3661}}}}});
  // In spite of its name, remainTimeStr is a whole number, so 3661 comes back as a number and not
  // as text.
  EXPECT_EQ(engine::getInt(friends["friends"][0], "remainTimeStr"), 3661);
}

// Every request and response of the table goes through the codec: a table of its defaults
// encodes, and the bytes decode back to the same table.
TEST_F(Schema, EveryMessageOfTheTableRoundTripsItsDefaults) {
  const std::string path = std::string(MORV_SOURCE_DIR) + "/res/ProtoBuf/protobuf.pb";
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  engine::ProtoCodec codec;
  ASSERT_TRUE(codec.registerDescriptorSet(bytes.str()));
  int checked = 0;
  for (const auto& [msgId, entry] : ProtoDelegate::getInstance().getMessages()) {
    // Reads the entry directly: response is always present, request only for some ids. These are
    // short names, so the package is added below.
    std::vector<std::string> names = {entry.response};
    if (entry.request) names.push_back(*entry.request);
    for (const std::string& shortName : names) {
      const std::string name = std::string(ProtoDelegate::kPackage) + "." + shortName;
      SCOPED_TRACE(std::to_string(msgId) + " " + name);
      // The defaults have to be an object, since this same value is both the input to encode() and
      // the expected result of both decodes.
      const engine::Value defaults = codec.defaults(name);
      ASSERT_TRUE(defaults.is_object());
      const auto wire = codec.encode(name, defaults);
      ASSERT_TRUE(wire.has_value());
      EXPECT_EQ(codec.decode(name, *wire).value_or(engine::Value()), defaults);
      // Zero bytes are a valid protobuf message with no field set, so decoding them must give the
      // defaults too, not a failure.
      EXPECT_EQ(codec.decode(name, "").value_or(engine::Value()), defaults);
      // Counts names that got through all the checks. A response shared by two ids counts twice,
      // as userRegorloginRes does for 11 and 12.
      ++checked;
    }
  }
  // Each of the 34 ids has a response, so at least 34 names must have been checked; an empty table
  // would otherwise pass without testing anything.
  EXPECT_GE(checked, 34);
}

}  // namespace
