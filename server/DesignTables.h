#pragma once
// The design tables the server needs, read once from the resource folder.
#include <string>
#include <vector>

#include "engine/io/Json.h"

namespace standin {

using engine::Value;

class DesignTables {
 public:
  // Reads every table the server uses from `resDir` (the game's res/ folder). A missing or
  // unreadable table stays empty, with one error line, as the game treats it.
  void load(const std::string& resDir);

  // The rows of a table by key ("mission", "wz_equipment", ...); an empty list when absent.
  const Value& rows(const std::string& key) const;
  // The first row whose `id` equals `id`; null when there is none.
  const Value& row(const std::string& key, long long id) const;

  // A "|"-separated text or a plain number as a list of numbers ("3|1" -> 3, 1; 4 -> 4).
  static std::vector<double> numbers(const Value& field);

 private:
  Value tables_ = Value::object();
};

}  // namespace standin
