#pragma once
// The game server's logic: reads request frames, checks the session, answers each message
// from the accounts and the design tables, and keeps the accounts in the data file.
//
// Thread-safe, and requests of different accounts run side by side: a request takes the
// accounts' lock shared and its own account's lock, and the other account's too when it names
// one (friend requests, answers, gifts, removal, search), always the lower id first. What reads
// every account (the friends screen, the boards, the weekly board rewards) and registration
// take the accounts' lock alone. The session tokens have a lock of their own.
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/io/Json.h"
#include "engine/proto/ProtoCodec.h"
#include "kxcore/wire/Frames.h"
#include "server/AccountStore.h"
#include "server/BattleBounds.h"
#include "server/DesignTables.h"
#include "server/RankCrowd.h"
#include "server/TaskGoals.h"
#include "server/RateLimit.h"

namespace standin {

using engine::Value;

class GameService {
 public:
  // Frame result codes.
  static constexpr uint8_t kCodeOk = 2;
  static constexpr uint8_t kCodeBadRequest = 3;
  static constexpr uint8_t kCodeLoginExpired = 4;
  // Largest request body (the base64 text) that is read.
  static constexpr size_t kMaxBody = 64 * 1024;

  struct Options {
    std::string resDir;    // the game's res/ folder (tables and "ProtoBuf/protobuf.pb")
    std::string dataFile;  // the accounts file; empty keeps the accounts in memory only
    std::function<long long()> clock;  // whole seconds; the system clock when empty
    std::optional<uint32_t> seed;      // seed of the reward rolls; 0 when empty, so tests repeat
    // What one address, or every address together, may ask for in a window of time (a rule
    // with count 0 sets no limit). Failed logins past either limit refuse every login of the
    // address, or every login, until the window ends, so that identities cannot be guessed.
    struct Limits {
      RateLimit::Rule failedLoginsPerAddress{10, 3600};
      RateLimit::Rule failedLogins{100, 3600};
      RateLimit::Rule registrationsPerAddress{10, 3600};  // accounts made
      RateLimit::Rule boardRequestsPerAddress{30, 60};  // the friends screen (1016) and the boards (1024)
    } limits;
  };

  struct HttpReply {
    int status = 200;
    std::string body;
  };

  GameService();
  ~GameService();
  GameService(const GameService&) = delete;
  GameService& operator=(const GameService&) = delete;

  // Loads the schema, the tables and the accounts; false (with an error line) on failure.
  bool init(const Options& options);

  // HTTP status of a request that its address sends too often.
  static constexpr int kHttpTooMany = 429;

  // One POST body in, one reply out; `peer` is the sender's address, which the limits count by.
  HttpReply handleHttpBody(const std::string& body, const std::string& peer = {});
  // One decoded request frame in, one reply frame out; nullopt when `peer` sends it too often.
  std::optional<kx::ResponseFrame> handleFrame(const kx::RequestFrame& frame, const std::string& peer = {});

 private:
  struct Session {
    Value& account;
    Value& player;
    long long now;
    // The other player's account that the request names, when it is a stored one; the only
    // other account a handler may touch unless the request has every account to itself.
    Value* other = nullptr;
    bool changed = false;  // the account or the other one
  };
  using Handler = Value (GameService::*)(Session&, const Value&);

  kx::ResponseFrame reply(const kx::RequestFrame& frame, uint8_t code, const std::string& body = {}) const;
  bool encodeInto(kx::ResponseFrame& out, int msgId, const Value& response) const;
  std::optional<Value> serveAccount(long long userId, int msgId, Handler handler, const Value& request);
  Value runHandler(Handler handler, AccountStore::Account& mine, AccountStore::Account* other, long long time,
                   const Value& request, uint64_t& change);
  std::optional<long long> sessionUser(const std::string& token) const;
  const Value* storedRecord(long long userId) const;
  long long now() const;
  long long today(long long time) const;
  std::string newToken();
  void refreshAccount(Session& s);
  static void countDaily(Session& s, const char* counter);

