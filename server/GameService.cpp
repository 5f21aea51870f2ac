/*
 * Answers the game's requests: base64 text becomes a frame, the frame a decoded message, and the
 * reply travels back the same way. handleFrame() sends registration and login to their own methods
 * and the rest through serveAccount(), which picks the locks, and runHandler(), which calls the
 * handler on a Session over the stored record. A handler reports a change through `changed`; the
 * records are then taken while still locked and written before the reply goes out. Session tokens
 * have a mutex of their own. init() must succeed before the first request, as it loads schema,
 * tables, bounds and accounts.
 */
#include "server/GameService.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <sstream>
#include <unordered_set>

#include "app/datas/ProtoDelegate.h"
#include "engine/io/Log.h"
#include "kxcore/wire/Base64.h"
#include "server/PlayerRules.h"
#include "server/RankCrowd.h"

namespace standin {

namespace {

using engine::getInt;
using engine::getNumber;
using engine::getString;

// The channel a login stands for when it names none.
constexpr long long kChannel = 6173;
// Seconds between two gifts of strength to the same friend, an hour and a half.
constexpr long long kGiftCooldown = 5400;
constexpr long long kMaxRevives = 3;
// The price of a revive rises by this much each time: 20, 40, then 60 diamonds within one fight.
constexpr long long kReviveStep = 20;
constexpr size_t kMaxNameBytes = 15;  // as the game's name field allows
constexpr size_t kRecommendCount = 5;
// Places listed on each board: the last reward band of "jiangli" ends there.
constexpr size_t kRankLength = 1000;
constexpr long long kWeek = 7 * 86400;
constexpr long long kMonday = 4 * 86400;  // 1 January 1970 was a Thursday
// Ceiling for one figure of a battle result, and for the value of one reward mail.
constexpr long long kMaxReported = 100000000;
// The first guide step past guide one's settlement: from here the game runs guide one no more.
constexpr long long kGuideOneEnd = 28;
constexpr long long kStarterStack = 10;
constexpr long long kMaxGrant = 99;  // units of one item or piece that one claim gives
// The guide step that leads from the level map into guide one's level.
constexpr long long kGuideLevelMapStep = 25;
// The timed run item whose stage skip starts a run at stage 8.
constexpr long long kStageSkipItem = 1;

long long clampReported(long long value) { return std::clamp(value, 0LL, kMaxReported); }

// An entry that is no number is passed over before it is converted, so a mistyped stored list
// cannot stop a request.
bool contains(const Value& list, long long id) {
  if (!list.is_array()) return false;
  return std::any_of(list.begin(), list.end(), [id](const Value& v) { return v.is_number() && v.get<long long>() == id; });
}

// Removes repeats of the id as well and keeps entries that are no numbers.
void removeId(Value& list, long long id) {
  if (!list.is_array()) return;
  Value kept = Value::array();
  for (const Value& v : list)
    if (!(v.is_number() && v.get<long long>() == id)) kept.push_back(v);
  list = std::move(kept);
}

// A field that is absent or no list becomes one, and an id already there is not added again, so
// these lists act as sets.
void addId(Value& list, long long id) {
  if (!list.is_array()) list = Value::array();
  if (!contains(list, id)) list.push_back(id);
}

Value result(long long code) { return {{"result", code}}; }

// The name as given, cut to a whole UTF-8 character within the byte bound.
std::string boundedName(std::string name) {
  if (name.size() <= kMaxNameBytes) return name;
  // name[cut] is the first byte to go. While it is a continuation byte (10xxxxxx) the cut would
  // split a character, so it moves back to that character's first byte. One ASCII letter and five
  // three-byte characters are 16 bytes: the cut moves from 15 to 13, which leaves the letter and
  // four characters.
  size_t cut = kMaxNameBytes;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  name.resize(cut);
  return name;
}

// A stored list read without changing the record: absent or mistyped is an empty list.
const Value& listAt(const Value& table, const char* key) {
  static const Value empty = Value::array();
  // The reference is to the stored list itself or to the static empty one, so it may be held as
  // long as the record is not altered.
  const Value& list = engine::getField(table, key);
  return list.is_array() ? list : empty;
}

// A new account needs its identity (both numbers positive) and a name of 1 to
// kMaxNameBytes bytes with no control character (C0, DEL, or C1 in UTF-8).
bool acceptableRegistration(long long channel, long long channelUId, const std::string& name) {
  if (channel <= 0 || channelUId <= 0 || name.empty() || name.size() > kMaxNameBytes) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7F) return false;
    // The C1 controls are 0xC2 followed by 0x80 to 0x9F, so it takes both bytes to tell them from
    // printable characters such as 0xC2 0xA9.
    if (c == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) < 0xA0) return false;
  }
  return true;
}

// 0 means the unit is not in the list, which onActorPet() takes as not owned; units are stored
// from level 1 on.
long long unitLevel(const Value& list, const char* idKey, const char* levelKey, long long id) {
  if (!list.is_array()) return 0;
  for (const Value& entry : list)
    if (getInt(entry, idKey) == id) return getInt(entry, levelKey);
  return 0;
}

// Attack at a level by the growth rule: levels whose number mod 4 is 2 or 3 raise the attack.
long long attackAt(const Value& growthRow, long long level) {
  // With 100 at level 1 and 10 a step, level 7 gives 140, since levels 2, 3, 6 and 7 each add 10.
  long long attack = getInt(growthRow, "atk_lv1");
  for (long long m = 2; m <= level; ++m)
    if (m % 4 == 2 || m % 4 == 3) attack += getInt(growthRow, "addatk");
  return attack;
}

}  // namespace

GameService::GameService() = default;
GameService::~GameService() = default;

// False means the server must not serve: the schema is missing or not accepted, or the accounts
// could not be loaded. Missing design tables do not count as a failure here.
bool GameService::init(const Options& options) {
  options_ = options;
  seed_ = options.seed.value_or(0);
  failedLoginsPerAddress_.reset(options.limits.failedLoginsPerAddress);
  failedLogins_.reset(options.limits.failedLogins);
  registrations_.reset(options.limits.registrationsPerAddress);
  boardRequests_.reset(options.limits.boardRequestsPerAddress);
  std::string root = options.resDir;
  if (!root.empty() && root.back() != '/') root += '/';
  std::ifstream in(root + "ProtoBuf/protobuf.pb", std::ios::binary);
  if (!in) {
    engine::Log::error("standin: the message schema is missing: " + root + "ProtoBuf/protobuf.pb");
    return false;
  }
  std::stringstream bytes;
  bytes << in.rdbuf();
  if (!codec_.registerDescriptorSet(bytes.str())) return false;
  tables_.load(options.resDir);
  // Needs tables_ filled by the line before, since the "mission" rows name the layouts to read.
  bounds_.load(options.resDir, tables_);
  // The accounts come last, so no account file is opened when the schema has already failed.
  return store_.load(options.dataFile);
}

long long GameService::now() const {
  // Whole seconds since 1970 in UTC, from the clock in the options if one is set. Days and weeks
  // below are counted from this.
  return options_.clock ? options_.clock() : static_cast<long long>(std::time(nullptr));
}

// Days since 1970, rounded down before 1970 too: second -1 is day -1, where plain division would
// give 0.
long long GameService::today(long long time) const { return time >= 0 ? time / 86400 : (time - 86399) / 86400; }

// The id is copied out under the lock, so nothing refers into the map when another login changes
// it.
std::optional<long long> GameService::sessionUser(const std::string& token) const {
  std::lock_guard lock(tokenMutex_);
  const auto session = tokens_.find(token);
  if (session == tokens_.end()) return std::nullopt;
  return session->second;
}

// The pointer is to the live record and no account mutex is taken here, so the caller must have
// the accounts to itself, as onFriends() does through Reach::All.
const Value* GameService::storedRecord(long long userId) const {
  const AccountStore::Account* account = store_.findById(userId);
  return account == nullptr ? nullptr : &account->record;
}

// Gives 64 hex digits, eight per word with the lowest four bits first. Both callers hold
// tokenMutex_, which thereby guards entropy_ too.
std::string GameService::newToken() {
  static const char* digits = "0123456789abcdef";
  std::string token;
  for (int word = 0; word < 8; ++word) {  // 8 x 32 bits from the system's entropy source
    uint32_t bits = entropy_();
    for (int k = 0; k < 8; ++k) {
      token += digits[bits & 0xF];
      bits >>= 4;
    }
  }
  return token;
}

// ---------------------------------------------------------------------------
// Frames

GameService::HttpReply GameService::handleHttpBody(const std::string& body, const std::string& peer) {
  // The size is tested first, before the body is copied or decoded.
  if (body.size() > kMaxBody) {
    engine::Log::error("standin: request body too large: " + std::to_string(body.size()) + " bytes");
    return {400, "request too large"};
  }
  // Strict base64: the alphabet, "=" only as padding, whole groups of four.
  std::string text;
  // Line breaks go before the length is tested for groups of four, so wrapped base64 is accepted.
  for (char c : body)
    if (c != '\r' && c != '\n') text += c;
  bool valid = !text.empty() && text.size() % 4 == 0;
  size_t padding = 0;
  for (size_t i = 0; valid && i < text.size(); ++i) {
    const char c = text[i];
    const bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
    // Once a "=" has been seen only more of them may follow: "QQ==" passes, "Q=Q=" fails at the
    // second Q.
    if (c == '=') {
      ++padding;
    } else if (!alpha || padding > 0) {
      valid = false;
    }
  }
  // Three "=" can still fill a group of four, as in "Q===", so their number needs a test of its
  // own.
  if (!valid || padding > 2) {
    engine::Log::error("standin: request body is not base64");
    return {400, "bad request"};
  }
  const std::optional<kx::RequestFrame> frame = kx::decodeRequestFrame(kx::base64Decode(text));
  if (!frame) {
    engine::Log::error("standin: malformed request frame");
    return {400, "bad request"};
  }
  // No frame comes back when the address asked too often, which becomes an HTTP status. Other
  // refusals inside a frame travel as a result code in a normal 200 reply.
  const std::optional<kx::ResponseFrame> out = handleFrame(*frame, peer);
  if (!out) return {kHttpTooMany, "too many requests"};
  return {200, kx::base64Encode(kx::encodeResponseFrame(*out))};
}

