#pragma once
// The global data store `kx::DataManager`: design tables by key, the player's data, task
// progress, shared figures and the JSON files of the writable folder.
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/io/Json.h"

namespace kx {

using engine::Value;

// The design tables that start-up loads, in their load order: {key, file}.
inline constexpr std::pair<const char*, const char*> kDesignTableFiles[] = {
    {"item", "DesignDatas/item.json"},
    {"gold", "DesignDatas/gold.json"},
    {"boss_little", "DesignDatas/boss_little.json"},
    {"boss_big", "DesignDatas/boss_big.json"},
    {"buyitem", "DesignDatas/buyitem.json"},
    {"actor", "DesignDatas/actor.json"},
    {"pet", "DesignDatas/pet.json"},
    {"monster", "DesignDatas/monster.json"},
    {"wz_equipment", "DesignDatas/equipment.json"},
    {"material", "DesignDatas/material.json"},
    {"level_btn", "DesignDatas/level_btn.json"},
    {"mission", "DesignDatas/mission.json"},
    {"drop", "DesignDatas/drop.json"},
    {"jiangli", "DesignDatas/jiangli.json"},
    {"exchange", "DesignDatas/exchange.json"},
    {"landAward", "DesignDatas/landAward.json"},
    {"xkq_hudun", "xkq_Resource/xkq_Json/xkq_hudun.json"},
    {"xkq_bullet", "xkq_Resource/xkq_Json/xkq_bullet.json"},
    {"xkq_qiandao", "xkq_Resource/xkq_Json/xkq_qiandao.json"},
    {"task", "xkq_Resource/xkq_Json/task.json"},
    {"user_level", "DesignDatas/user_level.json"},
};

// The heads of the 20 task chains: the default task progress.
inline constexpr int kTaskChainHeads[] = {1,  8,  15, 22, 26, 33, 38, 48, 53,  59,
                                          66, 71, 77, 83, 89, 95, 98, 104, 108, 114};

// The identity file and the task-list file of the writable folder.
inline constexpr const char* kChannelFileName = "userChannel.txt";
inline constexpr const char* kTaskListFileName = "data.txt";

struct DataManagerTable {
  DataManagerTable();

  Value datas = Value::object();  // design tables by key
  // `userBaseData` (reply of 1001) and `missionsData` (levels of 1002) once the login stored them.
  Value userData;
  Value curMissonID;  // list of {id, state}, one per task chain (finished: finishedChainMark)
  Value RenWuTab = Value::array();
  long long taskListUserId = 0;  // the account whose task list is held; 0 before the first login
  Value NetwanchengID = Value::array();
  Value EXPTab = Value::array();
  long long StartNum = 0;
  long long Distance = 0;
  bool guanqiachongci = false;
  Value propertyData;
  Value actorData;
  Value petData;
  Value channel = Value::object();  // {channel, channelUId}; null when the device has none

  // Loads one design table through the search paths. A missing file stores an empty list;
  // a file that cannot be read or does not decode to a list logs one error line naming it and
  // leaves the key unloaded (as it was before).
  void loadFileData(const std::string& key, const std::string& path);
  // A JSON file found through the search paths, decoded; none when absent or broken.
  std::optional<Value> getLoadFileData(const std::string& path) const;
  // The stored design table itself; none (with a log line) for an empty or unknown key.
  const Value* getDataForKey(const std::string& key) const;
  // The design table of a map-node kind 1 to 5; none for any other kind.
  const Value* getCombatDataForKey(long long kind) const;
  // The first row of "task" with that id, or none.
  const Value* taskFind(long long id) const;

  // The decoded content of a file of the writable folder; none when absent or broken.
  std::optional<Value> readDataToFile(const std::string& name) const;
  // Writes the value as the whole file, atomically and readable by its owner only. On failure
  // logs the system's message and gives false; the caller's operation stops there.
  // A write that failed is kept and tried again by `retryFailedWrites` until one succeeds
  // (a later write of the same file takes its place).
  bool writeDataToFile(const Value& value, const std::string& name) const;
  // Tries the failed writes again; called when the player data changes (a server reply).
  void retryFailedWrites() const;
  bool hasFailedWrites() const { return !failedWrites.empty(); }

  // Takes `amount` from the player's gold, never below 0.
  void useGold(long long amount);

  // The player record, or none before the login stored it.
  Value* baseData();
  const Value* baseData() const;

 private:
  mutable std::map<std::string, Value> failedWrites;  // by file name
};

// The one data store of the game.
inline DataManagerTable DataManager;

// Rebuilds `DataManager` with its defaults (no tables loaded).
void resetDataManager();

// The default task progress: the chain heads, all with `state` false.
Value defaultTaskProgress();

}  // namespace kx
