#pragma once
// The game-server client: every request of the game goes through `postMsg`. A request is
// encoded under its request message, framed, base64-encoded and posted by HTTP under a busy
// overlay; its reply is read, checked against the request it answers, decoded under the
// response message and handed to the request's callback, then the overlay goes.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "engine/proto/ProtoCodec.h"
#include "kxcore/kxclass.h"

namespace engine {
class Node;
}

namespace kx {

class ProtoDelegate;

// Called with the decoded response table and the reply's resultCode.
using NetCallback = std::function<void(const engine::Value& table, int resultCode)>;

struct PendingRequest {
  int msgId = 0;
  engine::Value table;  // as the caller passed it
  NetCallback callback;
  // The bytes posted (and re-posted by a retry) and where to.
  std::string url;
  std::string text;
  std::weak_ptr<engine::Node> overlay;
  int httpId = 0;  // the HTTP post now carrying this request
  std::string token;  // the session token the request was sent with
};

// The latest posted request other than the login (12).
struct CachedMsg {
  int msgId = 0;
  engine::Value table;
  NetCallback callback;
};
inline std::optional<CachedMsg> msgCache;

// Logs in again with the stored channel identity; set by the login road. On success it gives
// the new token to `setToken` and calls `NetManager::resendAfterLogin`.
inline std::function<void()> reLogin;

class NetManager : public kxclass {
 public:
  static constexpr const char* kDefaultUrl = "http://127.0.0.1:8001/newMorv";
  static constexpr int kLoginMsgId = 12;
  static constexpr int kRegisterMsgId = 11;
  static constexpr int kResultOk = 2;
  static constexpr int kResultLoginExpired = 4;
  // Expired replies in a row after which the player is asked before logging in again.
  static constexpr int kMaxExpiredInARow = 3;
  // No list a player holds comes near this (the longest, a leaderboard, has 1000 rows); a reply
  // with a longer one is refused rather than shown.
  static constexpr size_t kMostListItems = 5000;

  static NetManager& getInstance();
  ~NetManager() override;

  // Keeps the message table and registers its descriptor files with the codec.
  void setProtoDelegate(ProtoDelegate& delegate);
  void setToken(const std::string& token);
  // `table` may be null when the message has no request body.
  void postMsg(int msgId, const engine::Value& table, NetCallback callback);
  // Posts the requests that met an expired login, each as a new request. Called by the
  // re-login once the new token is set.
  void resendAfterLogin();

  void setHttpUrl(const std::string& url) { httpUrl = url; }
  const std::string& getHttpUrl() const { return httpUrl; }
  uint64_t getSeqId() const { return seqId; }
  const std::map<uint64_t, PendingRequest>& getRequestBuffer() const { return requestBuffer; }
  // Requests that met an expired login and wait for the new one.
  size_t waitingForLoginCount() const { return waitingForLogin_.size(); }
  const engine::ProtoCodec& codec() const { return codec_; }

 private:
  friend void resetNetManager();
  NetManager();

  enum class LoginState { None, LoggingIn, AskingPlayer };

  const ProtoDelegate& delegate() const;
  void post(uint64_t id);
  void onCompleted(uint64_t id, int httpId, long status, const std::string& statusText, const std::string& body);
  void onFailedPost(uint64_t id, const std::string& statusText);
  void dispatch(uint64_t id, const std::string& text);
  void onLoginExpired(uint64_t id);
  void startRelogin();
  void resendWaiting();
  void askBeforeRelogin();
  void showRetry(uint64_t id);
  // The reply's table; nothing when the body does not decode or lists more than any player
  // holds (each with one error line).
  std::optional<engine::Value> decodeBody(int msgId, const std::string& body) const;

  std::string httpUrl = kDefaultUrl;
  uint64_t seqId = 0;
  std::map<uint64_t, PendingRequest> requestBuffer;
  std::string token_;
  const ProtoDelegate* delegate_ = nullptr;
  engine::ProtoCodec codec_;

  std::vector<CachedMsg> waitingForLogin_;
  LoginState loginState_ = LoginState::None;
  uint64_t loginSeq_ = 0;  // the login posted by the running re-login
  int expiredInARow_ = 0;
  int lastHttpId_ = 0;

  // Late HTTP completions and prompts check this before touching the client.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The client of the game (set by start-up through resetNetManager).
inline NetManager* netManager = nullptr;

// Drops the client with its outstanding requests, `msgCache` and `reLogin`, makes a fresh
// client and points `netManager` at it.
void resetNetManager();

}  // namespace kx