// The message and sequence numbers are copied from the request, so the client can match the reply
// to it.
kx::ResponseFrame GameService::reply(const kx::RequestFrame& frame, uint8_t code, const std::string& body) const {
  kx::ResponseFrame out;
  out.resultCode = code;
  out.msgId = frame.msgId;
  out.seqId = frame.seqId;
  out.body = body;
  return out;
}

// `out` gets its body only after the encoding has worked, so a false result leaves it as it was.
bool GameService::encodeInto(kx::ResponseFrame& out, int msgId, const Value& response) const {
  const auto& messages = kx::ProtoDelegate::getInstance().getMessages();
  const auto it = messages.find(msgId);
  if (it == messages.end()) return false;
  const std::optional<std::string> bytes =
      codec_.encode(std::string(kx::ProtoDelegate::kPackage) + "." + it->second.response, response);
  if (!bytes) return false;
  out.body = *bytes;
  return true;
}

// Messages 11 and 12 are not listed because they run without a session. 1006 and 1030 share one
// handler, while 13 and 1009 are known but refused. A number in the schema without an entry here
// is answered as a bad request.
const std::unordered_map<int, GameService::Handler>& GameService::handlers() {
  static const std::unordered_map<int, Handler> table = {
      {13, &GameService::onUnsupported},     {1001, &GameService::onPlayer},
      {1002, &GameService::onMissions},      {1003, &GameService::onFight},
      {1004, &GameService::onActorUp},       {1005, &GameService::onLandAward},
      {1006, &GameService::onActorPet},      {1007, &GameService::onBuyItem},
      {1008, &GameService::onUseItem},       {1009, &GameService::onUnsupported},
      {1010, &GameService::onEndlessResult}, {1011, &GameService::onMissionResult},
      {1012, &GameService::onEquipWear},     {1013, &GameService::onEquipUp},
      {1014, &GameService::onDecompose},     {1015, &GameService::onRevive},
      {1016, &GameService::onFriends},       {1017, &GameService::onAddFriend},
      {1018, &GameService::onAgreeFriend},   {1019, &GameService::onSearchFriend},
      {1020, &GameService::onGiveStrength},  {1021, &GameService::onClaimMail},
      {1022, &GameService::onSweep},         {1023, &GameService::onPetUp},
      {1024, &GameService::onRanks},         {1025, &GameService::onDeleteFriend},
      {1026, &GameService::onFinishTask},    {1027, &GameService::onMails},
      {1028, &GameService::onExchange},      {1029, &GameService::onGuide},
      {1030, &GameService::onActorPet},      {1031, &GameService::onFinishedTasks},
  };
  return table;
}

// The checks run in order: request rate, message number, body, session, handler. A missing session
// or account answers kCodeLoginExpired; a number, body or reply that does not fit the schema
// answers kCodeBadRequest.
std::optional<kx::ResponseFrame> GameService::handleFrame(const kx::RequestFrame& frame, const std::string& peer) {
  const int msgId = frame.msgId;
  // The requests that read every account: one address asking for them without pause would
  // hold up everyone else. The game shows its retry prompt for this answer.
  if ((msgId == 1016 || msgId == 1024) && !boardRequests_.take(peer, now())) {
    engine::Log::error("standin: too many friend or board requests from one address");
    return std::nullopt;
  }
  const auto& messages = kx::ProtoDelegate::getInstance().getMessages();
  const auto message = messages.find(msgId);
  if (message == messages.end()) {
    engine::Log::error("standin: unknown message id " + std::to_string(msgId));
    return reply(frame, kCodeBadRequest);
  }
  Value request = Value::object();
  // A message without a request type has its body ignored, and its handler gets an empty object.
  if (message->second.request) {
    const std::string name = std::string(kx::ProtoDelegate::kPackage) + "." + *message->second.request;
    std::optional<Value> decoded = codec_.decode(name, frame.body);
    if (!decoded || !decoded->is_object()) {
      engine::Log::error("standin: request body of message " + std::to_string(msgId) + " does not decode");
      return reply(frame, kCodeBadRequest);
    }
    request = std::move(*decoded);
  }

  Value response;
  // Registration and login come before the token is looked at, since they are what hands one out.
  if (msgId == 11) {
    response = onRegister(request, peer);
  } else if (msgId == 12) {
    response = onLogin(request, peer);
  } else {
    const std::optional<long long> userId = sessionUser(frame.token);
    if (!userId) return reply(frame, kCodeLoginExpired);
    const auto handler = handlers().find(msgId);
    if (handler == handlers().end()) return reply(frame, kCodeBadRequest);
    std::optional<Value> answer = serveAccount(*userId, msgId, handler->second, request);
    // The session was known but its account is not found, which the client sees as an expired
    // login.
    if (!answer) return reply(frame, kCodeLoginExpired);
    response = std::move(*answer);
  }
  kx::ResponseFrame out = reply(frame, kCodeOk);
  if (!encodeInto(out, msgId, response)) {
    engine::Log::error("standin: reply of message " + std::to_string(msgId) + " does not encode");
    return reply(frame, kCodeBadRequest);
  }
  return out;
}

// ---------------------------------------------------------------------------
// Locks

namespace {

// What a request reads or changes beside its own account.
enum class Reach { Own, Pair, All };

// Decides what serveAccount() locks. A handler that uses Session::other has to be listed under
// Pair, or it finds null there; one that reads the list of accounts has to be under All, or it
// reads records that others may be changing.
Reach reachOf(int msgId) {
  switch (msgId) {
    case 1017: case 1018: case 1019: case 1020: case 1025: return Reach::Pair;
    case 1016: case 1024: return Reach::All;
    default: return Reach::Own;
  }
}

// The field naming the other player of a Pair request.
const char* otherPlayerField(int msgId) {
  switch (msgId) {
    case 1017: return "reqId";
    case 1019: return "searchId";
    default: return "friendId";
  }
}

}  // namespace

// Tries the cheap way first, with the list shared and one or two accounts locked, and takes all
// accounts to itself when the request or a due weekly reward needs them. Nothing comes back when
// the account is not found.
std::optional<Value> GameService::serveAccount(long long userId, int msgId, Handler handler, const Value& request) {
  // Read once, so the test for due rewards, the handler and the stored times agree even if the
  // clock passes midnight while a lock is awaited.
  const long long time = now();
  const Reach reach = reachOf(msgId);
  // For requests that name no other player this is the account's own id, which leaves `other` null
  // below.
  const long long otherId = reach == Reach::Pair ? getInt(request, otherPlayerField(msgId)) : userId;
  uint64_t change = 0;
  std::optional<Value> response;
  {
    // Shared, so requests of different accounts run side by side while registration, which adds to
    // the list, has to wait.
    std::shared_lock accounts(storeMutex_);
    AccountStore::Account* mine = store_.findById(userId);
    if (mine == nullptr) return std::nullopt;
    if (reach != Reach::All) {
      // Null for a request that names its own account too, which would otherwise lock one mutex
      // twice. An unknown id also gives null, and the handler decides what that means.
      AccountStore::Account* other = otherId == userId ? nullptr : store_.findById(otherId);
      // Two accounts are locked lower id first, so requests naming each other never wait in a ring.
      AccountStore::Account* first = other != nullptr && other->userId < userId ? other : mine;
      // If 100005 names 100002, `first` is 100002 and `second` the caller's own account. Without
      // another player `second` is null and one lock is enough.
      AccountStore::Account* second = first == mine ? other : mine;
      std::unique_lock firstLock(first->mutex);
      std::unique_lock<std::mutex> secondLock;
      if (second != nullptr) secondLock = std::unique_lock(second->mutex);
      // The weekly rewards read the boards, so every account; the time stays the one checked.
      if (!boardRewardsDue(mine->record, time)) response = runHandler(handler, *mine, other, time, request, change);
    }
  }
  // Reached by Reach::All requests and by accounts with rewards due. The shared lock ended with
  // the block above, because it cannot be turned into an exclusive one; the account is therefore
  // looked up again. Holding the list alone replaces the account mutexes, as the other path needs
  // the shared lock.
  if (!response) {
    std::unique_lock accounts(storeMutex_);
    AccountStore::Account* mine = store_.findById(userId);
    if (mine == nullptr) return std::nullopt;
    AccountStore::Account* other = otherId == userId ? nullptr : store_.findById(otherId);
    response = runHandler(handler, *mine, other, time, request, change);
  }
  // Done after the locks are released, so waiting for the disk holds up no other request, and
  // before the reply is returned.
  store_.persist(change);
  return response;
}

Value GameService::runHandler(Handler handler, AccountStore::Account& mine, AccountStore::Account* other, long long time,
                              const Value& request, uint64_t& change) {
  // The session works on the stored record itself, not on a copy. A handler should therefore
  // finish its checks before it alters anything, since there is no way back.
  Session s{mine.record, mine.record["player"], time, other == nullptr ? nullptr : &other->record};
  // Comes before the handler, so it sees today's counts, no expired items and the mails of the
  // last board close.
  refreshAccount(s);
  Value response = (this->*handler)(s, request);
  if (s.changed) {
    // Taken while the accounts are still locked. The number of the later call is enough for
    // persist(), as it covers the earlier changes too; with another player at hand both records
    // are written together.
    change = store_.record(mine);
    if (other != nullptr) change = store_.record(*other);
  }
  return response;
}

// ---------------------------------------------------------------------------
// Accounts

Value GameService::missionRecord(long long missionId) const {
  // A level starts without stars and with the day's fights and sweeps from its row, 5 of each when
  // the row names none.
  const Value& row = tables_.row("mission", missionId);
  return {{"missionId", missionId}, {"star1", 0}, {"star2", 0}, {"star3", 0},
          {"fightCount", getInt(row, "fightCount", 5)}, {"sweepCount", getInt(row, "sweepCount", 5)}};
}

