/*
 * Loads a fixed set of JSON tables into one object and looks up rows in it by table key and id.
 * rows() and row() hand out references into that object, or to a shared static value when nothing
 * is found, so a caller can use the result without a null test but must not keep it across another
 * load(). GameService also compares row addresses, which works because nothing is copied.
 */
#include "server/DesignTables.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/io/Log.h"

namespace standin {

namespace {

// The first text is the key that callers pass to rows(), the second the path below the resource
// folder; the two can differ, as "wz_equipment" shows.
const std::vector<std::pair<std::string, std::string>>& tableFiles() {
  static const std::vector<std::pair<std::string, std::string>> files = {
      {"buyitem", "DesignDatas/buyitem.json"},
      {"item", "DesignDatas/item.json"},
      {"actor", "DesignDatas/actor.json"},
      {"pet", "DesignDatas/pet.json"},
      {"wz_equipment", "DesignDatas/equipment.json"},
      {"material", "DesignDatas/material.json"},
      {"mission", "DesignDatas/mission.json"},
      {"exchange", "DesignDatas/exchange.json"},
      {"landAward", "DesignDatas/landAward.json"},
      {"jiangli", "DesignDatas/jiangli.json"},
      {"user_level", "DesignDatas/user_level.json"},
      {"task", "xkq_Resource/xkq_Json/task.json"},
  };
  return files;
}

const Value& emptyList() {
  static const Value empty = Value::array();
  return empty;
}

const Value& nullValue() {
  static const Value none;
  return none;
}

}  // namespace

void DesignTables::load(const std::string& resDir) {
  tables_ = Value::object();
  std::string root = resDir;
  if (!root.empty() && root.back() != '/') root += '/';
  for (const auto& [key, file] : tableFiles()) {
    // Set before the file is opened, so a table that is missing or is no list still has an empty
    // list under its key.
    tables_[key] = Value::array();
    std::ifstream in(root + file, std::ios::binary);
    if (!in) {
      engine::Log::error("standin: design table missing: " + file);
      continue;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::optional<Value> parsed = engine::parseJson(text.str(), file);
    if (parsed && parsed->is_array()) tables_[key] = std::move(*parsed);
  }
}

const Value& DesignTables::rows(const std::string& key) const {
  const auto it = tables_.find(key);
  if (it == tables_.end() || !it->is_array()) return emptyList();
  return *it;
}

// Both spellings of an id are tried on a row before the next row is looked at, so the first match
// in table order wins: 12 finds "id": 12 as well as "id": "12".
const Value& DesignTables::row(const std::string& key, long long id) const {
  for (const Value& r : rows(key)) {
    if (r.is_object() && engine::getInt(r, "id", -1) == id) return r;
    // Numeric ids are sometimes written as text in the tables.
    if (r.is_object() && r.contains("id") && r["id"].is_string() &&
        std::atoll(r["id"].get<std::string>().c_str()) == id)
      return r;
  }
  return nullValue();
}

// Empty parts are left out, so "3||1" gives 3, 1 and later numbers move up a place. A field that
// is neither number nor text gives an empty list.
std::vector<double> DesignTables::numbers(const Value& field) {
  std::vector<double> out;
  if (field.is_number()) {
    out.push_back(field.get<double>());
    return out;
  }
  if (!field.is_string()) return out;
  const std::string text = field.get<std::string>();
  size_t start = 0;
  // `start` may equal the length, as after a closing "|": the last part is then empty and the
  // missing bar ends the loop.
  while (start <= text.size()) {
    const size_t bar = text.find('|', start);
    const std::string part = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    if (!part.empty()) out.push_back(std::atof(part.c_str()));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return out;
}

}  // namespace standin
