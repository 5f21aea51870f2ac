/*
 * Turns texts and JSON values into numbers, pieces and stat records, and keeps the task progress
 * of the current account in step with its file. The task functions share `curMissonID`, `RenWuTab`
 * and `taskListUserId` in DataManager; the user id picks the file, so it has to be set before a
 * load or save. A load filters the file's entries into `curMissonID`, adds lost chains and
 * collects the matching table rows in `RenWuTab`, while a save reduces `curMissonID` to ids and
 * states. `zhandouli` builds its power figures on `getAttack`.
 */
#include "app/tools/Common.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/datas/DataManager.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Log.h"

namespace kx {
namespace {

// A whole number as an integer value, anything else as a double.
Value numberValue(double d) {
  // Below 9.0e15 a double holds whole numbers exactly, so the cast loses nothing: 12.0 becomes 12,
  // while 12.5 stays a double.
  if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15) return static_cast<long long>(d);
  return d;
}

std::optional<long long> toWholeNumber(std::string_view text) {
  auto n = toNumber(text);
  if (!n || *n != std::trunc(*n) || std::fabs(*n) >= 9.0e15) return std::nullopt;
  return static_cast<long long>(*n);
}

std::string twoDigits(long long n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

std::string taskListFileName(long long userId) {
  return userId == 0 ? std::string(kTaskListFileName) : "data_" + std::to_string(userId) + ".txt";
}

std::string taskListPath() {
  return engine::FileUtils::instance().getWritablePath() + taskListFileName(DataManager.taskListUserId);
}

// The ids of the chain that starts at `head`, following `afterid` through the task table.
std::set<long long> chainOf(long long head) {
  std::set<long long> ids;
  // The failed insert of an id met before ends the walk, so `afterid` links that form a loop
  // cannot hang it. A head without a row gives an empty set.
  for (const Value* row = DataManager.taskFind(head); row && ids.insert(engine::getInt(*row, "id")).second;) {
    const long long next = engine::getInt(*row, "afterid");
    row = next == 0 ? nullptr : DataManager.taskFind(next);
  }
  return ids;
}

// Appends the head of every chain that no entry names (a current task or a finished mark),
// so that a file that lost entries still offers every chain; gives how many were appended.
size_t rebuildMissingChains(Value& progress) {
  std::set<long long> held;
  // Finished marks are negative; the absolute value lets them count for their chain, which would
  // otherwise be offered again.
  for (const auto& entry : progress) held.insert(std::llabs(engine::getInt(entry, "id")));
  size_t rebuilt = 0;
  for (long long head : kTaskChainHeads) {
    const std::set<long long> chain = chainOf(head);
    if (chain.empty() || std::any_of(chain.begin(), chain.end(), [&](long long id) { return held.count(id) > 0; })) {
      continue;
    }
    progress.push_back({{"id", head}, {"state", false}});
    ++rebuilt;
  }
  return rebuilt;
}

// The decoded task list, or none (with one error line) when it cannot be read or is no list.
std::optional<Value> readTaskListFile(const std::string& path) {
  auto text = engine::FileUtils::instance().getStringFromFile(path);
  if (!text) return std::nullopt;
  auto value = engine::parseJson(*text, kTaskListFileName);
  if (!value) return std::nullopt;
  if (!value->is_array()) {
    engine::Log::error(std::string("task list is not a list: ") + kTaskListFileName);
    return std::nullopt;
  }
  return value;
}

Value taskListOf(const Value& progress) {
  Value list = Value::array();
  if (!progress.is_array()) return list;
  for (const auto& entry : progress) {
    list.push_back({{"id", engine::getInt(entry, "id")}, {"state", engine::getBool(entry, "state")}});
  }
  return list;
}

}  // namespace

std::optional<double> toNumber(const Value& value) {
  if (value.is_number()) {
    double d = value.get<double>();
    return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
  }
  if (value.is_string()) return toNumber(std::string_view(value.get_ref<const std::string&>()));
  return std::nullopt;
}

std::optional<double> toNumber(std::string_view text) {
  // strtod needs a terminated string, which a string_view does not promise.
  std::string s(text);
  const char* begin = s.c_str();
  while (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r') ++begin;
  if (*begin == '\0') return std::nullopt;
  char* end = nullptr;
  double d = std::strtod(begin, &end);
  if (end == begin) return std::nullopt;
  while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
  // Leftover characters reject "12px"; the finite test rejects "inf", "nan" and an overflow such
  // as "1e999".
  if (*end != '\0' || !std::isfinite(d)) return std::nullopt;
  return d;
}

// "a__b" appends "a", "" and "b", and an empty text appends one empty piece. Pieces already in
// `list` stay.
void findStringForTab(std::string_view text, std::vector<std::string>& list) {
  size_t start = 0;
  while (true) {
    size_t at = text.find('_', start);
    if (at == std::string_view::npos) {
      list.emplace_back(text.substr(start));
      return;
    }
    list.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
}

const std::string& MapNodeRecord::piece(size_t n) const {
  static const std::string empty;
  return n >= 1 && n <= pieces.size() ? pieces[n - 1] : empty;
}

MapNodeRecord findNodeData(std::string_view name) {
  MapNodeRecord record;
  findStringForTab(name, record.pieces);
  // For "x_2_5" the kind is 2 and the row is 5, read from index 4 of that table. The pieces are
  // filled before these checks, so a caller still gets them when `data` stays empty.
  auto kind = toWholeNumber(record.piece(2));
  if (!kind || *kind < 1 || *kind > 5) return record;
  const Value* table = DataManager.getCombatDataForKey(*kind);
  auto row = toWholeNumber(record.piece(3));
  if (!table || !table->is_array() || !row || *row < 1 || *row > static_cast<long long>(table->size())) {
    return record;
  }
  record.data = (*table)[static_cast<size_t>(*row - 1)];  // a deep copy: the row stays untouched
  return record;
}

std::pair<std::string, std::optional<std::string>> getString(std::string_view text, std::string_view pattern) {
  // An empty pattern would match at position 0, so it is treated as no match. "a=b=c" split at "="
  // gives "a" and "b=c"; a match at the very end gives an empty second text, not none.
  size_t at = pattern.empty() ? std::string_view::npos : text.find(pattern);
  if (at == std::string_view::npos) return {std::string(text), std::nullopt};
  return {std::string(text.substr(0, at)), std::string(text.substr(at + pattern.size()))};
}

std::vector<std::string> getString2(std::string_view text, std::string_view pattern) {
  std::vector<std::string> pieces;
  // An empty pattern has to be turned away here: it would match without moving `start` on, and the
  // loop would not end. Matches do not overlap, so "aaa" split at "aa" gives "" and "a".
  if (pattern.empty() || text.find(pattern) == std::string_view::npos) return pieces;
  size_t start = 0;
  while (true) {
    size_t at = text.find(pattern, start);
    if (at == std::string_view::npos) {
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, at - start));
    start = at + pattern.size();
  }
}

std::vector<std::string> getString3(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
}

bool writeToDoc(const std::string& text) {
  std::string error;
  if (!engine::FileUtils::writeStringToFile(text, taskListPath(), &error)) {
    engine::Log::error(error);
    return false;
  }
  return true;
}

std::string readFromDoc() {
  const std::string path = taskListPath();
  if (!engine::FileUtils::instance().isFileExist(path)) return {};
  return engine::FileUtils::instance().getStringFromFile(path).value_or(std::string());
}

// Taking the absolute value first makes marking repeatable: 7 and -7 both give -7.
long long finishedChainMark(long long lastTaskId) { return -std::llabs(lastTaskId); }

void loadTaskList() {
  const std::string path = taskListPath();
  const Value* tasks = DataManager.getDataForKey("task");
  // Without task rows neither ids nor chains can be checked, so entries are kept by type alone and
  // `RenWuTab` is not filled.
  const bool checkIds = tasks && tasks->is_array() && !tasks->empty();
  std::optional<Value> file;
  if (engine::FileUtils::instance().isFileExist(path)) file = readTaskListFile(path);
  if (!file) {
    // `curMissonID` stays as it is here and becomes the file's content, so it must be ready before
    // the load.
    saveTaskList();
  } else {
    Value progress = Value::array();
    std::set<long long> seen;
    size_t dropped = 0;
    for (const auto& entry : *file) {
      // An entry is a whole id and, when given, a true/false state; anything else is dropped.
      const Value& idField = engine::getField(entry, "id");
      const Value& stateField = engine::getField(entry, "state");
      const bool wholeId = idField.is_number() && idField.get<double>() == std::trunc(idField.get<double>());
      const bool wellTyped = wholeId && (stateField.is_null() || stateField.is_boolean());
      const long long id = wellTyped ? engine::getInt(entry, "id") : 0;
      // A negative id marks a finished chain by its last task.
      if (id == 0 || seen.count(std::llabs(id)) || (checkIds && !DataManager.taskFind(std::llabs(id)))) {
        ++dropped;
        continue;
      }
      // Kept by absolute value, so 5 and -5 count as the same task and the first one in the file
      // wins.
      seen.insert(std::llabs(id));
      progress.push_back({{"id", id}, {"state", id > 0 && engine::getBool(entry, "state")}});
    }
    if (dropped > 0) {
      engine::Log::info(std::string(kTaskListFileName) + ": " + std::to_string(dropped) +
                        " entries dropped (wrong types, id 0, repeated or unknown ids)");
    }
    // Runs after the filter, so a chain whose entries were all dropped is offered again. This
    // branch changes the list in memory and leaves the file alone.
    if (checkIds) {
      if (const size_t rebuilt = rebuildMissingChains(progress); rebuilt > 0) {
        engine::Log::info(std::string(kTaskListFileName) + ": " + std::to_string(rebuilt) +
                          " task chains missing, started again from their first task");
      }
    }
    DataManager.curMissonID = std::move(progress);
  }

  if (!checkIds) return;
  // Rows are added to what is there, so a second load without clearing the table first would list
  // them twice.
  if (!DataManager.RenWuTab.is_array()) DataManager.RenWuTab = Value::array();
  for (const auto& row : *tasks) {
    if (!engine::getField(row, "id").is_number()) continue;
    const long long id = engine::getInt(row, "id");
    for (const auto& entry : DataManager.curMissonID) {
      if (engine::getInt(entry, "id") == id) DataManager.RenWuTab.push_back(row);
    }
  }
}

void loadAccountTaskList(long long userId) {
  const std::string folder = engine::FileUtils::instance().getWritablePath();
  const std::string accountFile = folder + taskListFileName(userId);
  const std::string deviceFile = folder + kTaskListFileName;
  auto& files = engine::FileUtils::instance();
  // Has to be worked out before the next line replaces the old id.
  const bool previousOwner = DataManager.taskListUserId != 0 && DataManager.taskListUserId != userId;
  DataManager.taskListUserId = userId;
  if (userId != 0 && !files.isFileExist(accountFile)) {
    if (files.isFileExist(deviceFile)) {
      // The list kept before lists were kept per account belongs to the first account in.
      std::error_code error;
      std::filesystem::rename(deviceFile, accountFile, error);
      if (error) {
        // Kept where it is for this start; the next login tries again.
        engine::Log::error(std::string(kTaskListFileName) + " could not be taken over: " + error.message());
        // Id 0 points `taskListPath` back at the device file, so later loads and saves keep using
        // it.
        DataManager.taskListUserId = 0;
      }
    } else if (previousOwner) {
      // Without this reset the load below would find no file and write the previous account's
      // progress into the new one's.
      DataManager.curMissonID = defaultTaskProgress();
    }
  }
  DataManager.RenWuTab = Value::array();
  loadTaskList();
}

bool saveTaskList() { return writeToDoc(engine::toJsonText(taskListOf(DataManager.curMissonID))); }

std::string getTimeStr(const Value& seconds) {
  // "3661.9" gives 01:01:01 and 360000 gives 100:00:00; negative values and text that is no number
  // give 00:00:00.
  double d = toNumber(seconds).value_or(0);
  long long total = d > 0 ? static_cast<long long>(d) : 0;
  return twoDigits(total / 3600) + ":" + twoDigits(total % 3600 / 60) + ":" + twoDigits(total % 60);
}

std::optional<Value> getAttack(long long id, long long level, long long kind) {
  if (kind != 1 && kind != 2) return std::nullopt;
  auto it = DataManager.datas.find(kind == 1 ? "actor" : "pet");
  if (it == DataManager.datas.end() || !it->is_array() || id < 1 || id > static_cast<long long>(it->size())) {
    return std::nullopt;
  }
  const Value& row = (*it)[static_cast<size_t>(id - 1)];
  const double atk1 = engine::getNumber(row, "atk_lv1");
  const double hp1 = engine::getNumber(row, "hp_lv1");
  const double addatk = engine::getNumber(row, "addatk");
  const double addhp = engine::getNumber(row, "addhp");
  if (level < 2) level = 1;

  // From level L to L + 1 the attack rises when (L - 1) mod 4 is 0 or 1, the HP when 2 or 3.
  auto attackRaises = [](long long steps) { return 2 * (steps / 4) + std::min<long long>(steps % 4, 2); };
  // Four steps bring two attack raises and then two HP raises. Level 6 is five steps above level
  // 1, which gives 2 * 1 + 1 = 3 attack raises and 2 * 1 + 0 = 2 HP raises; the two counts add up
  // to the steps.
  auto hpRaises = [](long long steps) { return 2 * (steps / 4) + std::max<long long>(steps % 4 - 2, 0); };
  Value record = {
      {"level", level},
      {"preAttack", numberValue(atk1 + addatk * static_cast<double>(attackRaises(level - 1)))},
      {"preHp", numberValue(hp1 + addhp * static_cast<double>(hpRaises(level - 1)))},
      {"attack", numberValue(atk1 + addatk * static_cast<double>(attackRaises(level)))},
      {"hp", numberValue(hp1 + addhp * static_cast<double>(hpRaises(level)))},
      {"addAtk", numberValue(addatk)},
      {"addHp", numberValue(addhp)},
  };
  if (kind == 1) record["preSpeed"] = numberValue(engine::getNumber(row, "atk_speed_lv1"));
  return record;
}

// Uses the `pre` values, the stats at `level` itself and not those of the level after. A missing
// row or unknown kind leaves the target as it was; when the target is already an object, its other
// fields are kept.
void zhandouli(long long id, long long level, long long kind) {
  auto stats = getAttack(id, level, kind);
  if (!stats) return;
  Value& target = kind == 1 ? DataManager.actorData : DataManager.petData;
  if (!target.is_object()) target = Value::object();
  const double preAttack = engine::getNumber(*stats, "preAttack");
  target["attack"] = (*stats)["preAttack"];
  target["hp"] = (*stats)["preHp"];
  if (kind == 1) {
    const double preSpeed = engine::getNumber(*stats, "preSpeed");
    // Speed 100 adds nothing; with preAttack 200 and preSpeed 190 the power is 90 * 200 / 900 +
    // 200 = 220.
    target["power"] = numberValue((preSpeed - 100) * preAttack / 900 + preAttack);
  } else {
    target["power"] = numberValue(preAttack * 0.725);
  }
}

// Negative even numbers pass too: for -4 fmod gives -0, which equals 0.
bool isEven(double n) { return std::isfinite(n) && n == std::trunc(n) && std::fmod(n, 2.0) == 0; }

}  // namespace kx