// The user id is left out, because it is not known until onRegister() holds the accounts and adds
// it.
Value GameService::newAccountRecord(const Value& request, long long time) {
  // A portrait outside 1 to 4 falls back to the first one instead of refusing the registration.
  long long headId = getInt(request, "headId", 1);
  if (headId < 1 || headId > 4) headId = 1;
  Value player = {
      {"userName", boundedName(getString(request, "userName"))},
      {"headId", headId}, {"level", 1}, {"exp", 0}, {"gold", 3000}, {"diamond", 200}, {"credit", 0},
      {"energy", 0.0}, {"strength", PlayerRules::kStaminaCap}, {"staminaStart", time}, {"guideStep", 0},
      {"curActorID", 1}, {"curPetId", 0}, {"emitterId", 0}, {"armorId", 0}, {"shoeId", 0},
      {"actorinfo", Value::array({{{"actorId", 1}, {"actorLevel", 1}}})},
      {"petinfo", Value::array({{{"petId", 1}, {"petLevel", 1}}})},
      {"equipments", Value::array()}, {"materials", Value::array()}, {"itemList", Value::array()},
      {"nextUid", 1}};
  // Starter pieces: the first row of slot types 1 and 2, so the equipment screens have rows.
  for (long long type : {1LL, 2LL}) {
    for (const Value& row : tables_.rows("wz_equipment")) {
      if (getInt(row, "type") != type) continue;
      // Numbers are handed out upwards and not used again, which onEquipWear() relies on to
      // recognise a piece the player once had.
      const long long uid = getInt(player, "nextUid", 1);
      player["nextUid"] = uid + 1;
      player["equipments"].push_back({{"uid", uid}, {"equipId", getInt(row, "id")}, {"level", 1}, {"star", 0}});
      break;
    }
  }
  // A stack of the first material, whose decomposition in guide one pays the energy of the
  // guided upgrade that follows: level 2 of the first emitter (50 stones and 140 gold).
  const Value& materials = tables_.rows("material");
  // Has to happen before the account is put together below, which takes a copy of `player`.
  if (!materials.empty()) PlayerRules::addMaterial(player, getInt(materials[0], "id", 1), kStarterStack);

  // This and the invitation below take the second and third of the server's own players, so that
  // list needs at least three entries.
  const Value& sender = AccountStore::bots()[1];
  // The fields depend on each other: two mails use uids 1 and 2, so the next is 3; `missions`
  // starts with level 1, whose place in the list gives its number; signDate -1 is a day that
  // today() does not reach, so the first daily award is open; and rewardWeek starts at the current
  // week, so a board closed earlier pays nothing.
  Value account = {
      {"player", player},
      {"missions", Value::array({missionRecord(1)})},
      {"missionDay", today(time)},
      {"mails", Value::array({
          {{"uid", 1}, {"mailType", 2}, {"name", "系统"}, {"headId", 1}, {"value", 500}, {"rank", 0}},
          {{"uid", 2}, {"mailType", 1}, {"name", getString(sender, "userName")},
           {"headId", getInt(sender, "headId")}, {"value", 1}, {"rank", 0}}})},
      {"nextMailUid", 3},
      {"friends", Value::array()},
      {"invited", Value::array({getInt(AccountStore::bots()[2], "userId")})},
      {"requested", Value::array()},
      {"giftTimes", Value::object()},
      {"claimedTasks", Value::object()},
      {"tally", TaskGoals::freshTally()},
      {"signDay", 0}, {"signDate", -1},
      {"bestPoint", 0}, {"bestLength", 0}, {"rewardWeek", boardWeek(time)},
      {"fight", nullptr}};
  return account;
}

Value GameService::onRegister(const Value& request, const std::string& peer) {
  const long long channel = getInt(request, "channel");
  const long long channelUId = getInt(request, "channelUId");
  // Only asks whether there is room. The count goes up further down, after an account was made, so
  // refused attempts use up nothing.
  if (!registrations_.allows(peer, now())) {
    engine::Log::error("standin: too many new accounts from one address");
    return {{"result", 2}, {"token", ""}};
  }
  // Refused as a taken identity is, which the game answers by trying another one.
  if (!acceptableRegistration(channel, channelUId, getString(request, "userName"))) {
    engine::Log::error("standin: a registration without a channel, a channelUId or a proper name is refused");
    return {{"result", 2}, {"token", ""}};
  }
  // Built before the lock, so the time with all accounts held stays short.
  Value record = newAccountRecord(request, now());
  long long userId = 0;
  uint64_t change = 0;
  {
    std::unique_lock accounts(storeMutex_);
    // Looked up under the same exclusive lock that create() runs in, so two requests with one
    // identity cannot both get an account.
    if (store_.findByChannel(channel, channelUId) != nullptr) return {{"result", 2}, {"token", ""}};
    // Holds until create() below, which hands out this very id, since no one else can create
    // meanwhile.
    userId = store_.nextUserId();
    record["player"]["userId"] = userId;
    change = store_.create(channel, channelUId, std::move(record));
  }
  registrations_.count(peer, now());
  // The account is written before its token exists, and outside the lock so that others can go on.
  store_.persist(change);
  std::string token;
  {
    std::lock_guard lock(tokenMutex_);
    token = newToken();
    // The two maps mirror each other: one finds the player of a request, the other the token to
    // drop at the next login.
    tokens_[token] = userId;
    tokenOf_[userId] = token;
  }
  engine::Log::info("standin: registered player " + std::to_string(userId));
  return {{"result", 1}, {"token", token}};
}

Value GameService::onLogin(const Value& request, const std::string& peer) {
  // The same answer for an unknown identity as for too many attempts, so the client sees no
  // difference.
  const Value refused = {{"result", 2}, {"token", ""}};
  const long long time = now();
  // Past the limit of all failures together, an address that failed lately is refused; one
  // that did not (a player who knows its identity) still logs in.
  const bool failedLately = failedLoginsPerAddress_.used(peer, time) > 0;
  // An address over its own limit is refused outright. The limit shared by all addresses, kept
  // under one empty key, counts just for an address that has a recent failure itself.
  if (!failedLoginsPerAddress_.allows(peer, time) || (failedLately && !failedLogins_.allows({}, time))) {
    engine::Log::error("standin: a login is refused: too many failed logins");
    return refused;
  }
  long long userId = 0;
  const long long channel = getInt(request, "channel", kChannel);
  const long long channelUId = getInt(request, "channelUId");
  // No account is reached by an identity that registration refuses (an older file may hold one).
  if (channelUId <= 0) return {{"result", 2}, {"token", ""}};
  {
    // A shared lock without the account's mutex is enough, because the record is not read: the id
    // is constant for the life of the account.
    std::shared_lock accounts(storeMutex_);
    const AccountStore::Account* account = store_.findByChannel(channel, channelUId);
    if (account == nullptr) {
      failedLoginsPerAddress_.count(peer, time);
      failedLogins_.count({}, time);
      return refused;
    }
    userId = account->userId;
  }
  std::string token;
  {
    std::lock_guard lock(tokenMutex_);
    // A new login ends the previous session of the account.
    const auto old = tokenOf_.find(userId);
    // Keeps at most one valid token per account; a request still using the old one is answered as
    // an expired login.
    if (old != tokenOf_.end()) tokens_.erase(old->second);
    token = newToken();
    tokens_[token] = userId;
    tokenOf_[userId] = token;
  }
  engine::Log::info("standin: player " + std::to_string(userId) + " logged in");
  return {{"result", 1}, {"token", token}};
}

// Relies on refreshAccount() having set up today's `daily`. The handler marks the session changed
// itself.
void GameService::countDaily(Session& s, const char* counter) {
  Value& daily = s.account["daily"];
  daily[counter] = getInt(daily, counter) + 1;
}

// Brings an account up to date with the calendar and has to be harmless when repeated, as it runs
// before the handler on each request. What it changes is saved even if the handler then refuses.
void GameService::refreshAccount(Session& s) {
  // Fights and sweeps are allowed anew each day, and the daily counters start again.
  const long long day = today(s.now);
  // An account without `daily` reads as day -1 and so gets fresh counters too.
  if (getInt(engine::getField(s.account, "daily"), "day", -1) != day) {
    s.account["daily"] = {{"day", day}, {"sweeps", 0}, {"fights", 0}, {"endless", 0}};
    s.changed = true;
  }
  // Here the fallback is today, so an account that has no missionDay yet keeps its counts and just
  // gets the date below.
  if (getInt(s.account, "missionDay", day) != day) {
    for (Value& record : s.account["missions"]) {
      const Value& row = tables_.row("mission", getInt(record, "missionId"));
      record["fightCount"] = getInt(row, "fightCount", 5);
      record["sweepCount"] = getInt(row, "sweepCount", 5);
    }
    s.changed = true;
  }
  // Set without marking a change: on the first request of a day the branch above has marked it,
  // and later the value is the same.
  s.account["missionDay"] = day;
  // The length is compared because it shows whether expireItems() took something out, and the
  // account is saved just in that case.
  const size_t before = s.player["itemList"].size();
  PlayerRules::expireItems(s.player, s.now);
  if (s.player["itemList"].size() != before) s.changed = true;
  sendBoardRewards(s);
}

// Gives 1 to 7, or 0 when today's award is taken. After day 3 comes 4 and after day 7 comes 1
// again; days without a login do not set the series back.
long long GameService::landAwardDay(const Value& account, long long time) const {
  if (getInt(account, "signDate", -1) == today(time)) return 0;
  return getInt(account, "signDay") % 7 + 1;
}

