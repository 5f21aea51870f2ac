#include "server/AccountStore.h"

#include <fstream>
#include <sstream>

#include "engine/io/FileUtils.h"
#include "engine/io/Log.h"

namespace standin {

bool AccountStore::load(const std::string& path) {
  path_ = path;
  state_ = {{"nextUserId", kFirstUserId}, {"accounts", Value::array()}};
  if (path.empty()) return true;
  std::ifstream in(path, std::ios::binary);
  if (!in) return true;
  std::stringstream text;
  text << in.rdbuf();
  std::optional<Value> parsed = engine::parseJson(text.str(), path);
  if (!parsed || !parsed->is_object() || !(*parsed)["accounts"].is_array()) {
    engine::Log::error("standin: the data file is damaged and is left as it is: " + path);
    return false;
  }
  state_ = std::move(*parsed);
  if (engine::getInt(state_, "nextUserId") < kFirstUserId) state_["nextUserId"] = kFirstUserId;
  return true;
}

bool AccountStore::save() const {
  if (path_.empty()) return true;
  std::string error;
  if (!engine::FileUtils::writeStringToFile(state_.dump(1), path_, &error)) {
    engine::Log::error("standin: cannot write the data file: " + error);
    return false;
  }
  return true;
}

Value* AccountStore::findByChannel(long long channel, long long channelUId) {
  for (Value& account : state_["accounts"]) {
    if (engine::getInt(account, "channel") == channel && engine::getInt(account, "channelUId") == channelUId)
      return &account;
  }
  return nullptr;
}

Value* AccountStore::findById(long long userId) {
  for (Value& account : state_["accounts"]) {
    if (engine::getInt(account, "userId") == userId) return &account;
  }
  return nullptr;
}

Value& AccountStore::create(long long channel, long long channelUId, const Value& player) {
  const long long userId = engine::getInt(state_, "nextUserId", kFirstUserId);
  state_["nextUserId"] = userId + 1;
  Value account = player;
  account["userId"] = userId;
  account["channel"] = channel;
  account["channelUId"] = channelUId;
  state_["accounts"].push_back(std::move(account));
  return state_["accounts"].back();
}

const Value& AccountStore::bots() {
  static const Value list = Value::parse(R"([
    {"userId": 90001, "userName": "星河猎手", "headId": 1, "level": 12, "actorLevel": 15, "petLevel": 10,
     "power": 820, "bestPoint": 48200, "bestLength": 3100, "openLevel": 9, "stars": 24},
    {"userId": 90002, "userName": "疾风少女", "headId": 2, "level": 9, "actorLevel": 11, "petLevel": 8,
     "power": 640, "bestPoint": 35600, "bestLength": 2450, "openLevel": 7, "stars": 18},
    {"userId": 90003, "userName": "银翼骑士", "headId": 3, "level": 7, "actorLevel": 8, "petLevel": 6,
     "power": 510, "bestPoint": 21900, "bestLength": 1720, "openLevel": 5, "stars": 13},
    {"userId": 90004, "userName": "流星火花", "headId": 4, "level": 5, "actorLevel": 6, "petLevel": 4,
     "power": 420, "bestPoint": 12800, "bestLength": 990, "openLevel": 4, "stars": 9},
    {"userId": 90005, "userName": "蓝月飞行员", "headId": 1, "level": 3, "actorLevel": 3, "petLevel": 2,
     "power": 300, "bestPoint": 5600, "bestLength": 480, "openLevel": 2, "stars": 4}
  ])");
  return list;
}

const Value* AccountStore::findBot(long long userId) {
  for (const Value& bot : bots()) {
    if (engine::getInt(bot, "userId") == userId) return &bot;
  }
  return nullptr;
}

}  // namespace standin
