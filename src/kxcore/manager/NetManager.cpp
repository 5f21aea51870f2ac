#include "kxcore/manager/NetManager.h"

#include <algorithm>

#include "app/datas/DataManager.h"
#include "app/datas/ProtoDelegate.h"
#include "app/datas/managers/buyItemManager.h"
#include "app/datas/managers/strengthManager.h"
#include "app/social/FriendRows.h"
#include "app/loading/LodingLayer.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Log.h"
#include "engine/net/HttpClient.h"
#include "kxcore/manager/RetryPrompt.h"
#include "kxcore/wire/Base64.h"
#include "kxcore/wire/Frames.h"
#include "kxcore/wire/KxLog.h"

namespace kx {
namespace {

std::unique_ptr<NetManager>& instanceSlot() {
  static std::unique_ptr<NetManager> instance;
  return instance;
}

// The login identity and the session token never reach a log.
engine::Value maskedForLog(const engine::Value& table) {
  if (!table.is_object()) return table;
  engine::Value copy = table;
  for (const char* key : {"channelUId", "token"}) {
    if (copy.contains(key)) copy[key] = "***";
  }
  return copy;
}

bool isLoginMessage(int msgId) { return msgId == NetManager::kLoginMsgId || msgId == NetManager::kRegisterMsgId; }

// Removes the request's overlay when the handling of its reply ends, however it ends.
struct OverlayRemoval {
  std::weak_ptr<engine::Node> overlay;
  ~OverlayRemoval() {
    if (auto node = overlay.lock()) node->removeFromParent();
  }
};

}  // namespace

NetManager& NetManager::getInstance() {
  auto& slot = instanceSlot();
  if (!slot) {
    slot.reset(new NetManager());
    netManager = slot.get();
  }
  return *slot;
}

void resetNetManager() {
  instanceSlot().reset();
  netManager = nullptr;
  msgCache.reset();
  reLogin = nullptr;
  NetManager::getInstance();
}

NetManager::NetManager() : kxclass("NetManager"), token_(kNoToken) {}

NetManager::~NetManager() = default;

const ProtoDelegate& NetManager::delegate() const { return delegate_ ? *delegate_ : ProtoDelegate::getInstance(); }

void NetManager::setProtoDelegate(ProtoDelegate& delegate) {
  delegate_ = &delegate;
  const auto& protos = delegate.getProtos();
  for (size_t i = 0; i < protos.size(); ++i) {
    auto bytes = engine::FileUtils::instance().getDataFromFile(protos[i]);
    log("注册协议文件", static_cast<long long>(i + 1), protos[i]);
    if (!bytes) continue;
    if (!codec_.registerDescriptorSet(*bytes)) engine::Log::error("NetManager: cannot register " + protos[i]);
  }
}

void NetManager::setToken(const std::string& token) {
  token_ = token;
  say("setToken", "token set");
}

void NetManager::postMsg(int msgId, const engine::Value& table, NetCallback callback) {
  if (msgId != kLoginMsgId) msgCache = CachedMsg{msgId, table, callback};

  const engine::Value shown = maskedForLog(table);
  say("postMsg", msgId, shown);
  log(shown);

  std::shared_ptr<LodingLayer> overlay;
  if (auto scene = engine::Director::instance().getRunningScene()) {
    overlay = LodingLayer::create();
    scene->addChild(overlay);
  } else {
    engine::Log::error("NetManager: no running scene for the busy overlay");
  }

  const uint64_t id = ++seqId;
  if (msgId == kLoginMsgId && loginState_ == LoginState::LoggingIn) loginSeq_ = id;

  RequestFrame frame;
  frame.seqId = id;
  frame.msgId = static_cast<uint16_t>(msgId);
  frame.token = token_;
  if (auto name = delegate().getMessageName(msgId, false)) {
    auto body = codec_.encode(*name, table.is_object() ? table : engine::Value::object());
    if (body) {
      frame.body = std::move(*body);
    } else {
      engine::Log::error("NetManager: cannot encode the request " + *name);
    }
  }

  PendingRequest& pending = requestBuffer[id];
  pending.msgId = msgId;
  pending.table = table;
  pending.callback = std::move(callback);
  pending.url = httpUrl + delegate().getUrlTail(msgId).value_or("");
  pending.text = base64Encode(encodeRequestFrame(frame));
  pending.token = token_;
  pending.overlay = overlay;
  post(id);
}

void NetManager::post(uint64_t id) {
  auto it = requestBuffer.find(id);
  if (it == requestBuffer.end()) return;
  log("短连接发送：", 0, "");
  std::weak_ptr<int> alive = alive_;
  auto& http = engine::HttpClient::instance();
  const int httpId = ++lastHttpId_;
  it->second.httpId = httpId;
  http.post(it->second.url, it->second.text, [this, alive, id, httpId](const engine::HttpResponse& response) {
    if (alive.expired()) return;
    onCompleted(id, httpId, response.status, response.statusText, response.body);
  });
}

void NetManager::onCompleted(uint64_t id, int httpId, long status, const std::string& statusText,
                             const std::string& body) {
  auto it = requestBuffer.find(id);
  if (it == requestBuffer.end() || it->second.httpId != httpId) {
    engine::Log::error("NetManager: a completion for request " + std::to_string(id) + " that no longer waits; dropped");
    return;
  }
  if (status == 200) {
    dispatch(id, body);
  } else {
    onFailedPost(id, statusText);
  }
}

void NetManager::onFailedPost(uint64_t id, const std::string& statusText) {
  const PendingRequest& pending = requestBuffer.at(id);
  log(std::string(36, '-'));
  log("url", pending.url, "data", JsonEncode(maskedForLog(pending.table)));
  engine::Log::error(statusText);
  showRetry(id);
}

void NetManager::showRetry(uint64_t id) {
  std::weak_ptr<int> alive = alive_;
  RetryPrompt::show([this, alive, id] {
    if (!alive.expired()) post(id);
  });
}

void NetManager::dispatch(uint64_t id, const std::string& text) {
  const ResponseFrame reply = decodeResponseFrame(base64Decode(text));
  log("body________________", static_cast<long long>(reply.body.size()));

  PendingRequest& pending = requestBuffer.at(id);
  if (reply.seqId != id || reply.msgId != pending.msgId) {
    engine::Log::error("NetManager: reply seqId " + std::to_string(reply.seqId) + " msgId " +
                       std::to_string(reply.msgId) + " does not answer request " + std::to_string(id) +
                       " msgId " + std::to_string(pending.msgId) + "; dropped");
    showRetry(id);
    return;
  }

  if (reply.resultCode == kResultLoginExpired && !isLoginMessage(pending.msgId)) {
    onLoginExpired(id);
    return;
  }
  if (reply.resultCode != kResultOk) {
    log("出错了", static_cast<int>(reply.resultCode));
    showRetry(id);
    return;
  }
  if (!isLoginMessage(pending.msgId)) expiredInARow_ = 0;

  std::optional<engine::Value> table = decodeBody(pending.msgId, reply.body);
  if (!table) {
    // What the reply meant is unknown: the screen is told nothing and the player may ask again.
    showRetry(id);
    return;
  }
  PendingRequest done = std::move(pending);
  requestBuffer.erase(id);
  OverlayRemoval removal{done.overlay};
  // The player data changes with each reply: a local file that could not be written is tried
  // again then.
  DataManager.retryFailedWrites();
  if (done.callback) done.callback(*table, reply.resultCode);

  // A re-login whose login reply did not lead to the resend has failed: ask the player.
  if (loginState_ == LoginState::LoggingIn && id == loginSeq_) askBeforeRelogin();
}

namespace {

// The durations a reply carries, each kept to what it can mean: a stamina period, a timed
// item's lifetime, a stamina gift's pause. A value outside (a negative or huge one from a broken
// server) would overflow the countdowns that add it to the clock.
struct DurationRange {
  const char* field;
  long long longest;
};
constexpr DurationRange kDurations[] = {
    {"restTime", StrengthManagerTable::kPeriod},
    {"time", BuyItemManagerTable::ITEMTIME},
    {"remainTimeStr", vjd_myFriends::kCooldown},
};

void clampDurations(engine::Value& value) {
  if (value.is_object()) {
    for (const DurationRange& range : kDurations) {
      auto it = value.find(range.field);
      if (it != value.end() && it->is_number_integer())
        *it = std::clamp(it->get<long long>(), 0LL, range.longest);
    }
  }
  if (value.is_array() || value.is_object()) {
    for (auto& item : value) clampDurations(item);
  }
}

size_t longestList(const engine::Value& value) {
  size_t longest = value.is_array() ? value.size() : 0;
  if (value.is_array() || value.is_object()) {
    for (const auto& item : value) longest = std::max(longest, longestList(item));
  }
  return longest;
}

}  // namespace

std::optional<engine::Value> NetManager::decodeBody(int msgId, const std::string& body) const {
  auto name = delegate().getMessageName(msgId, true);
  if (!name) return engine::Value::object();
  if (auto table = codec_.decode(*name, body)) {
    const size_t longest = longestList(*table);
    if (longest <= kMostListItems) {
      clampDurations(*table);
      return std::move(*table);
    }
    engine::Log::error("NetManager: " + *name + " lists " + std::to_string(longest) +
                       " items, more than any player holds; refused");
    return std::nullopt;
  }
  engine::Log::error("出错" + *name);
  log("_________________1");
  // The login replies carry the session token: only their size goes to the log.
  if (isLoginMessage(msgId)) {
    log("kx.dump:", "msgId:", msgId, "len:", static_cast<long long>(body.size()));
  } else {
    dump(body);
  }
  log("_________________2");
  return std::nullopt;
}

void NetManager::onLoginExpired(uint64_t id) {
  PendingRequest expired = std::move(requestBuffer.at(id));
  requestBuffer.erase(id);
  OverlayRemoval removal{expired.overlay};
  waitingForLogin_.push_back(CachedMsg{expired.msgId, std::move(expired.table), std::move(expired.callback)});
  // Replies that met the same expiry while a new login is under way just wait for it.
  if (loginState_ != LoginState::None) return;
  // Sent before the latest login: that login is the new one, and a second would void the
  // token the other resent requests carry.
  if (expired.token != token_) {
    resendWaiting();
    return;
  }
  if (++expiredInARow_ >= kMaxExpiredInARow) {
    askBeforeRelogin();
  } else {
    startRelogin();
  }
}

void NetManager::startRelogin() {
  loginState_ = LoginState::LoggingIn;
  loginSeq_ = 0;
  if (reLogin) reLogin();
  // Nothing was posted and nothing resent: the login could not even start.
  if (loginState_ == LoginState::LoggingIn && loginSeq_ == 0) {
    engine::Log::error("NetManager: the login could not be renewed");
    askBeforeRelogin();
  }
}

void NetManager::askBeforeRelogin() {
  loginState_ = LoginState::AskingPlayer;
  std::weak_ptr<int> alive = alive_;
  RetryPrompt::show([this, alive] {
    if (!alive.expired()) startRelogin();
  });
}

void NetManager::resendAfterLogin() {
  loginState_ = LoginState::None;
  loginSeq_ = 0;
  resendWaiting();
}

void NetManager::resendWaiting() {
  std::vector<CachedMsg> waiting;
  waiting.swap(waitingForLogin_);
  for (auto& request : waiting) postMsg(request.msgId, request.table, std::move(request.callback));
}

}  // namespace kx