// Uses the first table rows and the level of unit 1, and adds the pet just while one is carried.
// An attack of 100 at speed 190 gives 90 * 100 / 900 + 100 = 110, and a pet attack of 100 adds 72,
// so 182.
long long GameService::combatPower(const Value& player) const {
  const Value& actors = tables_.rows("actor");
  const Value& pets = tables_.rows("pet");
  long long power = 0;
  if (!actors.empty()) {
    // A level of 0, for a unit missing from the list, is raised to 1 so that power is still worked
    // out.
    const long long level = std::max(1LL, unitLevel(listAt(player, "actorinfo"), "actorId", "actorLevel", 1));
    const double attack = static_cast<double>(attackAt(actors[0], level));
    power += static_cast<long long>(std::floor((getNumber(actors[0], "atk_speed_lv1") - 100) * attack / 900 + attack));
  }
  if (!pets.empty() && getInt(player, "curPetId") != 0) {
    const long long level = std::max(1LL, unitLevel(listAt(player, "petinfo"), "petId", "petLevel", 1));
    power += static_cast<long long>(std::floor(static_cast<double>(attackAt(pets[0], level)) * 0.725));
  }
  return power;
}

Value GameService::playerRecord(Session& s) const {
  const Value& p = s.player;
  // Runs before the fields are read, so stamina and rest time are those of this moment; `p` refers
  // to the same player and sees the change.
  PlayerRules::regenerate(s.player, s.now);
  Value record = Value::object();
  for (const char* key : {"userId", "headId", "level", "exp", "gold", "diamond", "credit", "guideStep",
                          "curActorID", "curPetId", "emitterId", "armorId", "shoeId"})
    record[key] = getInt(p, key);
  record["userName"] = getString(p, "userName");
  // Energy is stored with its fraction, as decomposing pays parts of a price, but sent whole: 12.9
  // shows as 12.
  record["energy"] = static_cast<long long>(std::floor(getNumber(p, "energy")));
  record["strength"] = getInt(p, "strength");
  record["restTime"] = PlayerRules::restTime(p, s.now);
  record["landAwardCount"] = landAwardDay(s.account, s.now);
  record["actorinfo"] = listAt(p, "actorinfo");
  record["petinfo"] = listAt(p, "petinfo");
  record["equipments"] = listAt(p, "equipments");
  record["materials"] = listAt(p, "materials");
  record["itemList"] = Value::array();
  for (const Value& item : listAt(p, "itemList"))
    record["itemList"].push_back({{"itemId", getInt(item, "itemId")}, {"count", getInt(item, "count")}, {"time", getInt(item, "time")}});
  return record;
}

// ---------------------------------------------------------------------------
// Player record, levels and fights

Value GameService::onPlayer(Session& s, const Value&) { return playerRecord(s); }

Value GameService::onMissions(Session& s, const Value&) { return {{"missions", s.account["missions"]}}; }

// Pays for a battle and opens it as `fight`, which the result handlers, the revive and the time
// checks build on. Answers 2 for an unknown type or closed level, 3 for too little stamina and 4
// when the day's fights are used up.
Value GameService::onFight(Session& s, const Value& request) {
  const long long type = getInt(request, "fightType");
  if (type == 1) {
    if (!PlayerRules::spendStamina(s.player, 1, s.now)) return result(3);
    // Replaces a fight still open, so the earlier one can no longer be settled. `start` is what
    // the result's time is measured from.
    s.account["fight"] = {{"type", 1}, {"missionId", 0}, {"revives", 0}, {"start", s.now}};
    countDaily(s, "endless");
    TaskGoals::count(s.account, TaskGoals::Event::EndlessBattle);
    s.changed = true;
    return result(1);
  }
  if (type != 2) return result(2);
  const long long missionId = getInt(request, "missionId");
  Value& missions = s.account["missions"];
  // The list holds the opened levels in order without gaps, so level n sits at n - 1 and the size
  // is the highest level open.
  if (missionId < 1 || missionId > static_cast<long long>(missions.size())) return result(2);
  Value& record = missions[missionId - 1];
  const long long cost = getInt(tables_.row("mission", missionId), "strength", 1);
  // Stamina gained since the last visit must be added before the comparison. It is compared first
  // and spent after the fight count has passed too, so a refused fight costs nothing.
  PlayerRules::regenerate(s.player, s.now);
  if (getInt(s.player, "strength") < cost) return result(3);
  if (getInt(record, "fightCount") <= 0) return result(4);
  PlayerRules::spendStamina(s.player, cost, s.now);
  record["fightCount"] = getInt(record, "fightCount") - 1;
  s.account["fight"] = {{"type", 2}, {"missionId", missionId}, {"revives", 0}, {"start", s.now}};
  countDaily(s, "fights");
  TaskGoals::count(s.account, TaskGoals::Event::AdventureBattle);
  s.changed = true;
  return result(1);
}

// The caller gets a copy of the stored piece, for the reply. Marking the session changed is left
// to the caller.
Value GameService::makeEquipment(Session& s, long long equipId) {
  const long long uid = getInt(s.player, "nextUid", 1);
  s.player["nextUid"] = uid + 1;
  Value piece = {{"uid", uid}, {"equipId", equipId}, {"level", 1}, {"star", 0}};
  s.player["equipments"].push_back(piece);
  return piece;
}

// Every piece of the level's `equipId` list and every entry of its `materialId` list (with the
// count of `materialnum` at the same place) is won on an even roll, each on its own: a win can
// bring nothing, one piece or all the pieces the level lists. An account's n-th roll depends
// only on the seed and n, so a fixed seed repeats the drops.
void GameService::rollDrops(Session& s, const Value& missionRow, Value& equips, Value& materialIds) {
  // The counter rises on each call, won or not, so the next result draws from another sequence.
  const long long roll = getInt(s.account, "rolls");
  s.account["rolls"] = roll + 1;
  // seed_seq works on 32-bit values, so the counter goes in as a low and a high half.
  std::seed_seq sequence{seed_, static_cast<uint32_t>(roll), static_cast<uint32_t>(roll >> 32)};
  std::mt19937 rng(sequence);
  auto won = [&rng] { return std::uniform_int_distribution<int>(0, 1)(rng) == 1; };
  for (const double id : DesignTables::numbers(engine::getField(missionRow, "equipId"))) {
    const long long equipId = static_cast<long long>(id);
    // Id 0 is passed over without drawing. Other ids draw before the table is asked, so a missing
    // row does not shift the draws of the entries behind it.
    if (equipId == 0 || !won()) continue;
    if (!tables_.row("wz_equipment", equipId).is_null()) equips.push_back(makeEquipment(s, equipId));
  }
  const std::vector<double> ids = DesignTables::numbers(engine::getField(missionRow, "materialId"));
  const std::vector<double> counts = DesignTables::numbers(engine::getField(missionRow, "materialnum"));
  for (size_t i = 0; i < ids.size(); ++i) {
    const long long id = static_cast<long long>(ids[i]);
    if (id == 0 || !won() || tables_.row("material", id).is_null()) continue;
    // A place without a count gives one unit: ids "101|102" with counts "3" give three of 101 and
    // one of 102 when both are won.
    const long long count = std::clamp(i < counts.size() ? static_cast<long long>(counts[i]) : 1LL, 1LL, 99LL);
    // The reply lists the id once per unit, while the inventory gets the whole count at once.
    for (long long k = 0; k < count; ++k) materialIds.push_back(id);
    PlayerRules::addMaterial(s.player, id, count);
  }
}

// Settles an adventure fight. The checks come first and alter nothing; then stars, rewards, drops
// and the next level follow, and at the end the fight is closed or, in the guide, opened again.
Value GameService::onMissionResult(Session& s, const Value& request) {
  // A copy, because the stored fight is replaced further down.
  const Value fight = s.account["fight"];
  // Carries the player's present level and experience, so a client that takes these figures over
  // from a refusal shows nothing wrong.
  const Value failed = {{"result", 2}, {"gold", 0}, {"exp", 0}, {"userLevel", getInt(s.player, "level")},
                        {"curExp", getInt(s.player, "exp")}, {"equips", Value::array()}, {"materialId", Value::array()}};
  // Needs an open adventure fight, so a result without a paid fight, or one sent again after the
  // fight was closed, earns nothing.
  if (!fight.is_object() || getInt(fight, "type") != 2 || !replayAllowed(s, fight)) return failed;
  const long long missionId = getInt(fight, "missionId");
  Value& missions = s.account["missions"];
  if (missionId < 1 || missionId > static_cast<long long>(missions.size())) return failed;
  if (!flownInTime(s, fight, request)) return failed;
  Value& record = missions[missionId - 1];
  // A replay had no fight request, which is where the battle is otherwise counted.
  if (getInt(fight, "replay") != 0) TaskGoals::count(s.account, TaskGoals::Event::AdventureBattle);
  TaskGoals::count(s.account, TaskGoals::Event::AdventureWin);
  // Stars are kept at the best so far: a replay can add one but not take one away.
  for (const char* star : {"star1", "star2", "star3"})
    record[star] = std::max(getInt(record, star), std::clamp(getInt(request, star), 0LL, 1LL));

  const Value& row = tables_.row("mission", missionId);
  // A row without its own figures pays by level: level 3 gives 70 gold and 30 experience.
  const long long gold = getInt(row, "gold", 40 + 10 * missionId);
  const long long exp = getInt(row, "exp", 15 + 5 * missionId);
  const long long point = clampReported(getInt(request, "point"));
  // The reported figure is added on top of the level's gold, while the reply below names the
  // level's gold alone.
  s.player["gold"] = getInt(s.player, "gold") + gold + clampReported(getInt(request, "gold"));
  // One experience for every full 300 points, so 899 points add 2.
  PlayerRules::addExp(s.player, exp + point / 300, tables_.rows("user_level"), s.now, PlayerRules::Grant::LastLevel);

  Value equips = Value::array();
  Value materialIds = Value::array();
  rollDrops(s, row, equips, materialIds);

  // The next level opens when the highest open one is won and the table knows a further level,
  // which keeps the list without gaps. Adding to the list can move its entries, so `record` must
  // not be used after this.
  const long long next = missionId + 1;
  if (missionId == static_cast<long long>(missions.size()) && !tables_.row("mission", next).is_null())
    missions.push_back(missionRecord(next));
  // While guide one runs, the settlement's retry plays the level again without a fight
  // request, so the fight stays open for that replay (with its revives anew).
  const bool guided = getInt(s.player, "guideStep") < kGuideOneEnd;
  // `replay` marks a fight that was not paid for, which replayAllowed() limits to the guide, and
  // `start` begins anew so the replay's time is measured from this result. Outside the guide null
  // closes the fight.
  s.account["fight"] =
      guided ? Value{{"type", 2}, {"missionId", missionId}, {"revives", 0}, {"replay", 1}, {"start", s.now}} : Value();
  s.changed = true;
  return {{"result", 1}, {"gold", gold}, {"exp", exp}, {"userLevel", getInt(s.player, "level")},
          {"curExp", getInt(s.player, "exp")}, {"equips", equips}, {"materialId", materialIds}};
}

