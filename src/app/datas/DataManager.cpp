/*
 * Keeps design tables as JSON lists under string keys and moves player files between memory and
 * the writable folder. Loading fills `datas`, and the lookups hand out pointers into it, so a
 * table must be loaded before it is asked for and a pointer must not be kept across a reload or a
 * reset. Failed writes are parked by file name until a later write of that name succeeds.
 */
#include "app/datas/DataManager.h"

#include "engine/io/FileUtils.h"
#include "engine/io/Log.h"
#include "kxcore/wire/KxLog.h"

namespace kx {

Value defaultTaskProgress() {
  Value list = Value::array();
  for (int id : kTaskChainHeads) list.push_back({{"id", id}, {"state", false}});
  return list;
}

DataManagerTable::DataManagerTable()
    : userData({{"fighting", "660"}}),
      curMissonID(defaultTaskProgress()),
      propertyData({{"attackadd", 0}, {"coinadd", 0}, {"hp", 0}, {"jinengadd", 0}, {"scoreadd", 0}}),
      actorData({{"attack", 150}, {"hp", 160}, {"power", 160}}),
      petData({{"attack", 135}, {"hp", 115}, {"power", 97}, {"addhp", 115}}) {}

void resetDataManager() { DataManager = DataManagerTable{}; }

void DataManagerTable::loadFileData(const std::string& key, const std::string& path) {
  if (key.empty() || path.empty()) return;
  auto& files = engine::FileUtils::instance();
  const std::string full = files.fullPathForFilename(path);
  // A missing file still creates the key, so `getDataForKey` returns an empty table rather than
  // null; the failures below return before `datas` is touched and keep the earlier table.
  if (full.empty()) {
    datas[key] = Value::array();
    return;
  }
  auto text = files.getStringFromFile(full);
  if (!text) return;  // unreadable: the reader wrote the error line
  auto value = engine::parseJson(*text, path);
  if (!value) return;
  // Every reader indexes a design table by row position, so only a list is a table.
  if (!value->is_array()) {
    engine::Log::error("design table is not a list: " + path);
    return;
  }
  datas[key] = std::move(*value);
}

std::optional<Value> DataManagerTable::getLoadFileData(const std::string& path) const {
  if (path.empty() || !engine::FileUtils::instance().isFileExist(path)) return std::nullopt;
  return engine::readJsonFile(path);
}

const Value* DataManagerTable::getDataForKey(const std::string& key) const {
  if (key.empty()) {
    log("输入的表名为空");
    return nullptr;
  }
  auto it = datas.find(key);
  if (it == datas.end()) {
    log("数据中没有该表", key);
    return nullptr;
  }
  return &*it;
}

const Value* DataManagerTable::getCombatDataForKey(long long kind) const {
  static const char* const kKinds[] = {"monster", "item", "gold", "boss_little", "boss_big"};
  // The range check must come before the array is indexed: kind 1 reads slot 0, "monster", and
  // kind 5 reads slot 4, "boss_big".
  if (kind < 1 || kind > 5) return nullptr;
  return getDataForKey(kKinds[kind - 1]);
}

const Value* DataManagerTable::taskFind(long long id) const {
  // Searches `datas` directly, so an unloaded task table gives null with no log line, unlike
  // `getDataForKey`.
  auto it = datas.find("task");
  if (it == datas.end() || !it->is_array()) return nullptr;
  for (const auto& row : *it) {
    if (engine::getField(row, "id").is_number() && engine::getInt(row, "id") == id) return &row;
  }
  return nullptr;
}

std::optional<Value> DataManagerTable::readDataToFile(const std::string& name) const {
  auto& files = engine::FileUtils::instance();
  const std::string full = files.getWritablePath() + name;
  if (!files.isFileExist(full)) return std::nullopt;
  return engine::readJsonFile(full);
}

bool DataManagerTable::writeDataToFile(const Value& value, const std::string& name) const {
  const std::string full = engine::FileUtils::instance().getWritablePath() + name;
  std::string error;
  if (!engine::FileUtils::writeStringToFile(engine::toJsonText(value), full, &error, 0600)) {
    engine::Log::error(error);
    failedWrites[name] = value;
    return false;
  }
  failedWrites.erase(name);
  return true;
}

void DataManagerTable::retryFailedWrites() const {
  if (failedWrites.empty()) return;
  // Iterates over a copy because `writeDataToFile` erases or replaces entries of `failedWrites`,
  // and erasing the current one would invalidate the iterator in use.
  const std::map<std::string, Value> pending = failedWrites;
  for (const auto& [name, value] : pending) {
    if (writeDataToFile(value, name)) engine::Log::info("DataManager: " + name + " written on a later try");
  }
}

void DataManagerTable::useGold(long long amount) {
  Value* record = baseData();
  if (!record) return;
  // With 50 gold and an amount of 80 this is -30, which is stored as 0.
  long long gold = engine::getInt(*record, "gold") - amount;
  (*record)["gold"] = gold < 0 ? 0 : gold;
}

Value* DataManagerTable::baseData() {
  if (!userData.is_object()) return nullptr;
  auto it = userData.find("userBaseData");
  return it != userData.end() && it->is_object() ? &*it : nullptr;
}

const Value* DataManagerTable::baseData() const {
  // The cast only reuses the lookup; the non-const overload modifies nothing itself.
  return const_cast<DataManagerTable*>(this)->baseData();
}

}  // namespace kx
