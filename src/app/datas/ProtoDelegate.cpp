/*
 * Maps numeric message ids to Protocol Buffers message names. The table is filled once in the
 * constructor and not changed afterwards; name and URL queries go through `find`, which logs an
 * unknown id and returns null, and the queries pass that on as nullopt. Names are stored bare, and
 * the package prefix is added on lookup.
 */
#include "app/datas/ProtoDelegate.h"

#include "engine/io/Log.h"

namespace kx {

namespace {

constexpr const char* kInvalidId = "无效的消息ID";

}  // namespace

// The instance is built on the first call, and C++ guarantees that this happens once even when
// several threads call.
ProtoDelegate& ProtoDelegate::getInstance() {
  static ProtoDelegate instance;
  return instance;
}

ProtoDelegate::ProtoDelegate() : protos_{"ProtoBuf/protobuf.pb"} {
  // Ids paired with `none` have no request name; 11 and 12 differ in their request but share one
  // response type.
  const std::optional<std::string> none;
  messages_ = {
      {11, {"userRegister", "userRegorloginRes", ""}},
      {12, {"userLogin", "userRegorloginRes", ""}},
      {13, {"versionVerifyReq", "versionVerifyRes", ""}},
      {1001, {none, "userBaseRes", ""}},
      {1002, {"missionsReq", "missionsRes", ""}},
      {1003, {"fightReq", "fightRes", ""}},
      {1004, {"upActorLevelReq", "upActorLevelRes", ""}},
      {1005, {none, "landAwardRes", ""}},
      {1006, {"updateCurAPIdReq", "updateCurAPIdRes", ""}},
      {1007, {"buyItemReq", "buyItemRes", ""}},
      {1008, {"useItemReq", "useItemRes", ""}},
      {1009, {"doneTaskReq", "doneTaskRes", ""}},
      {1010, {"noEndResultReq", "noEndResultRes", ""}},
      {1011, {"missionResultReq", "missionResultRes", ""}},
      {1012, {"equipWearReq", "equipWearRes", ""}},
      {1013, {"equipLvUpReq", "equipLvUpRes", ""}},
      {1014, {"equipDestoryReq", "equipDestoryRes", ""}},
      {1015, {none, "rebronRes", ""}},
      {1016, {none, "friendRes", ""}},
      {1017, {"addFriendReq", "addFriendRes", ""}},
      {1018, {"agreeFriendReq", "agreeFriendRes", ""}},
      {1019, {"searchFriendReq", "searchFriendRes", ""}},
      {1020, {"giveStrengthReq", "giveStrengthRes", ""}},
      {1021, {"getStrengthReq", "getStrengthRes", ""}},
      {1022, {"sweepReq", "sweepRes", ""}},
      {1023, {"upPetLevelReq", "upPetLevelRes", ""}},
      {1024, {none, "rankRes", ""}},
      {1025, {"delFriendReq", "delFriendRes", ""}},
      {1026, {"finishTaskReq", "finishTaskRes", ""}},
      {1027, {none, "getMailsRes", ""}},
      {1028, {"exchangeReq", "exchangeRes", ""}},
      {1029, {"updateGuideReq", "updateGuideRes", ""}},
      {1030, {"updateActorPetReq", "updateActorPetRes", ""}},
      {1031, {none, "finishedTaskRes", ""}},
  };
}

const ProtoDelegate::Message* ProtoDelegate::find(int msgId) const {
  const auto it = messages_.find(msgId);
  if (it == messages_.end()) {
    engine::Log::error(kInvalidId);
    return nullptr;
  }
  // The address stays valid as long as the instance does, because no entry is added or removed
  // after construction.
  return &it->second;
}

std::optional<std::string> ProtoDelegate::getMessageName(int msgId, bool isResponse) const {
  const Message* message = find(msgId);
  if (message == nullptr) return std::nullopt;
  if (isResponse) return std::string(kPackage) + "." + message->response;
  // For 1001 a request lookup ends here with no log line, while a response lookup gives
  // "protoMorv.userBaseRes"; nullopt alone therefore does not mean an unknown id.
  if (!message->request) return std::nullopt;
  return std::string(kPackage) + "." + *message->request;
}

std::optional<std::string> ProtoDelegate::getUrlTail(int msgId) const {
  const Message* message = find(msgId);
  if (message == nullptr) return std::nullopt;
  return message->urlTail;
}

}  // namespace kx