// Settles an endless run: the fight must be of type 1 and the figures possible in its time. A
// refusal leaves the fight open and returns the present level and experience.
Value GameService::onEndlessResult(Session& s, const Value& request) {
  const Value fight = s.account["fight"];
  if (!fight.is_object() || getInt(fight, "type") != 1)
    return {{"result", 2}, {"userLevel", getInt(s.player, "level")}, {"curExp", getInt(s.player, "exp")}};
  const long long medals = clampReported(getInt(request, "gold"));
  const long long point = clampReported(getInt(request, "point"));
  const long long length = clampReported(getInt(request, "length"));
  // Gets the figures as reported, not the bounded ones above, so a negative one is refused here
  // instead of passing as 0.
  if (!endlessRunPossible(s, fight, getInt(request, "gold"), getInt(request, "point"), getInt(request, "length")))
    return {{"result", 2}, {"userLevel", getInt(s.player, "level")}, {"curExp", getInt(s.player, "exp")}};
  // 95.5 % of the medals become gold, rounded down: 100 medals pay 95.
  s.player["gold"] = getInt(s.player, "gold") + static_cast<long long>(std::floor(static_cast<double>(medals) * 0.955));
  PlayerRules::addExp(s.player, point / 300, tables_.rows("user_level"), s.now, PlayerRules::Grant::LastLevel);
  // The boards are sorted by bestPoint; both bests only rise. A best of 0 keeps the account off
  // the endless board.
  s.account["bestPoint"] = std::max(getInt(s.account, "bestPoint"), point);
  s.account["bestLength"] = std::max(getInt(s.account, "bestLength"), length);
  // Closes the fight, so the same run cannot be settled twice.
  s.account["fight"] = nullptr;
  s.changed = true;
  return {{"result", 1}, {"userLevel", getInt(s.player, "level")}, {"curExp", getInt(s.player, "exp")}};
}

// Collects a level's reward without a battle. Answers 5 without all three stars, 4 without sweeps
// left, 6 without fights left and 3 without stamina.
Value GameService::onSweep(Session& s, const Value& request) {
  const long long missionId = getInt(request, "missionId");
  Value& missions = s.account["missions"];
  if (missionId < 1 || missionId > static_cast<long long>(missions.size())) return result(2);
  Value& record = missions[missionId - 1];
  if (getInt(record, "star1") != 1 || getInt(record, "star2") != 1 || getInt(record, "star3") != 1) return result(5);
  if (getInt(record, "sweepCount") <= 0) return result(4);
  if (getInt(record, "fightCount") <= 0) return result(6);
  const Value& row = tables_.row("mission", missionId);
  // The last check, because it takes the stamina as it tests it; a refusal after it would cost the
  // player.
  if (!PlayerRules::spendStamina(s.player, getInt(row, "strength", 1), s.now)) return result(3);
  // A sweep uses up one of the day's fights as well as one of its sweeps.
  record["sweepCount"] = getInt(record, "sweepCount") - 1;
  record["fightCount"] = getInt(record, "fightCount") - 1;
  countDaily(s, "sweeps");

  // The client adds the experience to the level and experience it is given here, so those
  // are the figures before the sweep; it gains at most one level and keeps the experience.
  const long long levelBefore = getInt(s.player, "level");
  const long long expBefore = getInt(s.player, "exp");
  const long long gold = getInt(row, "gold", 40 + 10 * missionId);
  const long long exp = getInt(row, "exp", 15 + 5 * missionId);
  const long long diamond = getInt(row, "diamond", 0);
  s.player["gold"] = getInt(s.player, "gold") + gold;
  s.player["diamond"] = getInt(s.player, "diamond") + diamond;
  PlayerRules::addSweepExp(s.player, exp, tables_.rows("user_level"), s.now);
  Value equips = Value::array();
  Value materialIds = Value::array();
  rollDrops(s, row, equips, materialIds);
  s.changed = true;
  return {{"result", 1}, {"gold", gold}, {"diamond", diamond}, {"exp", exp}, {"curExp", expBefore},
          {"userLevel", levelBefore}, {"equips", equips}, {"materialId", materialIds}};
}

// A fight that was paid for passes at any step. One reopened by onMissionResult() passes at steps
// 25 to 27, so it ends once the guide moves on.
bool GameService::replayAllowed(const Session& s, const Value& fight) const {
  // The guide's retry is on the settlement of the level it leads to from the level map (step 25).
  const long long step = getInt(s.player, "guideStep");
  return getInt(fight, "replay") == 0 || (step >= kGuideLevelMapStep && step < kGuideOneEnd);
}

// A result counts when the level could have been flown through since its fight began (the
// fight request, or the result before a guided retry), and reports no more medals and points
// than the level holds in that time.
bool GameService::flownInTime(const Session& s, const Value& fight, const Value& request) const {
  const BattleBounds::Stage* stage = bounds_.level(getInt(fight, "missionId"));
  if (stage == nullptr) return true;
  // Counted from the fight request or from the result before, whichever set `start` last.
  const long long seconds = s.now - getInt(fight, "start");
  const long long medals = getInt(request, "gold");  // the game reports 95.5 % of them, rounded down
  if (getInt(fight, "replay") != 0 && static_cast<double>(seconds) < stage->seconds) {
    engine::Log::error("standin: a replayed level's result came before the level could be flown");
    return false;
  }
  // The medals are bounded at the same 95.5 % the game reports: a level holding 40 allows 38, and
  // 39 is refused.
  if (medals < 0 || medals > static_cast<long long>(std::floor(static_cast<double>(BattleBounds::levelMedals(*stage)) * 0.955)) ||
      getInt(request, "point") < 0 || getInt(request, "point") > BattleBounds::levelPoint(*stage, seconds)) {
    engine::Log::error("standin: a level's result reports more than the level holds");
    return false;
  }
  return true;
}

bool GameService::endlessRunPossible(const Session& s, const Value& fight, long long medals, long long point, long long length) const {
  // Both listAt() calls give the same list, the stored one or the static empty one, so the two
  // iterators belong together.
  const bool skip = std::any_of(listAt(s.player, "itemList").begin(), listAt(s.player, "itemList").end(),
                                [](const Value& item) { return getInt(item, "itemId") == kStageSkipItem; });
  // Holding the item now is enough for the higher bounds, which add the skip's medals, score and
  // metres at once.
  const BattleBounds::Run most = bounds_.endlessRun(s.now - getInt(fight, "start"), skip);
  if (medals < 0 || point < 0 || length < 0 || medals > most.medals || point > most.point || length > most.length) {
    engine::Log::error("standin: an endless result reports more than the run could earn in its time");
    return false;
  }
  return true;
}

Value GameService::onRevive(Session& s, const Value&) {
  // A reference, unlike in the result handlers, because the number of revives is written back into
  // the fight.
  Value& fight = s.account["fight"];
  if (!fight.is_object() || !replayAllowed(s, fight)) return result(2);
  const long long used = getInt(fight, "revives");
  const long long cost = kReviveStep * (used + 1);
  // `used` starts at 0 with each fight, so the first revive costs 20 and all three together 120.
  // The fourth is refused whatever the player owns.
  if (used >= kMaxRevives || getInt(s.player, "diamond") < cost) return result(2);
  s.player["diamond"] = getInt(s.player, "diamond") - cost;
  fight["revives"] = used + 1;
  s.changed = true;
  return result(1);
}

// ---------------------------------------------------------------------------
// Hero, pet, items

Value GameService::onActorUp(Session& s, const Value& request) {
  // Prices and the highest level come from the first row of the table for whichever actor is
  // raised.
  const Value& rows = tables_.rows("actor");
  const long long actorId = getInt(request, "actorId", 1);
  for (Value& entry : s.player["actorinfo"]) {
    if (getInt(entry, "actorId") != actorId || rows.empty()) continue;
    const long long level = getInt(entry, "actorLevel");
    // The cap is tested before the gold, so an actor at its cap answers 3 even when the player is
    // short of gold.
    if (level >= getInt(rows[0], "max_lv", 1)) return result(3);
    const long long cost = PlayerRules::unitUpgradeCost(rows[0], level);
    if (getInt(s.player, "gold") < cost) return result(2);
    s.player["gold"] = getInt(s.player, "gold") - cost;
    entry["actorLevel"] = level + 1;
    s.changed = true;
    return result(1);
  }
  // Reached when the player does not own the actor or the table is empty.
  return result(3);
}

Value GameService::onPetUp(Session& s, const Value& request) {
  const Value& rows = tables_.rows("pet");
  const long long petId = getInt(request, "petId", 1);
  for (Value& entry : s.player["petinfo"]) {
    if (getInt(entry, "petId") != petId || rows.empty()) continue;
    const long long level = getInt(entry, "petLevel");
    const long long cost = PlayerRules::unitUpgradeCost(rows[0], level);
    // Gold is tested before the cap here, the other way round from onActorUp(), so a pet at its
    // cap answers 2 while the gold is short.
    if (getInt(s.player, "gold") < cost) return result(2);
    if (level >= getInt(rows[0], "max_lv", 1)) return result(3);
    s.player["gold"] = getInt(s.player, "gold") - cost;
    entry["petLevel"] = level + 1;
    s.changed = true;
    return result(1);
  }
  return result(3);
}