  Value newAccountRecord(const Value& request, long long time);
  Value missionRecord(long long missionId) const;
  Value playerRecord(Session& s) const;
  // `account` is the stored record of `userId` (null for the server's own players); the gift
  // pause is the viewer's when there is one.
  Value friendRecord(long long userId, const Value* account, const Value* viewer, long long time) const;
  static Value rankPlayer(const Value& friendRecord, bool story);
  // Every player on the boards and the two boards as places into that list, best first.
  struct Boards {
    std::vector<RankStanding> all;
    std::vector<size_t> endless;
    std::vector<size_t> story;
    long long rankOf(const std::vector<size_t>& board, long long userId) const;  // 0: not on it
  };
  Boards boards();
  static long long boardWeek(long long time);
  static bool boardRewardsDue(const Value& account, long long time);
  void sendBoardRewards(Session& s);
  long long combatPower(const Value& player) const;
  Value makeEquipment(Session& s, long long equipId);
  // `count` units (up to 99) of a run item or pieces of equipment that the tables know; the
  // pieces' grant says whether there was one.
  void grantItems(Session& s, long long itemId, long long count);
  bool grantPieces(Session& s, long long equipId, long long count);
  void rollDrops(Session& s, const Value& missionRow, Value& equips, Value& materialIds);
  bool replayAllowed(const Session& s, const Value& fight) const;
  bool flownInTime(const Session& s, const Value& fight, const Value& request) const;
  bool endlessRunPossible(const Session& s, const Value& fight, long long medals, long long point, long long length) const;
  long long landAwardDay(const Value& account, long long time) const;

  Value onRegister(const Value& request, const std::string& peer);
  Value onLogin(const Value& request, const std::string& peer);

  Value onPlayer(Session& s, const Value& request);
  Value onMissions(Session& s, const Value& request);
  Value onFight(Session& s, const Value& request);
  Value onActorUp(Session& s, const Value& request);
  Value onPetUp(Session& s, const Value& request);
  Value onLandAward(Session& s, const Value& request);
  Value onActorPet(Session& s, const Value& request);
  Value onBuyItem(Session& s, const Value& request);
  Value onUseItem(Session& s, const Value& request);
  Value onUnsupported(Session& s, const Value& request);
  Value onEndlessResult(Session& s, const Value& request);
  Value onMissionResult(Session& s, const Value& request);
  Value onEquipWear(Session& s, const Value& request);
  Value onEquipUp(Session& s, const Value& request);
  Value onDecompose(Session& s, const Value& request);
  Value onRevive(Session& s, const Value& request);
  Value onFriends(Session& s, const Value& request);
  Value onAddFriend(Session& s, const Value& request);
  Value onAgreeFriend(Session& s, const Value& request);
  Value onSearchFriend(Session& s, const Value& request);
  Value onGiveStrength(Session& s, const Value& request);
  Value onClaimMail(Session& s, const Value& request);
  Value onSweep(Session& s, const Value& request);
  Value onRanks(Session& s, const Value& request);
  Value onDeleteFriend(Session& s, const Value& request);
  Value onFinishTask(Session& s, const Value& request);
  Value onMails(Session& s, const Value& request);
  Value onExchange(Session& s, const Value& request);
  Value onGuide(Session& s, const Value& request);
  Value onFinishedTasks(Session& s, const Value& request);

  static const std::unordered_map<int, Handler>& handlers();

  Options options_;
  engine::ProtoCodec codec_;
  DesignTables tables_;
  TaskGoals goals_{tables_};
  BattleBounds bounds_;
  std::shared_mutex storeMutex_;  // shared: the accounts stay as they are; alone: every account
  AccountStore store_;
  mutable std::mutex tokenMutex_;
  std::unordered_map<std::string, long long> tokens_;  // session token -> userId (memory only)
  std::unordered_map<long long, std::string> tokenOf_;
  std::random_device entropy_;  // drawn under tokenMutex_
  RateLimit failedLoginsPerAddress_;
  RateLimit failedLogins_;
  RateLimit registrations_;
  RateLimit boardRequests_;
  uint32_t seed_ = 0;  // the reward rolls: each account's n-th roll comes from (seed, n)
};

}  // namespace standin