Value GameService::onActorPet(Session& s, const Value& request) {
  const long long actorId = getInt(request, "actorId");
  const long long petId = getInt(request, "petId");
  // A level of 0 means not owned. The pet may be 0, which stands for flying without one, but the
  // actor may not.
  if (unitLevel(s.player["actorinfo"], "actorId", "actorLevel", actorId) <= 0) return result(2);
  if (petId != 0 && unitLevel(s.player["petinfo"], "petId", "petLevel", petId) <= 0) return result(2);
  s.player["curActorID"] = actorId;
  s.player["curPetId"] = petId;
  s.changed = true;
  return result(1);
}

Value GameService::onBuyItem(Session& s, const Value& request) {
  const long long itemId = getInt(request, "itemId");
  const Value& row = tables_.row("buyitem", itemId);
  if (!row.is_object()) return result(2);
  // Type 2 is paid in diamonds and the others in gold, which is also what a row without a type
  // gets.
  const char* purse = getInt(row, "payType", 1) == 2 ? "diamond" : "gold";
  const long long price = std::max(0LL, getInt(row, "payValue"));
  if (getInt(s.player, purse) < price) return result(3);
  // Adds the item or refuses it, so the price is tested before and taken after: a refused item
  // costs nothing.
  if (!PlayerRules::addItem(s.player, itemId, row, s.now)) return result(4);
  s.player[purse] = getInt(s.player, purse) - price;
  TaskGoals::countPurchase(s.account, getInt(row, "type"));
  s.changed = true;
  return result(1);
}

Value GameService::onUseItem(Session& s, const Value& request) {
  const long long itemId = getInt(request, "itemId");
  // The row goes along even when the table has no such item; the answer then rests with useItem().
  if (!PlayerRules::useItem(s.player, itemId, tables_.row("buyitem", itemId))) return result(2);
  s.changed = true;
  return result(1);
}

// Answers messages the game may send but this server does not carry out, so they get a plain
// refusal instead of a bad request.
Value GameService::onUnsupported(Session&, const Value&) { return result(2); }

// Pays the day's award once: landAwardDay() gives 0 after the date is set below, and a second
// request is refused.
Value GameService::onLandAward(Session& s, const Value&) {
  const long long day = landAwardDay(s.account, s.now);
  if (day == 0) return {{"result", 2}, {"equipments", Value::array()}};
  const Value& row = tables_.row("landAward", day);
  Value& p = s.player;
  // Negative table values count as 0, so an award cannot take anything away.
  p["gold"] = getInt(p, "gold") + std::max(0LL, getInt(row, "gold"));
  p["diamond"] = getInt(p, "diamond") + std::max(0LL, getInt(row, "diamond"));
  p["credit"] = getInt(p, "credit") + std::max(0LL, getInt(row, "vantage"));
  const long long materialId = getInt(row, "materialID");
  if (materialId != 0) PlayerRules::addMaterial(p, materialId, getInt(row, "materialnum", 1));
  grantItems(s, getInt(row, "itemID"), getInt(row, "itemsum", 1));
  const bool newPieces = grantPieces(s, getInt(row, "equipmentID"), getInt(row, "equipmentnum", 1));
  // The two fields work together: signDay tells which award comes next, signDate that today's is
  // taken.
  s.account["signDay"] = day;
  s.account["signDate"] = today(s.now);
  s.changed = true;
  // With a new piece the reply holds the whole equipment list, otherwise an empty one.
  return {{"result", 1}, {"equipments", newPieces ? p["equipments"] : Value::array()}};
}

Value GameService::onExchange(Session& s, const Value& request) {
  const Value& row = tables_.row("exchange", getInt(request, "exchangeId"));
  if (!row.is_object()) return result(2);
  const long long price = getInt(row, "useType", 1) == 1 ? std::max(0LL, getInt(row, "useValue")) : 0;
  if (getInt(s.player, "diamond") < price) return result(3);
  const long long value = std::max(0LL, getInt(row, "value"));
  // Type 1 turns the value into stamina, other types into gold. The diamonds are taken after that,
  // having been tested above.
  if (getInt(row, "type") == 1) {
    PlayerRules::grantStamina(s.player, value, s.now);
  } else {
    s.player["gold"] = getInt(s.player, "gold") + value;
  }
  s.player["diamond"] = getInt(s.player, "diamond") - price;
  s.changed = true;
  return result(1);
}

Value GameService::onGuide(Session& s, const Value& request) {
  const long long step = getInt(request, "step");
  if (step < 0 || step > 1000) return result(2);
  // The step only rises. An earlier or repeated one is still answered as done, so a client may
  // send it again, and it cannot bring back the guide's free replay.
  if (step > getInt(s.player, "guideStep")) {
    s.player["guideStep"] = step;
    s.changed = true;
  }
  return result(1);
}

// ---------------------------------------------------------------------------
// Equipment

Value GameService::onEquipWear(Session& s, const Value& request) {
  // Request field and equipment type of each slot. All three are checked into `carried` before the
  // first is stored, so a refusal leaves what the player wears untouched.
  const std::pair<const char*, long long> slots[] = {{"emitterId", 1}, {"armorId", 2}, {"shoeId", 3}};
  long long carried[3] = {0, 0, 0};
  for (size_t k = 0; k < 3; ++k) {
    const auto& [slot, type] = slots[k];
    const long long uid = getInt(request, slot);
    // 0 empties the slot and needs no check.
    if (uid == 0) continue;
    bool owned = false;
    bool fits = false;
    for (const Value& piece : s.player["equipments"]) {
      if (getInt(piece, "uid") != uid) continue;
      owned = true;
      fits = getInt(tables_.row("wz_equipment", getInt(piece, "equipId")), "type") == type;
    }
    // The game keeps the slot of a carried piece it decomposed: a piece this player had once
    // counts as an empty slot. A piece never had, or of another slot type, is refused.
    const bool hadOnce = uid > 0 && uid < getInt(s.player, "nextUid", 1);
    // With nextUid 8, a piece 5 that is gone empties the slot and the request goes on, while 9 was
    // never handed out and is refused. An owned piece has to fit the slot's type.
    if (owned ? !fits : !hadOnce) return result(2);
    carried[k] = owned ? uid : 0;
  }
  for (size_t k = 0; k < 3; ++k) s.player[slots[k].first] = carried[k];
  s.changed = true;
  return result(1);
}

Value GameService::onEquipUp(Session& s, const Value& request) {
  // The field called equipId carries the uid of one piece here, not a row of the equipment table.
  const long long uid = getInt(request, "equipId");
  for (Value& piece : s.player["equipments"]) {
    if (getInt(piece, "uid") != uid) continue;
    const Value& row = tables_.row("wz_equipment", getInt(piece, "equipId"));
    const long long level = getInt(piece, "level");
    if (!row.is_object() || level >= getInt(row, "maxLevel", 1)) return result(4);
    // The price is that of the level to be reached: a piece at level 3 pays for level 4.
    const auto [gold, energy] = PlayerRules::equipmentPrice(row, level + 1);
    if (getNumber(s.player, "energy") < energy) return result(3);
    if (static_cast<double>(getInt(s.player, "gold")) < gold) return result(5);
    s.player["energy"] = std::max(0.0, getNumber(s.player, "energy") - energy);
    // The price may have a fraction and is rounded up, so 140.2 takes 141. Gold is whole and at
    // least the price at this point, so it covers the rounded sum as well.
    s.player["gold"] = std::max(0LL, getInt(s.player, "gold") - static_cast<long long>(std::ceil(gold)));
    piece["level"] = level + 1;
    s.changed = true;
    return result(1);
  }
  return result(2);
}

Value GameService::onDecompose(Session& s, const Value& request) {
  // Everything is worked out on copies first, and the player is altered after the last check, so a
  // selection with one wrong id changes nothing. The field equipId holds uids of pieces.
  const Value& uids = engine::getField(request, "equipId");
  const Value& materialIds = engine::getField(request, "materialId");
  if (uids.empty() && materialIds.empty()) return result(2);
  // A selection longer than the inventory holds repeats or names what is not there.
  if (uids.size() > s.player["equipments"].size() || materialIds.size() > s.player["materials"].size()) return result(2);
  double energy = 0;
  Value keptPieces = Value::array();
  // Inserting tells a repeated id at once, so no piece is paid for twice.
  std::unordered_set<long long> seen;
  for (const Value& id : uids)
    if (!seen.insert(id.get<long long>()).second) return result(2);
  size_t found = 0;
  for (const Value& piece : s.player["equipments"]) {
    const long long uid = getInt(piece, "uid");
    if (!seen.contains(uid)) {
      keptPieces.push_back(piece);
      continue;
    }
    ++found;
    // A piece gives back 60 % of the energy price of its present level: a price of 50 returns 30.
    energy += 0.6 * PlayerRules::equipmentPrice(tables_.row("wz_equipment", getInt(piece, "equipId")), getInt(piece, "level")).second;
  }
  // Fewer hits than ids means that one of them is not in the inventory.
  if (found != seen.size()) return result(2);
  std::unordered_set<long long> stacks;
  for (const Value& id : materialIds)
    if (!stacks.insert(id.get<long long>()).second) return result(2);
  Value keptStacks = Value::array();
  found = 0;
  for (const Value& stack : s.player["materials"]) {
    const long long materialId = getInt(stack, "materialId");
    if (!stacks.contains(materialId)) {
      keptStacks.push_back(stack);
      continue;
    }
    ++found;
    // A stack goes as a whole: 10 units of value 5 give 50 energy.
    energy += static_cast<double>(getInt(stack, "count")) * getNumber(tables_.row("material", materialId), "value");
  }
  if (found != stacks.size()) return result(2);
  // A slot that held one of the decomposed pieces is emptied, so it does not point at a piece that
  // is gone.
  for (const char* slot : {"emitterId", "armorId", "shoeId"})
    if (seen.contains(getInt(s.player, slot))) s.player[slot] = 0;
  s.player["equipments"] = keptPieces;
  s.player["materials"] = keptStacks;
  s.player["energy"] = getNumber(s.player, "energy") + energy;
  s.changed = true;
  return result(1);
}

// ---------------------------------------------------------------------------
// Tasks

Value GameService::onFinishTask(Session& s, const Value& request) {
  const long long taskId = getInt(request, "taskId");
  // Compared below by address with the task its chain stands at, so both have to come from the
  // same loaded table; a copy of the row would not match.
  const Value& row = tables_.row("task", taskId);
  // A task is claimed once (a claim moves the game's chain on for good, daily ones too), when
  // its chain stands at it and its goal is met.
  if (!row.is_object() || goals_.currentOfChain(s.account, taskId) != &row || !goals_.met(s.account, row))
    return result(2);
  // The key is the id as text, because object keys are text; the value is the day of the claim.
  s.account["claimedTasks"][std::to_string(taskId)] = today(s.now);
  Value& p = s.player;
  for (const char* purse : {"diamond", "gold", "credit"})
    p[purse] = getInt(p, purse) + std::max(0LL, getInt(row, purse));
  PlayerRules::addExp(p, std::max(0LL, getInt(row, "exp")), tables_.rows("user_level"), s.now);
  grantItems(s, getInt(row, "itemID"), getInt(row, "itemnum", 1));
  // The pieces the game announces; its material is neither announced nor added.
  grantPieces(s, getInt(row, "equipmentID"), getInt(row, "equipmentnum", 1));
  s.changed = true;
  return result(1);
}

// The item must be known to both "buyitem" and "item", or nothing is given. One call per unit, at
// most 99, each with the same time.
void GameService::grantItems(Session& s, long long itemId, long long count) {
  const Value& itemRow = tables_.row("buyitem", itemId);
  if (itemId == 0 || !itemRow.is_object() || !tables_.row("item", itemId).is_object()) return;
  for (long long k = 0; k < std::min(count, kMaxGrant); ++k) PlayerRules::addItem(s.player, itemId, itemRow, s.now);
}

// Tells whether pieces were made, from which onLandAward() decides whether to send the equipment
// list.
bool GameService::grantPieces(Session& s, long long equipId, long long count) {
  if (equipId == 0 || count <= 0 || !tables_.row("wz_equipment", equipId).is_object()) return false;
  for (long long k = 0; k < std::min(count, kMaxGrant); ++k) makeEquipment(s, equipId);
  return true;
}

Value GameService::onFinishedTasks(Session& s, const Value&) {
  // The current task of each chain is listed when only the server can judge it (goal kinds 2
  // to 4) and today's count is met.
  Value ids = Value::array();
  // A chain adds at most one id, that of the task it stands at now; a chain that is finished gives
  // no task and is passed over.
  for (const long long head : goals_.chainHeads()) {
    const Value* current = goals_.currentOfChain(s.account, head);
    if (current == nullptr) continue;
    const long long kind = getInt(*current, "missionType");
    if (kind >= 2 && kind <= 4 && goals_.met(s.account, *current)) ids.push_back(getInt(*current, "id"));
  }
  return {{"taskId", ids}};
}

// ---------------------------------------------------------------------------
// Friends, mail, ranks

Value GameService::friendRecord(long long userId, const Value* account, const Value* viewer, long long time) const {
  // Describes a player as friend lists and boards show it, the server's own players from their
  // fixed list and others from their record. An id that is neither gives null. `time` matters just
  // when a viewer is given.
  Value record = {{"friendId", userId}, {"remainTimeStr", 0}};
  if (const Value* bot = AccountStore::findBot(userId)) {
    record["name"] = getString(*bot, "userName");
    record["head"] = getInt(*bot, "headId");
    record["maxPoint"] = getInt(*bot, "bestPoint");
    record["actorLevel"] = getInt(*bot, "actorLevel");
    record["petLevel"] = getInt(*bot, "petLevel");
    record["level"] = getInt(*bot, "level");
    record["power"] = getInt(*bot, "power");
    record["maxLength"] = getInt(*bot, "bestLength");
    record["missionId"] = getInt(*bot, "openLevel");
    record["stars"] = getInt(*bot, "stars");
  } else if (account != nullptr) {
    const Value& p = engine::getField(*account, "player");
    long long stars = 0;
    // A level adds up to three stars, and the number of opened levels serves as the highest level
    // reached.
    for (const Value& m : listAt(*account, "missions")) stars += getInt(m, "star1") + getInt(m, "star2") + getInt(m, "star3");
    record["name"] = getString(p, "userName");
    record["head"] = getInt(p, "headId");
    record["maxPoint"] = getInt(*account, "bestPoint");
    record["actorLevel"] = unitLevel(listAt(p, "actorinfo"), "actorId", "actorLevel", 1);
    record["petLevel"] = unitLevel(listAt(p, "petinfo"), "petId", "petLevel", 1);
    record["level"] = getInt(p, "level");
    record["power"] = combatPower(p);
    record["maxLength"] = getInt(*account, "bestLength");
    record["missionId"] = static_cast<long long>(listAt(*account, "missions").size());
    record["stars"] = stars;
  } else {
    return Value();
  }
  if (viewer != nullptr) {
    // Seconds until the viewer may give again: a gift at 1000, seen at 4000, leaves 1000 + 5400 -
    // 4000 = 2400. Without an earlier gift the fallback cancels the wait, so the result is 0.
    const long long given = getInt(engine::getField(*viewer, "giftTimes"), std::to_string(userId), -kGiftCooldown);
    record["remainTimeStr"] = std::max(0LL, given + kGiftCooldown - time);
  }
  return record;
}

// Reads the records of other players directly, which is allowed because its message is listed
// under Reach::All and so has the accounts to itself.
Value GameService::onFriends(Session& s, const Value&) {
  const long long me = getInt(s.account, "userId");
  Value out = {{"friends", Value::array()}, {"recommendFriends", Value::array()}, {"invited", Value::array()}};
  for (const char* list : {"friends", "invited"})
    for (const Value& id : listAt(s.account, list)) {
      if (!id.is_number_integer()) continue;  // a stored entry that is no id names nobody
      const long long userId = id.get<long long>();
      Value record = friendRecord(userId, storedRecord(userId), &s.account, s.now);
      // An id whose player is not found is left out of the reply but stays in the stored list.
      if (!record.is_null()) out[list].push_back(record);
    }
  // Leaves out the player, its friends and requests open in either direction, and stops adding at
  // five.
  auto suggest = [&](long long id) {
    if (id == me || out["recommendFriends"].size() >= kRecommendCount) return;
    if (contains(s.account["friends"], id) || contains(s.account["invited"], id) || contains(s.account["requested"], id))
      return;
    Value record = friendRecord(id, storedRecord(id), &s.account, s.now);
    if (!record.is_null()) out["recommendFriends"].push_back(record);
  };
  // The server's own players are offered first; the newest accounts fill the places left.
  for (const Value& bot : AccountStore::bots()) suggest(getInt(bot, "userId"));
  const auto& accounts = store_.accounts();
  for (auto it = accounts.rbegin(); it != accounts.rend(); ++it) suggest((*it)->userId);
  return out;
}

// Three cases: one of the server's own players becomes a friend at once, a player who has already
// asked is accepted by this request, and otherwise an invitation is left with the other player.
Value GameService::onAddFriend(Session& s, const Value& request) {
  const long long me = getInt(s.account, "userId");
  const long long target = getInt(request, "reqId");
  if (target == me || contains(s.account["friends"], target)) return result(2);
  if (AccountStore::findBot(target) != nullptr) {
    // The server's own players accept at once.
    removeId(s.account["invited"], target);
    addId(s.account["friends"], target);
    TaskGoals::noteFriends(s.account);
    s.changed = true;
    return result(1);
  }
  Value* other = s.other;
  if (other == nullptr) return result(2);
  // Both have now asked for each other, so the friendship is entered on both sides and the open
  // request on the other side is cleared.
  if (contains(s.account["invited"], target)) {
    removeId(s.account["invited"], target);
    addId(s.account["friends"], target);
    addId((*other)["friends"], me);
    removeId((*other)["requested"], me);
    TaskGoals::noteFriends(s.account);
    TaskGoals::noteFriends(*other);
  } else {
    // An open request is stored twice, as `requested` here and as `invited` with the other player.
    // Code that ends it has to clear both.
    addId(s.account["requested"], target);
    addId((*other)["invited"], me);
  }
  s.changed = true;
  return result(1);
}

Value GameService::onAgreeFriend(Session& s, const Value& request) {
  const long long me = getInt(s.account, "userId");
  const long long from = getInt(request, "friendId");
  const long long answer = getInt(request, "reqType");
  // 1 accepts and 2 declines. An invitation has to be there, so nobody can become a friend without
  // having asked.
  if ((answer != 1 && answer != 2) || !contains(s.account["invited"], from)) return result(2);
  removeId(s.account["invited"], from);
  Value* other = s.other;
  // The other record is null for the server's own players, who keep no list; their invitation is
  // settled on this side alone.
  if (other != nullptr) removeId((*other)["requested"], me);
  if (answer == 1) {
    addId(s.account["friends"], from);
    TaskGoals::noteFriends(s.account);
    if (other != nullptr) {
      addId((*other)["friends"], me);
      TaskGoals::noteFriends(*other);
    }
  }
  s.changed = true;
  return result(1);
}

Value GameService::onSearchFriend(Session& s, const Value& request) {
  const long long id = getInt(request, "searchId");
  // Searching for oneself is answered like an id that does not exist.
  Value record = id == getInt(s.account, "userId") ? Value() : friendRecord(id, s.other, &s.account, s.now);
  if (record.is_null()) return result(2);
  return {{"result", 1}, {"info", record}};
}

Value GameService::onGiveStrength(Session& s, const Value& request) {
  const long long to = getInt(request, "friendId");
  if (!contains(s.account["friends"], to)) return result(2);
  const std::string key = std::to_string(to);
  // Without an earlier gift the sum is 0, which is not past the present time, so the first gift
  // goes through. After one at 1000 the next is possible from 6400 on.
  if (getInt(s.account["giftTimes"], key, -kGiftCooldown) + kGiftCooldown > s.now) return result(2);
  s.account["giftTimes"][key] = s.now;
  // One of the server's own players has no record, so the gift starts the wait but no mail is
  // written.
  if (Value* other = s.other) {
    const long long uid = getInt(*other, "nextMailUid", 1);
    (*other)["nextMailUid"] = uid + 1;
    (*other)["mails"].push_back({{"uid", uid}, {"mailType", 1}, {"name", getString(s.player, "userName")},
                                 {"headId", getInt(s.player, "headId")}, {"value", 1}, {"rank", 0}});
  }
  s.changed = true;
  return result(1);
}

Value GameService::onClaimMail(Session& s, const Value& request) {
  const long long uid = getInt(request, "mailId");
  const long long wanted = getInt(request, "mailType");
  Value& mails = s.account["mails"];
  for (size_t i = 0; i < mails.size(); ++i) {
    if (getInt(mails[i], "uid") != uid) continue;
    const long long type = getInt(mails[i], "mailType");
    // The request has to say whether it claims a strength mail (type 1) or one of the others;
    // among the others the exact type is not compared.
    if ((wanted == 1) != (type == 1)) return result(2);
    const long long value = std::max(0LL, getInt(mails[i], "value"));
    // A type without a purse gives nothing, yet the mail is still removed below.
    const char* purse = type == 2 ? "gold" : type == 3 ? "diamond" : type == 4 ? "credit" : nullptr;
    if (type == 1) {
      PlayerRules::grantStamina(s.player, 1, s.now);
    } else if (purse != nullptr) {
      s.player[purse] = getInt(s.player, purse) + value;
    }
    // Removing the mail is what keeps it from being claimed twice. The method returns right after,
    // so the shifted places do not matter.
    mails.erase(mails.begin() + static_cast<long>(i));
    s.changed = true;
    return result(1);
  }
  return result(2);
}

Value GameService::onMails(Session& s, const Value&) { return {{"mails", s.account["mails"]}}; }

Value GameService::onDeleteFriend(Session& s, const Value& request) {
  const long long id = getInt(request, "friendId");
  if (!contains(s.account["friends"], id)) return result(2);
  removeId(s.account["friends"], id);
  // Ends the friendship on both sides; one of the server's own players has no record to clear.
  if (Value* other = s.other) removeId((*other)["friends"], getInt(s.account, "userId"));
  s.changed = true;
  return result(1);
}

// Turns a friend record into the board's field names. Stars and level are added for the story
// board only.
Value GameService::rankPlayer(const Value& record, bool story) {
  Value player = {{"name", getString(record, "name")}, {"point", getInt(record, "maxPoint")},
                  {"actorLevel", getInt(record, "actorLevel")}, {"petLevel", getInt(record, "petLevel")},
                  {"headId", getInt(record, "head")}};
  if (story) {
    player["stars"] = getInt(record, "stars");
    player["missionId"] = getInt(record, "missionId");
  }
  return player;
}

// Reads every account's record, so the caller must have the accounts to itself. Both callers do:
// the ranks request through Reach::All, the weekly rewards because serveAccount() takes the
// exclusive path when they are due.
GameService::Boards GameService::boards() {
  Boards out;
  for (const Value& bot : AccountStore::bots()) {
    const long long id = getInt(bot, "userId");
    out.all.push_back({id, getInt(bot, "bestPoint"), getInt(bot, "stars"), getInt(bot, "openLevel"),
                       rankPlayer(friendRecord(id, nullptr, nullptr, 0), false)});
  }
  for (const RankStanding& member : RankCrowd::players()) out.all.push_back(member);
  for (const auto& stored : store_.accounts()) {
    const long long id = stored->userId;
    const Value& account = stored->record;
    const Value record = friendRecord(id, &account, nullptr, 0);
    out.all.push_back({id, getInt(account, "bestPoint"), getInt(record, "stars"), getInt(record, "missionId"), rankPlayer(record, false)});
  }
  // The boards hold places in `all`, not copies. A player without points is left off the endless
  // board, while the story board lists everyone.
  for (size_t i = 0; i < out.all.size(); ++i) {
    if (out.all[i].point > 0) out.endless.push_back(i);
    out.story.push_back(i);
  }
  const auto& all = out.all;
  // A stable sort keeps equal players in the order they were added: the server's own, the crowd,
  // then accounts from the oldest on. Ranks therefore do not change between two calls on the same
  // data.
  std::stable_sort(out.endless.begin(), out.endless.end(), [&all](size_t a, size_t b) { return all[a].point > all[b].point; });
  // More stars come first, and the higher level decides between equal stars.
  std::stable_sort(out.story.begin(), out.story.end(), [&all](size_t a, size_t b) {
    return all[a].stars != all[b].stars ? all[a].stars > all[b].stars : all[a].missionId > all[b].missionId;
  });
  return out;
}

// Counts from 1, with 0 for a player not on the board. It looks beyond the listed places, so a
// rank past 1000 is still reported.
long long GameService::Boards::rankOf(const std::vector<size_t>& board, long long userId) const {
  for (size_t i = 0; i < board.size(); ++i)
    if (all[board[i]].userId == userId) return static_cast<long long>(i + 1);
  return 0;
}

Value GameService::onRanks(Session& s, const Value&) {
  const long long me = getInt(s.account, "userId");
  const Boards b = boards();
  Value out = {{"listNoend", Value::array()}, {"listStory", Value::array()},
               {"myRankNoend", b.rankOf(b.endless, me)}, {"myRankStory", b.rankOf(b.story, me)}};
  for (size_t i = 0; i < b.endless.size() && i < kRankLength; ++i)
    out["listNoend"].push_back({{"noEndPlayers", Value::array({b.all[b.endless[i]].player})}});
  // boards() builds its player entries without stars and level, so a copy is completed here for
  // the story list.
  for (size_t i = 0; i < b.story.size() && i < kRankLength; ++i) {
    const RankStanding& standing = b.all[b.story[i]];
    Value player = standing.player;
    player["stars"] = standing.stars;
    player["missionId"] = standing.missionId;
    out["listStory"].push_back({{"storyPlayers", Value::array({player})}});
  }
  // Seconds to the next Monday 00:00 UTC. Two days and one hour into a week, 428400 are left,
  // shown as 4 days and 23 hours; minutes are dropped.
  const long long left = (boardWeek(s.now) + 1) * kWeek + kMonday - s.now;
  const std::string text = std::to_string(left / 86400) + "天" + std::to_string(left % 86400 / 3600) + "小时";
  out["dayNoend"] = text;
  out["dayStory"] = text;
  return out;
}

// Week 0 starts on Monday, 5 January 1970. Earlier times round down, so the second before it is in
// week -1 and not in week 0.
long long GameService::boardWeek(long long time) {
  const long long since = time - kMonday;
  return since >= 0 ? since / kWeek : (since - kWeek + 1) / kWeek;
}

// serveAccount() asks this to choose its locks and sendBoardRewards() asks again before it reads
// the boards. Both use the same time and so agree, which is what keeps the boards from being read
// under the shared lock.
bool GameService::boardRewardsDue(const Value& account, long long time) {
  // An account without a rewarded week yet starts at the current one (see sendBoardRewards).
  return account.is_object() && account.contains("rewardWeek") && getInt(account, "rewardWeek") < boardWeek(time);
}

void GameService::sendBoardRewards(Session& s) {
  // The boards close each Monday at 00:00 (UTC): a player then ranked in a band of "jiangli"
  // gets its gold, diamonds and points as three official mails carrying the rank. The ranks are
  // those of the player's first request after the close; weeks passed without one bring one set.
  const long long week = boardWeek(s.now);
  // An account that has no such week starts now, without pay for weeks before.
  if (!s.account.contains("rewardWeek")) s.account["rewardWeek"] = week;
  if (!boardRewardsDue(s.account, s.now)) return;
  // Moved on before the ranks are looked up, so a player without a place is not worked out again
  // on the next request.
  s.account["rewardWeek"] = week;
  s.changed = true;
  const Boards b = boards();
  const long long me = getInt(s.account, "userId");
  // The two boards pay separately, so a player placed on both gets up to six mails.
  for (const long long rank : {b.rankOf(b.endless, me), b.rankOf(b.story, me)}) {
    // The search goes on to the end, so the last matching row decides if bands overlap. Rank 0,
    // for no place, matches none.
    const Value* band = nullptr;
    for (const Value& row : tables_.rows("jiangli"))
      if (rank >= 1 && getInt(row, "start") <= rank && rank <= getInt(row, "endlevel")) band = &row;
    if (band == nullptr) continue;
    // The numbers are the mail types that onClaimMail() pays out: 2 gold, 3 diamonds, 4 credit.
    // The texts are the fields read from the band's row.
    const std::pair<long long, const char*> kinds[] = {{2, "gold"}, {3, "diamind"}, {4, "credit"}};
    for (const auto& [type, field] : kinds) {
      const long long value = std::clamp(getInt(*band, field), 0LL, kMaxReported);
      // A band that gives nothing of a kind sends no mail for it and uses up no mail number.
      if (value <= 0) continue;
      const long long uid = getInt(s.account, "nextMailUid", 1);
      s.account["nextMailUid"] = uid + 1;
      s.account["mails"].push_back(
          {{"uid", uid}, {"mailType", type}, {"name", "系统"}, {"headId", 1}, {"value", value}, {"rank", rank}});
    }
  }
}

}  // namespace standin
