// Checks the design tables shipped under res/: every table decodes to rows, carries the fields its
// readers use, lists ids the way its readers look them up, and refers only to rows that exist.
// A broken table fails with "<file> row N field F: problem".
#include <gtest/gtest.h>

#include "app/datas/DataManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

struct TableFile {
  // The name under which the rules, and Tables, look the table up.
  std::string key;
  std::string path;  // below res/
};

// The start-up tables in load order, then the name library of account creation.
const std::vector<TableFile>& tableFiles() {
  // Built on first use and kept for the whole run, so the returned reference stays valid.
  static const std::vector<TableFile> files = [] {
    std::vector<TableFile> list;
    for (const auto& [key, path] : kx::kDesignTableFiles) list.push_back({key, path});
    list.push_back({"nameLibrary", "DesignDatas/nameLibrary1.json"});
    return list;
  }();
  return files;
}

// Collects problems as "<file> row N field F: problem" (rows counted from 1).
class TableChecker {
 public:
  // Problems are collected and not asserted, so one run lists all faults of a table, and the tests
  // with broken tables can read the messages without failing themselves.
  void fail(const std::string& file, int row, const std::string& field, const std::string& problem) {
    std::ostringstream out;
    out << file << " row " << row << " field " << field << ": " << problem;
    messages_.push_back(out.str());
  }
  // For faults that belong to no single row, such as a wrong row count or a lacking id.
  void failTable(const std::string& file, const std::string& problem) {
    messages_.push_back(file + ": " + problem);
  }
  const std::vector<std::string>& messages() const { return messages_; }
  // ADD_FAILURE does not stop the test, so each message becomes a failure of its own.
  void report() const {
    for (const auto& message : messages_) ADD_FAILURE() << message;
  }

 private:
  std::vector<std::string> messages_;
};

// Holds the decoded tables by key. A copy is independent of its source, which lets a test damage
// one table without touching the shipped set.
class Tables {
 public:
  static Tables loadFromRes() {
    Tables tables;
    for (const auto& file : tableFiles()) {
      std::ifstream in(std::string(MORV_SOURCE_DIR) + "/res/" + file.path, std::ios::binary);
      Json value;  // null: missing or undecodable
      if (in) {
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions switched off, a text that does not parse gives a discarded value. It is
        // turned into null, so missing and undecodable files look the same to the rules.
        value = Json::parse(text.str(), nullptr, false);
        if (value.is_discarded()) value = Json();
      }
      // The key is stored even when loading failed, because raw() and edit() throw for a key that
      // is absent.
      tables.set(file.key, std::move(value));
    }
    return tables;
  }

  // The decoded file, or an empty list when it is missing or not a list (reported separately).
  const Json& rows(const std::string& key) const {
    // One lasting empty array, so that a reference can be returned when there is no usable table.
    static const Json empty = Json::array();
    auto it = data_.find(key);
    return it != data_.end() && it->second.is_array() ? it->second : empty;
  }
  // Shows the value as loaded, null included, which rows() would hide behind an empty list.
  const Json& raw(const std::string& key) const { return data_.at(key); }
  Json& edit(const std::string& key) { return data_.at(key); }
  void set(const std::string& key, Json value) { data_[key] = std::move(value); }

  static std::string fileOf(const std::string& key) {
    for (const auto& file : tableFiles())
      if (file.key == key) return file.path;
    // An unknown key stands for itself, so a message still names something.
    return key;
  }

 private:
  std::map<std::string, Json> data_;
};

// --- field readers ------------------------------------------------------------------------------

std::optional<long long> asInt(const Json& value) {
  // Accepts 3 but neither 3.0 nor the text "3", since JSON keeps integers, floating numbers and
  // strings apart.
  if (value.is_number_integer()) return value.get<long long>();
  return std::nullopt;
}

std::optional<long long> intField(const Json& row, const char* field) {
  // A row that is no object, a missing field and a wrong type all give no value, so the rules can
  // run over damaged rows without an exception.
  if (!row.is_object() || !row.contains(field)) return std::nullopt;
  return asInt(row.at(field));
}

std::optional<double> numberField(const Json& row, const char* field) {
  // Unlike intField(), this takes whole and fractional numbers alike.
  if (!row.is_object() || !row.contains(field) || !row.at(field).is_number()) return std::nullopt;
  return row.at(field).get<double>();
}

std::string textField(const Json& row, const char* field) {
  // Missing or wrongly typed text reads as empty, so callers that test the content reject it
  // without a separate check.
  if (!row.is_object() || !row.contains(field) || !row.at(field).is_string()) return {};
  return row.at(field).get<std::string>();
}

std::vector<std::string> splitPipe(const std::string& text) {
  std::vector<std::string> pieces;
  std::string::size_type start = 0;
  while (true) {
    auto bar = text.find('|', start);
    // At the last piece bar is npos, and substr() cuts the oversized length at the end of the
    // text. "3|2" gives "3" and "2", while "3|" gives "3" and an empty piece that the number
    // parsers refuse.
    pieces.push_back(text.substr(start, bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return pieces;
}

std::optional<double> parseNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  std::size_t used = 0;
  try {
    double number = std::stod(text, &used);
    // stod() stops at the first character it can't use, so "5x" would read as 5. Comparing the
    // used length refuses such text, and the exceptions for unreadable or too large numbers end as
    // no value.
    if (used == text.size()) return number;
  } catch (...) {
  }
  return std::nullopt;
}

std::optional<long long> parseInt(const std::string& text) {
  // Letting only digits and minus signs through refuses "1.5", "+5" and " 5", which stoll() would
  // otherwise read in part or in full.
  if (text.empty() || text.find_first_not_of("-0123456789") != std::string::npos) return std::nullopt;
  return std::stoll(text);
}

// A plain integer is a list of that one number; a text is split at "|" into integers.
std::optional<std::vector<long long>> intList(const Json& value) {
  if (auto single = asInt(value)) return std::vector<long long>{*single};
  if (!value.is_string()) return std::nullopt;
  std::vector<long long> numbers;
  for (const auto& piece : splitPipe(value.get<std::string>())) {
    auto number = parseInt(piece);
    // One bad piece spoils the whole list, so callers never work with a list that is silently
    // shorter than the text.
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  return numbers;
}

std::optional<std::vector<double>> numberList(const Json& value) {
  // A plain number is refused here, unlike in intList(), because these columns must be texts even
  // for a single value.
  if (!value.is_string()) return std::nullopt;
  std::vector<double> numbers;
  for (const auto& piece : splitPipe(value.get<std::string>())) {
    auto number = parseNumber(piece);
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  return numbers;
}

// Rows without an integer in the field are left out, so a damaged row can't serve as the target of
// a reference.
std::set<long long> idsOf(const Json& rows, const char* field = "id") {
  std::set<long long> ids;
  for (const auto& row : rows)
    if (auto id = intField(row, field)) ids.insert(*id);
  return ids;
}

// Gives the first row with the id, or null. The pointer leads into the table itself and holds only
// while that table is not changed.
const Json* rowWithId(const Json& rows, long long id) {
  for (const auto& row : rows)
    if (intField(row, "id") == id) return &row;
  return nullptr;
}

// Calls body(row, 1-based position) for every row of a table.
void eachRow(const Tables& tables, const std::string& key,
             const std::function<void(const Json&, int)>& body) {
  // Counted from 1 to match the row numbers in the messages, so the row at index 2 is reported as
  // row 3.
  int position = 0;
  for (const auto& row : tables.rows(key)) body(row, ++position);
}

// --- rule: files decode to lists of row objects --------------------------------------------------

void checkFilesDecode(TableChecker& check, const Tables& tables) {
  // This rule reads raw(), because rows() turns a broken file into an empty list that the row
  // rules pass over in silence.
  for (const auto& file : tableFiles()) {
    const Json& value = tables.raw(file.key);
    // Null is tested first, so a missing file is reported as missing and not as a value of the
    // wrong type.
    if (value.is_null()) {
      check.failTable(file.path, "missing or not valid JSON");
      continue;
    }
    // An empty array also counts as a fault, since no table may ship without rows.
    if (!value.is_array() || value.empty()) {
      check.failTable(file.path, "must be a non-empty JSON array of rows");
      continue;
    }
    int position = 0;
    for (const auto& row : value) {
      ++position;
      if (!row.is_object()) check.fail(file.path, position, "-", "row is not an object");
    }
  }
}

// --- rule: the fields each reader uses ---------------------------------------------------------

enum class Kind {
  Int,         // integer
  Number,      // any number
  Text,        // non-empty text
  IntList,     // integer, or integers joined by "|"
  PipeText,    // text of at least two numbers joined by "|"
  IntOrPipe,   // integer, or a text of numbers joined by "|" (goal values)
};

struct FieldSpec {
  std::string key;
  // Names are kept as plain pointers, so they must be string literals or otherwise outlive the
  // list.
  std::vector<std::pair<const char*, Kind>> fields;
};

const std::vector<FieldSpec>& fieldSpecs() {
  // The three enemy tables share this list, so a column added here becomes required in all of
  // them.
  static const std::vector<std::pair<const char*, Kind>> enemy = {
      {"id", Kind::Int},      {"hp", Kind::Int},           {"atk", Kind::Int},
      {"speedCoefficient", Kind::Number}, {"animateName", Kind::Text},
      {"point", Kind::Int},   {"dropgroupid", Kind::Int}};
  static const std::vector<std::pair<const char*, Kind>> growth = {
      {"id", Kind::Int},        {"name", Kind::Text},      {"desc", Kind::Text},
      {"skill_name", Kind::Text}, {"skill_desc", Kind::Text}, {"hp_lv1", Kind::Int},
      {"atk_lv1", Kind::Int},   {"addatk", Kind::Int},     {"addhp", Kind::Int},
      {"gold_base", Kind::Int}, {"gold_param", Kind::Int}, {"max_lv", Kind::Int}};
  static const std::vector<std::pair<const char*, Kind>> hero = [] {
    // Heroes need every growth column and their attack speed too. Pets use the plain list, so the
    // speed is not asked of them.
    auto fields = growth;
    fields.push_back({"atk_speed_lv1", Kind::Int});
    return fields;
  }();
  // Every listed field is required in every row of its table. Columns that are not listed are
  // ignored, so a new column is checked only once it is added here.
  static const std::vector<FieldSpec> specs = {
        {"item", {{"id", Kind::Int}, {"name", Kind::Text}, {"itemtime", Kind::Number}}},
        {"gold", {{"id", Kind::Int}, {"name", Kind::Text}}},
        {"boss_little", enemy},
        {"boss_big", enemy},
        {"monster", enemy},
        {"buyitem",
         {{"id", Kind::Int}, {"type", Kind::Int}, {"data", Kind::Int}, {"payType", Kind::Int},
          {"payValue", Kind::Int}, {"name", Kind::Text}, {"dec", Kind::Text}, {"iconname", Kind::Text}}},
        {"actor", hero},
        {"pet", growth},
        {"wz_equipment",
         {{"id", Kind::Int}, {"type", Kind::Int}, {"name", Kind::Text}, {"icon", Kind::Text},
          {"quality", Kind::Int}, {"maxLevel", Kind::Int}, {"property", Kind::PipeText},
          {"value", Kind::PipeText}, {"span", Kind::PipeText}, {"spanPra", Kind::PipeText},
          {"energyBase", Kind::Number}, {"goldBase", Kind::Number}}},
        {"material",
         {{"id", Kind::Int}, {"name", Kind::Text}, {"dec", Kind::Text}, {"icon_name", Kind::Text},
          {"value", Kind::Number}}},
        {"level_btn", {{"id", Kind::Int}, {"tag", Kind::Text}, {"layout", Kind::Text}, {"boss", Kind::Int}}},
        {"mission",
         {{"id", Kind::Int}, {"name", Kind::Text}, {"layout", Kind::Text}, {"strength", Kind::Int},
          {"fightCount", Kind::Int}, {"sweepCount", Kind::Int}, {"count1", Kind::Int},
          {"count2", Kind::Int}, {"count3", Kind::Int}, {"equipId", Kind::IntList},
          {"materialId", Kind::IntList}, {"materialnum", Kind::IntList}}},
        {"drop",
         {{"id", Kind::Int}, {"diamond", Kind::Int}, {"badge", Kind::Int}, {"item", Kind::Int},
          {"diamondType", Kind::IntOrPipe}, {"diamondCount", Kind::IntOrPipe},
          {"badgeCount", Kind::Int}, {"itemId", Kind::Int}}},
        {"jiangli",
         {{"ID", Kind::Int}, {"start", Kind::Int}, {"endlevel", Kind::Int}, {"gold", Kind::Int},
          {"diamind", Kind::Int}, {"credit", Kind::Int}}},
        {"exchange",
         {{"id", Kind::Int}, {"type", Kind::Int}, {"value", Kind::Int}, {"useType", Kind::Int},
          {"useValue", Kind::Int}}},
        {"landAward",
         {{"id", Kind::Int}, {"equipmentID", Kind::Int}, {"equipmentnum", Kind::Int},
          {"materialID", Kind::Int}, {"materialnum", Kind::Int}, {"itemID", Kind::Int},
          {"itemsum", Kind::Int}, {"vantage", Kind::Int}, {"gold", Kind::Int}, {"diamond", Kind::Int}}},
        {"xkq_hudun", {{"id", Kind::Int}}},
        {"xkq_bullet", {{"id", Kind::Int}}},
        {"xkq_qiandao",
         {{"id", Kind::Int}, {"day", Kind::Int}, {"JiangliType", Kind::Int}, {"JiangliNumber", Kind::Int}}},
        {"task",
         {{"id", Kind::Int}, {"type", Kind::Int}, {"missionType", Kind::Int}, {"value", Kind::IntOrPipe},
          {"dec", Kind::Text}, {"afterid", Kind::Int}, {"modetype", Kind::Int}, {"diamond", Kind::Int},
          {"gold", Kind::Int}, {"exp", Kind::Int}, {"credit", Kind::Int}, {"itemID", Kind::Int},
          {"itemnum", Kind::Int}, {"equipmentID", Kind::Int}, {"equipmentnum", Kind::Int},
          {"materialID", Kind::Int}}},
        {"user_level",
         {{"id", Kind::Int}, {"level", Kind::Int}, {"exp", Kind::Int}, {"gold", Kind::Int},
          {"strength", Kind::Int}}},
        {"nameLibrary",
         {{"name1", Kind::Text}, {"name2", Kind::Text}, {"name3", Kind::Text}, {"name4", Kind::Text},
          {"name5", Kind::Text}}},
  };
  return specs;
}

// Wording for a field that is present but does not fit. A missing field gets its own message in
// checkFields().
const char* kindProblem(Kind kind) {
  switch (kind) {
    case Kind::Int: return "must be an integer";
    case Kind::Number: return "must be a number";
    case Kind::Text: return "must be a non-empty text";
    case Kind::IntList: return "must be an integer or integers joined by \"|\"";
    case Kind::PipeText: return "must be a text of at least two numbers joined by \"|\"";
    case Kind::IntOrPipe: return "must be an integer or a text of integers joined by \"|\"";
  }
  return "";
}

bool fits(const Json& value, Kind kind) {
  switch (kind) {
    // has_value() matters here: it lets 0 pass, since only the type is judged and the ranges
    // belong to the later rules.
    case Kind::Int: return asInt(value).has_value();
    case Kind::Number: return value.is_number();
    case Kind::Text: return value.is_string() && !value.get<std::string>().empty();
    case Kind::IntList: return intList(value).has_value();
    case Kind::PipeText: {
      auto numbers = numberList(value);
      // Two is the common minimum for such columns. checkEquipment() asks for exactly three where
      // the column needs it.
      return numbers && numbers->size() >= 2;
    }
    // The same test as for IntList, and only the reported wording differs.
    case Kind::IntOrPipe: return intList(value).has_value();
  }
  return false;
}

void checkFields(TableChecker& check, const Tables& tables) {
  for (const auto& spec : fieldSpecs()) {
    const std::string file = Tables::fileOf(spec.key);
    eachRow(tables, spec.key, [&](const Json& row, int position) {
      // All fields of a row are tried, so a row with three faults gives three messages. A row that
      // is no object reports each of its fields as missing.
      for (const auto& [field, kind] : spec.fields) {
        if (!row.is_object() || !row.contains(field))
          check.fail(file, position, field, "missing");
        else if (!fits(row.at(field), kind))
          check.fail(file, position, field, kindProblem(kind));
      }
    });
  }
}

// --- rule: tables read by position list ids 1..n ----------------------------------------------

void checkPositionIds(TableChecker& check, const Tables& tables) {
  // In these tables the id and the place in the list must agree, so that row n can be found by
  // counting. A deleted row shows at the first row after the gap.
  for (const char* key : {"actor", "pet", "mission", "monster", "boss_little", "boss_big", "item", "gold",
                          "user_level", "landAward"}) {
    eachRow(tables, key, [&](const Json& row, int position) {
      auto id = intField(row, "id");
      // A missing id counts as different from any position and is reported too. With id 7 in the
      // third row the message reads "expected 3".
      if (id != position)
        check.fail(Tables::fileOf(key), position, "id",
                   "expected " + std::to_string(position) + " (ids run from 1 without gaps)");
    });
  }
  eachRow(tables, "user_level", [&](const Json& row, int position) {
    // Two missing values compare equal and pass here, because checkFields() reports them already.
    if (intField(row, "level") != intField(row, "id"))
      check.fail(Tables::fileOf("user_level"), position, "level", "must equal id");
  });
  // Position ids alone do not show rows cut off at the end: a list of 1 to 29 has no gap, yet one
  // level is lost. The row count closes that hole.
  auto exact = [&](const char* key, std::size_t count, const char* what) {
    if (tables.rows(key).size() != count)
      check.failTable(Tables::fileOf(key), std::string("must hold ") + what);
  };
  exact("item", 6, "the six power-up items 1 to 6");
  exact("gold", 5, "the coin kinds 1 to 5 (5 is the medal)");
  exact("mission", 30, "30 adventure levels");
  exact("landAward", 7, "seven sign-in days");
  exact("jiangli", 6, "six reward bands");
}

// --- rule: every id a row names exists in its table --------------------------------------------

struct Reference {
  const char* from;
  const char* field;
  const char* to;
  const char* toField;
};

void checkReferences(TableChecker& check, const Tables& tables) {
  // A task's itemID is listed twice on purpose, since it must exist in the item table and in
  // buyitem. An id known to only one of them is therefore reported.
  static const std::vector<Reference> references = {
      {"monster", "dropgroupid", "drop", "id"},
      {"boss_little", "dropgroupid", "drop", "id"},
      {"boss_big", "dropgroupid", "drop", "id"},
      {"drop", "itemId", "item", "id"},
      {"mission", "equipId", "wz_equipment", "id"},
      {"mission", "materialId", "material", "id"},
      {"level_btn", "id", "mission", "id"},
      {"task", "itemID", "item", "id"},
      {"task", "itemID", "buyitem", "id"},
      {"task", "equipmentID", "wz_equipment", "id"},
      {"task", "materialID", "material", "id"},
      {"landAward", "equipmentID", "wz_equipment", "id"},
      {"landAward", "materialID", "material", "id"},
      {"landAward", "itemID", "buyitem", "id"},
      {"xkq_qiandao", "day", "landAward", "id"},
  };
  for (const auto& ref : references) {
    // The target ids are gathered once per link, so checking a row is only a set lookup.
    const auto targets = idsOf(tables.rows(ref.to), ref.toField);
    eachRow(tables, ref.from, [&](const Json& row, int position) {
      if (!row.is_object() || !row.contains(ref.field)) return;  // reported by checkFields
      // Reading the field as a list covers plain ids and joined ones alike: "1|2" checks 1 and 2
      // separately.
      auto ids = intList(row.at(ref.field));
      // A value of the wrong form is already reported by checkFields().
      if (!ids) return;
      // Id 0 means that the row names nothing, so it is skipped and needs no row in the target
      // table.
      for (long long id : *ids)
        if (id != 0 && !targets.count(id))
          check.fail(Tables::fileOf(ref.from), position, ref.field,
                     "names " + std::to_string(id) + ", which is not in " + Tables::fileOf(ref.to));
    });
  }
}

// --- rule: enemies ---------------------------------------------------------------------------

// Enemy armatures that the loading screen prepares and that have a bullet icon.
const std::set<std::string>& enemyArmatures() {
  // A new enemy needs its armature name here as well as in the table. The name "boss4" is absent,
  // and a test below uses it as the name to be refused.
  static const std::set<std::string> names = {
      "wanxingren", "yanjingguai", "zhuqingting", "naizuiguai", "GW_miku1", "GW_miku2", "GW_miku3", "santi",
      "xiaoboss1",  "xiaoboss2",   "xiaoboss3",   "boss1",      "boss2",    "boss3",    "boss5"};
  return names;
}

void checkEnemies(TableChecker& check, const Tables& tables) {
  std::map<std::string, std::pair<long long, long long>> hpRange;  // min, max per table
  for (const char* key : {"monster", "boss_little", "boss_big"}) {
    const std::string file = Tables::fileOf(key);
    // -1 marks that no row has been read yet. A boss table without rows keeps it and so fails the
    // comparison below.
    long long low = -1, high = -1;
    eachRow(tables, key, [&](const Json& row, int position) {
      if (!enemyArmatures().count(textField(row, "animateName")))
        check.fail(file, position, "animateName", "is not a loaded enemy armature with a bullet icon");
      // A missing value reads as 0 and is reported here in addition to the message of
      // checkFields().
      for (const char* field : {"hp", "atk", "point"})
        if (intField(row, field).value_or(0) <= 0) check.fail(file, position, field, "must be above 0");
      if (numberField(row, "speedCoefficient").value_or(0) <= 0)
        check.fail(file, position, "speedCoefficient", "must be above 0");
      long long hp = intField(row, "hp").value_or(0);
      // The first row sets the minimum and later rows can only lower it: hp of 50, 30 and 80 leave
      // low at 30 and high at 80.
      low = low < 0 ? hp : std::min(low, hp);
      high = std::max(high, hp);
    });
    hpRange[key] = {low, high};
  }
  // Compares the weakest small boss with the strongest monster. Equal hp fails too, so the ranges
  // of the tables may not even touch.
  if (hpRange["boss_little"].first <= hpRange["monster"].second)
    check.failTable(Tables::fileOf("boss_little"), "every small boss must have more hp than any monster");
  if (hpRange["boss_big"].first <= hpRange["boss_little"].second)
    check.failTable(Tables::fileOf("boss_big"), "every big boss must have more hp than any small boss");

  eachRow(tables, "drop", [&](const Json& row, int position) {
    const std::string file = Tables::fileOf("drop");
    // A single weight may be 0, which rules that kind of drop out, but a row of 0, 0 and 0 could
    // never drop anything.
    long long weights = 0;
    for (const char* field : {"diamond", "badge", "item"}) {
      long long weight = intField(row, field).value_or(0);
      if (weight < 0) check.fail(file, position, field, "weight must not be negative");
      weights += weight;
    }
    // The message format needs one field, so the fault of the sum is filed under the first weight.
    if (weights <= 0) check.fail(file, position, "diamond", "the three weights add up to nothing");
    for (const char* field : {"diamondType", "diamondCount"}) {
      // Text that is no list gives no value and is left to checkFields(), so only well-formed
      // lists are judged here.
      auto parts = row.contains(field) ? intList(row.at(field)) : std::nullopt;
      // The two places stand for the blue and the purple crystals. "3" and "3|2" pass, while
      // "3|2|1" and "3|0" do not.
      if (parts && (parts->size() > 2 || std::any_of(parts->begin(), parts->end(), [](long long n) { return n <= 0; })))
        check.fail(file, position, field, "must be one or two positive numbers joined by \"|\"");
    }
  });
}

// --- rule: power-ups and the run items of the shop --------------------------------------------

void checkItems(TableChecker& check, const Tables& tables) {
  eachRow(tables, "item", [&](const Json& row, int position) {
    if (numberField(row, "itemtime").value_or(0) <= 0)
      check.fail(Tables::fileOf("item"), position, "itemtime", "must be above 0 seconds");
  });
  const std::string file = Tables::fileOf("buyitem");
  // Counts the rows of each type for the two checks after the loop.
  std::map<long long, int> types;
  eachRow(tables, "buyitem", [&](const Json& row, int position) {
    long long type = intField(row, "type").value_or(0);
    ++types[type];
    if (type != 1 && type != 2 && type != 4 && type != 5)
      check.fail(file, position, "type", "must be 1, 2, 4 or 5");
    // Type 4 is let off this check, so its data may be 0.
    if (type != 4 && intField(row, "data").value_or(0) <= 0)
      check.fail(file, position, "data", "a run item needs its seconds, metres or hits above 0");
    long long payType = intField(row, "payType").value_or(0);
    if (payType != 1 && payType != 2) check.fail(file, position, "payType", "must be 1 (gold) or 2 (diamonds)");
    if (intField(row, "payValue").value_or(0) <= 0) check.fail(file, position, "payValue", "must be above 0");
  });
  // Looking up an absent type gives 0, so a table without a timed item fails just like one with
  // two.
  if (types[4] != 1) check.failTable(file, "must hold exactly one timed item (type 4)");
  for (long long type : {1, 2, 5})
    if (!types[type]) check.failTable(file, "has no run item of type " + std::to_string(type));
}

// --- rule: equipment and materials --------------------------------------------------------------

void checkEquipment(TableChecker& check, const Tables& tables) {
  const std::string file = Tables::fileOf("wz_equipment");
  // Collects the slots in use, so that the end of the rule can tell whether each slot has a piece
  // at all.
  std::set<long long> slots;
  eachRow(tables, "wz_equipment", [&](const Json& row, int position) {
    long long type = intField(row, "type").value_or(0);
    slots.insert(type);
    if (type < 1 || type > 3) check.fail(file, position, "type", "must be slot 1, 2 or 3");
    long long quality = intField(row, "quality").value_or(0);
    if (quality < 1 || quality > 3) check.fail(file, position, "quality", "must be 1, 2 or 3");
    if (intField(row, "maxLevel").value_or(0) <= 0) check.fail(file, position, "maxLevel", "must be above 0");
    // These two may be fractions, so they are read with numberField(). A missing one counts as 0
    // and fails.
    for (const char* field : {"energyBase", "goldBase"})
      if (numberField(row, field).value_or(0) <= 0) check.fail(file, position, field, "must be above 0");

    auto properties = row.contains("property") ? numberList(row.at("property")) : std::nullopt;
    // The list is read as numbers with fractions, so the cast is what refuses 2.5. The range is
    // tested first, which keeps the cast within what an int can hold.
    if (properties && (properties->size() != 3 || std::any_of(properties->begin(), properties->end(),
                                                              [](double p) { return p < 1 || p > 5 || p != static_cast<int>(p); })))
      check.fail(file, position, "property", "must be three property ids 1 to 5 joined by \"|\"");
    auto values = row.contains("value") ? numberList(row.at("value")) : std::nullopt;
    // The values line up with the three properties, so "1|2" leaves one property without a base
    // value and is reported.
    if (values && (values->size() != 3 || std::any_of(values->begin(), values->end(), [](double v) { return v <= 0; })))
      check.fail(file, position, "value", "must be three base values above 0 joined by \"|\"");

    auto span = row.contains("span") ? numberList(row.at("span")) : std::nullopt;
    auto spanPra = row.contains("spanPra") ? numberList(row.at("spanPra")) : std::nullopt;
    // Each band of levels in span has its partner at the same place in spanPra. The lengths are
    // compared only when both lists could be read.
    if (span && spanPra && span->size() != spanPra->size())
      check.fail(file, position, "spanPra", "must have as many bands as span");
    // A band of 0 or 2.5 levels can't be counted off level by level.
    if (span && std::any_of(span->begin(), span->end(), [](double s) { return s < 1 || s != static_cast<int>(s); }))
      check.fail(file, position, "span", "band lengths must be whole levels");
  });
  // Row checks alone would pass a table that holds pieces for one slot only.
  for (long long type : {1, 2, 3})
    if (!slots.count(type)) check.failTable(file, "has no piece for slot " + std::to_string(type));

  // Material ids need not match row positions, so the three required ones are looked up by id and
  // other ids may lie anywhere.
  const std::set<long long> materials = idsOf(tables.rows("material"));
  for (long long id : {1, 2, 3})
    if (!materials.count(id)) check.failTable(Tables::fileOf("material"), "lacks material " + std::to_string(id));
  eachRow(tables, "material", [&](const Json& row, int position) {
    if (numberField(row, "value").value_or(0) <= 0)
      check.fail(Tables::fileOf("material"), position, "value", "energy per unit must be above 0");
  });
}

// --- rule: adventure levels and their map buttons -------------------------------------------

void checkMissions(TableChecker& check, const Tables& tables) {
  const std::string file = Tables::fileOf("mission");
  eachRow(tables, "mission", [&](const Json& row, int position) {
    // Zero is not allowed for any of these: a level needs a stamina cost, tries and three star
    // counts above 0.
    for (const char* field : {"strength", "fightCount", "sweepCount", "count1", "count2", "count3"})
      if (intField(row, field).value_or(0) <= 0) check.fail(file, position, field, "must be above 0");
    auto ids = row.contains("materialId") ? intList(row.at("materialId")) : std::nullopt;
    auto counts = row.contains("materialnum") ? intList(row.at("materialnum")) : std::nullopt;
    // Counts belong to materials by their place in the list, so a list of another length would
    // leave a material without a count or a count without a material.
    if (ids && counts && ids->size() != counts->size())
      check.fail(file, position, "materialnum", "needs one count per entry of materialId");
  });
  const std::string buttons = Tables::fileOf("level_btn");
  // The row check below compares each button with its position only, so this comparison is what
  // notices buttons missing at the end.
  if (tables.rows("level_btn").size() != tables.rows("mission").size())
    check.failTable(buttons, "needs one button per adventure level");
  eachRow(tables, "level_btn", [&](const Json& row, int position) {
    long long id = intField(row, "id").value_or(0);
    if (id != position) check.fail(buttons, position, "id", "expected " + std::to_string(position));
    bool boss = intField(row, "boss").value_or(0) == 1;
    // The flag must match in both directions: levels 5, 10, 15 and so on need it, and level 6 must
    // not have it.
    if (boss != (id % 5 == 0)) check.fail(buttons, position, "boss", "every fifth level, and only it, is a boss level");
    const std::string tag = textField(row, "tag");
    // rfind() with position 0 matches only at the start of the text. The test also refuses a
    // "boss" tag on an ordinary level.
    if ((tag.rfind("boss", 0) == 0) != boss) check.fail(buttons, position, "tag", "begins with \"boss\" exactly on boss levels");
    if (tag.find('_') != std::string::npos) check.fail(buttons, position, "tag", "must not contain \"_\"");
    // A button whose level does not exist is skipped here, because checkReferences() names it.
    const Json* level = rowWithId(tables.rows("mission"), id);
    if (level && textField(*level, "layout") != textField(row, "layout"))
      check.fail(buttons, position, "layout", "differs from the level's layout in " + file);
  });
}

// --- rule: task chains ---------------------------------------------------------------------

const std::vector<long long>& chainHeads() {
  // The ids at which the task chains begin. A fresh DataManager also starts with twenty current
  // tasks, the last of them 114, so this list and that start set belong together.
  static const std::vector<long long> heads = {1,  8,  15, 22, 26, 33, 38, 48,  53,  59,
                                               66, 71, 77, 83, 89, 95, 98, 104, 108, 114};
  return heads;
}

void checkTaskChains(TableChecker& check, const Tables& tables) {
  const std::string file = Tables::fileOf("task");
  const Json& tasks = tables.rows("task");
  // Maps each id to its row number. The walk below uses it to jump along a chain without searching
  // the table again.
  std::map<long long, int> positionOf;
  eachRow(tables, "task", [&](const Json& row, int position) {
    long long id = intField(row, "id").value_or(0);
    if (positionOf.count(id)) check.fail(file, position, "id", "repeats task " + std::to_string(id));
    positionOf[id] = position;
    // A missing afterid reads as 0, the mark for the end of a chain, and is reported by
    // checkFields().
    long long afterid = intField(row, "afterid").value_or(0);
    if (afterid != 0 && !rowWithId(tasks, afterid))
      check.fail(file, position, "afterid", "names no task " + std::to_string(afterid));
  });

  std::map<long long, long long> chainOf;  // task id -> head of the chain it belongs to
  // The goal kinds met in each chain, kept for the check of resetting counters further down.
  std::map<long long, std::set<long long>> kindsOfChain;
  for (long long head : chainHeads()) {
    if (!positionOf.count(head)) {
      check.failTable(file, "lacks the chain head " + std::to_string(head));
      continue;
    }
    // Follows afterid from the head. The walk ends at 0, at an id without a row, or at a task
    // visited before, so it also ends when a chain loops back on itself.
    for (long long id = head; id != 0;) {
      auto at = positionOf.find(id);
      if (at == positionOf.end()) break;  // a dangling afterid, reported above
      // Reaching a visited task means that two chains join or that one runs in a circle. With 1
      // leading to 2 and 2 back to 1, the second visit to 1 stops here.
      if (chainOf.count(id)) {
        check.fail(file, at->second, "afterid", "chain of " + std::to_string(head) + " runs into task " +
                                                   std::to_string(id) + " of the chain of " +
                                                   std::to_string(chainOf[id]));
        break;
      }
      // Marked before moving on, because the marks are what stops a circular chain.
      chainOf[id] = head;
      // Row numbers count from 1, the array from 0.
      const Json& row = tasks[at->second - 1];
      kindsOfChain[head].insert(intField(row, "missionType").value_or(0));
      id = intField(row, "afterid").value_or(0);
    }
  }
  // Tasks that no walk reached could never become current. After a broken link this also reports
  // the tasks behind the break, on top of the message about the link itself.
  for (const auto& [id, position] : positionOf)
    if (!chainOf.count(id)) check.fail(file, position, "id", "belongs to no chain of the twenty heads");

  // Goals whose counter the battle resets when one task meets them would starve a second chain
  // of the same goal kind.
  for (long long kind : {7, 8, 9, 14}) {
    int chains = 0;
    // A chain counts once per kind however many of its tasks share it, so several such goals in a
    // row within one chain are allowed.
    for (const auto& [head, kinds] : kindsOfChain) chains += kinds.count(kind) ? 1 : 0;
    if (chains > 1)
      check.failTable(file, "goal kind " + std::to_string(kind) + " resets its counter and must stay in one chain");
  }

  // The guide points at the first growth row of the task window: task 114 must be it.
  for (const auto& row : tasks) {
    // Skips other types until the first growth task. Only that row is judged, since the loop ends
    // after it.
    if (intField(row, "type") != 1) continue;
    if (intField(row, "id") != 114)
      check.fail(file, positionOf[intField(row, "id").value_or(0)], "id",
                 "task 114 must be the first growth task (type 1) in table order");
    break;
  }
}

void checkTaskGoals(TableChecker& check, const Tables& tables) {
  const std::string file = Tables::fileOf("task");
  // The lookups are built once before the rows are read, as each task may need any of them.
  const std::set<long long> levels = idsOf(tables.rows("mission"));
  std::set<long long> bossLevels;
  for (const auto& row : tables.rows("level_btn"))
    if (intField(row, "boss") == 1) bossLevels.insert(intField(row, "id").value_or(0));
  std::set<long long> shopTypes;
  for (const auto& row : tables.rows("buyitem")) shopTypes.insert(intField(row, "type").value_or(0));
  // The purchase that meets each goal-6 value, by the bought item's type.
  const std::map<std::string, long long> shopValues = {{"1|1", 5}, {"1|2", 1}, {"1|3", 4}, {"1|4", 1}, {"1|5", 2}};

  eachRow(tables, "task", [&](const Json& row, int position) {
    long long id = intField(row, "id").value_or(0);
    long long type = intField(row, "type").value_or(0);
    if (type < 1 || type > 3) check.fail(file, position, "type", "must be tab 1, 2 or 3");
    // 0 is a valid mode, so a missing field must read as -1 to fall outside the range.
    long long mode = intField(row, "modetype").value_or(-1);
    if (mode < 0 || mode > 2) check.fail(file, position, "modetype", "must be 0, 1 or 2");
    long long kind = intField(row, "missionType").value_or(0);
    if (kind < 1 || kind > 19) check.fail(file, position, "missionType", "must be a goal kind 1 to 19");

    // A missing field becomes null, which fails both forms below. The reference keeps the chosen
    // value alive to the end of the row.
    const Json& value = row.contains("value") ? row.at("value") : Json();
    // These kinds carry two numbers in a text, all others a single integer.
    const bool pair = kind == 6 || kind == 7 || kind == 8 || kind == 12 || kind == 13 || kind == 18;
    auto parts = intList(value);
    if (pair) {
      // The type is tested as well as the length, because intList() also accepts a plain integer.
      // The value 3 would come back as a list of one.
      if (!value.is_string() || !parts || parts->size() != 2 || (*parts)[0] <= 0 || (*parts)[1] <= 0) {
        check.fail(file, position, "value", "goal kind " + std::to_string(kind) + " needs two positive numbers \"a|b\"");
        // Leaves the row early, since the checks further down read both numbers.
        return;
      }
    } else if (!asInt(value) || *asInt(value) <= 0) {
      check.fail(file, position, "value", "goal kind " + std::to_string(kind) + " needs a number above 0");
      return;
    }
    // Both forms have been verified by now, so there is a first number. For single goals b is 0,
    // which the cases below do not use.
    long long a = (*parts)[0], b = parts->size() > 1 ? (*parts)[1] : 0;
    switch (kind) {
      case 1:
        // Ties the kind to its fixed range of task ids, so such a goal added elsewhere in the
        // table is reported.
        if (id < 1 || id > 7 || mode != 0)
          check.fail(file, position, "missionType", "friend goals are tasks 1 to 7 with modetype 0 (friend screen)");
        break;
      case 5:
        if (id < 22 || id > 32 || mode != 0)
          check.fail(file, position, "missionType", "hero-level goals are tasks 22 to 32 with modetype 0 (hero upgrade)");
        break;
      case 6: {
        // Matches the exact text: "1|3" asks for an item of type 4, so the shop must sell at least
        // one of that type.
        auto met = shopValues.find(value.get<std::string>());
        if (met == shopValues.end() || !shopTypes.count(met->second))
          check.fail(file, position, "value", "no purchase meets it (\"1|1\" to \"1|5\" by item type)");
        break;
      }
      case 12:
        // The first number must be 2, and the second is one of six pickup kinds: "2|6" passes,
        // "2|7" does not.
        if (a != 2 || b < 1 || b > 6) check.fail(file, position, "value", "must be \"2|k\" with a pickup kind k of 1 to 6");
        break;
      case 13:
        // "5|3" asks for three stars on level 5, so the level must exist and the stars must lie
        // between 1 and 3.
        if (!levels.count(a) || b < 1 || b > 3) check.fail(file, position, "value", "must be \"level|stars\" with stars 1 to 3");
        break;
      case 15:
        if (!levels.count(a)) check.fail(file, position, "value", "names no adventure level");
        break;
      case 18:
        // Membership in the boss set also proves that the level has a button, since the set is
        // built from level_btn.
        if (!bossLevels.count(a)) check.fail(file, position, "value", "must name a boss level");
        break;
      // Other kinds have no limit beyond the form checked above.
      default: break;
    }
    // The guide relies on this one task, so its goal kind and its target screen are fixed here.
    if (id == 114 && (kind != 19 || mode != 2))
      check.fail(file, position, "missionType", "task 114 is the first-level goal (19) that opens level 1 (modetype 2)");

    // Counts the reward columns above 0, each as one kind whatever the amount. materialID is not
    // among them, so a task that grants only a material fails.
    int rewardKinds = 0;
    for (const char* field : {"diamond", "gold", "exp", "credit", "itemID", "equipmentID"})
      rewardKinds += intField(row, field).value_or(0) > 0 ? 1 : 0;
    if (rewardKinds < 1 || rewardKinds > 3)
      check.fail(file, position, "gold", "a task row shows its rewards only with one to three reward kinds");
    // Pairs each reward id with its count column. A count without an id is harmless and not
    // reported.
    for (auto [idField, countField] : {std::pair{"itemID", "itemnum"}, std::pair{"equipmentID", "equipmentnum"}})
      if (intField(row, idField).value_or(0) > 0 && intField(row, countField).value_or(0) <= 0)
        check.fail(file, position, countField, "must be above 0 when a reward is named");
  });
}

// --- rule: reward tables and the player levels ---------------------------------------------------

void checkRewards(TableChecker& check, const Tables& tables) {
  {
    const std::string file = Tables::fileOf("jiangli");
    // Ordered by id, so the walk below sees the bands in sequence even if the file lists them
    // otherwise.
    std::map<long long, std::pair<long long, long long>> bands;
    eachRow(tables, "jiangli", [&](const Json& row, int position) {
      long long id = intField(row, "ID").value_or(0);
      long long start = intField(row, "start").value_or(0), end = intField(row, "endlevel").value_or(0);
      // The duplicate test comes before the band is stored, or every band would count as its own
      // repeat.
      if (id < 1 || id > 6 || bands.count(id)) check.fail(file, position, "ID", "must be one of 1 to 6, each once");
      if (start < 1 || end < start) check.fail(file, position, "endlevel", "must not lie before start");
      if (id == 1 && start != end) check.fail(file, position, "endlevel", "band 1 is a single rank");
      bands[id] = {start, end};
    });
    // Each band must begin right after the previous one ends. If band 3 ends at rank 10, band 4
    // starting at 12 is reported with 11 as the expected rank.
    long long next = 1;
    for (const auto& [id, band] : bands) {
      if (band.first != next) check.failTable(file, "band " + std::to_string(id) + " must start at rank " + std::to_string(next));
      // Continues from the end of the band as written, so one gap gives one message and does not
      // spoil the bands after it.
      next = band.second + 1;
    }
    // After a last band that ends at 1000, next stands at 1001.
    if (next != 1001) check.failTable(file, "bands must cover ranks 1 to 1000");
  }
  {
    const std::string file = Tables::fileOf("exchange");
    std::map<long long, int> perType;
    eachRow(tables, "exchange", [&](const Json& row, int position) {
      ++perType[intField(row, "type").value_or(0)];
      if (intField(row, "useType") != 1) check.fail(file, position, "useType", "only diamonds (1) are charged");
      for (const char* field : {"value", "useValue"})
        if (intField(row, field).value_or(0) <= 0) check.fail(file, position, field, "must be above 0");
    });
    // More than four offers are fine. A type without any row counts as 0 and fails.
    for (long long type : {1, 2})
      if (perType[type] < 4) check.failTable(file, "needs four offers of type " + std::to_string(type));
  }
  eachRow(tables, "landAward", [&](const Json& row, int position) {
    const std::string file = Tables::fileOf("landAward");
    // Here any value other than 0 counts as a grant, and one kind is enough for the day.
    int kinds = 0;
    for (const char* field : {"equipmentID", "materialID", "itemID", "vantage", "gold", "diamond"})
      kinds += intField(row, field).value_or(0) != 0 ? 1 : 0;
    if (!kinds) check.fail(file, position, "gold", "the day grants nothing");
    // Ids need a count beside them, while vantage, gold and diamond are amounts in themselves.
    for (auto [idField, countField] : {std::pair{"equipmentID", "equipmentnum"}, std::pair{"materialID", "materialnum"},
                                       std::pair{"itemID", "itemsum"}})
      if (intField(row, idField).value_or(0) != 0 && intField(row, countField).value_or(0) <= 0)
        check.fail(file, position, countField, "must be above 0 when a reward is named");
  });
  {
    const std::string file = Tables::fileOf("xkq_qiandao");
    // A set, because one day may have several reward rows.
    std::set<long long> days;
    eachRow(tables, "xkq_qiandao", [&](const Json& row, int position) {
      days.insert(intField(row, "day").value_or(0));
      long long type = intField(row, "JiangliType").value_or(0);
      if (type < 1 || type > 3) check.fail(file, position, "JiangliType", "must be 1 gold, 2 diamonds or 3 stamina");
      if (intField(row, "JiangliNumber").value_or(0) <= 0) check.fail(file, position, "JiangliNumber", "must be above 0");
    });
    // Only missing days are looked for here. A day outside the week is caught by
    // checkReferences(), which compares it with the landAward ids.
    for (long long day = 1; day <= 7; ++day)
      if (!days.count(day)) check.failTable(file, "day " + std::to_string(day) + " has no reward");
  }
  {
    const std::string file = Tables::fileOf("user_level");
    if (tables.rows("user_level").size() < 2) check.failTable(file, "needs at least two levels");
    eachRow(tables, "user_level", [&](const Json& row, int position) {
      // Zero exp would make a level need nothing, whereas its gold and stamina may well be 0.
      if (intField(row, "exp").value_or(0) <= 0) check.fail(file, position, "exp", "must be above 0");
      for (const char* field : {"gold", "strength"})
        if (intField(row, field).value_or(0) < 0) check.fail(file, position, field, "must not be negative");
    });
  }
  for (const char* key : {"actor", "pet"}) {
    eachRow(tables, key, [&](const Json& row, int position) {
      // gold_param is left out of this list, so 0 is accepted for it.
      for (const char* field : {"hp_lv1", "atk_lv1", "addatk", "addhp", "gold_base", "max_lv"})
        if (intField(row, field).value_or(0) <= 0) check.fail(Tables::fileOf(key), position, field, "must be above 0");
    });
  }
}

// --- rule: nicknames drawn from the name library stay below the 16-byte limit ----------------------

void checkNameLibrary(TableChecker& check, const Tables& tables) {
  // Adds the longest entry of each column, which no drawn name can exceed, so not every
  // combination has to be tried.
  std::size_t longest = 0;
  for (const char* field : {"name1", "name2", "name3", "name4", "name5"}) {
    std::size_t widest = 0;
    // size() counts bytes, not characters. A Chinese character takes 3 bytes in UTF-8, so one from
    // each of the five columns makes 15 and passes, while one column with two of them makes 18 and
    // fails.
    for (const auto& row : tables.rows("nameLibrary")) widest = std::max(widest, textField(row, field).size());
    longest += widest;
  }
  if (longest >= 16)
    check.failTable(Tables::fileOf("nameLibrary"),
                    "a drawn nickname can reach " + std::to_string(longest) + " bytes; names of 16 bytes are refused");
}

using Rule = void (*)(TableChecker&, const Tables&);

struct RuleCase {
  // Becomes part of the test name, so it must be unique in its list and contain only letters,
  // digits and underscores.
  const char* name;
  Rule rule;
};

const Tables& shippedTables() {
  // The files are read once and shared by all tests. The reference is const, so a test that wants
  // to change a table must take a copy.
  static const Tables tables = Tables::loadFromRes();
  return tables;
}

class DesignTableRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(DesignTableRules, ShippedTablesPass) {
  TableChecker check;
  GetParam().rule(check, shippedTables());
  // The failures are raised in report(), so the trace set just before it puts the rule's name on
  // each of them.
  SCOPED_TRACE(GetParam().name);
  check.report();
}

// A rule runs on the shipped tables only if it is listed here, so a new check function needs its
// entry.
INSTANTIATE_TEST_SUITE_P(
    DesignTable, DesignTableRules,
    ::testing::Values(RuleCase{"FilesDecodeToRowObjects", checkFilesDecode},
                      RuleCase{"RowsCarryTheFieldsTheirReadersUse", checkFields},
                      RuleCase{"PositionTablesListIdsFromOne", checkPositionIds},
                      RuleCase{"ReferencedIdsExist", checkReferences},
                      RuleCase{"EnemiesFitTheBattle", checkEnemies},
                      RuleCase{"PowerUpsAndRunItems", checkItems},
                      RuleCase{"EquipmentAndMaterials", checkEquipment},
                      RuleCase{"AdventureLevelsAndButtons", checkMissions},
                      RuleCase{"TaskChainsFromTheTwentyHeads", checkTaskChains},
                      RuleCase{"TaskGoalsCanBeMet", checkTaskGoals},
                      RuleCase{"RewardsAndPlayerLevels", checkRewards},
                      RuleCase{"NameLibraryNicknamesFit", checkNameLibrary}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// The checker must name the file, row and field of a broken table, or a fault would pass unseen.
struct BrokenCase {
  const char* name;
  Rule rule;
  // Receives a private copy of the shipped tables and makes one change, so the fault under test is
  // the one that was put in.
  std::function<void(Tables&)> breakIt;
  // Part of a message and not the whole of it. It depends on the wording in the rules, so changing
  // a message there means changing it here.
  std::string expected;
};

class DesignTableCheckerFixture : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(DesignTableCheckerFixture, ReportsFileRowAndField) {
  // A copy on purpose, or the damage would reach every test that runs later.
  Tables tables = shippedTables();
  GetParam().breakIt(tables);
  TableChecker check;
  GetParam().rule(check, tables);
  const auto& messages = check.messages();
  // One change can set off several messages, as a broken chain does, so it is enough that one of
  // them names the fault.
  bool found = std::any_of(messages.begin(), messages.end(),
                           [&](const std::string& m) { return m.find(GetParam().expected) != std::string::npos; });
  // Shows only the first message on failure, or "none" when the rule stayed silent.
  EXPECT_TRUE(found) << "expected a message containing \"" << GetParam().expected << "\"; got "
                     << (messages.empty() ? std::string("none") : messages.front());
}

// Indexes in the changes count from 0 and the expected rows from 1: the monster at index 2 is
// reported as row 3.
INSTANTIATE_TEST_SUITE_P(
    DesignTable, DesignTableCheckerFixture,
    ::testing::Values(
        BrokenCase{"GapInMonsterIds", checkPositionIds,
                   [](Tables& t) { t.edit("monster")[2]["id"] = 7; },
                   "DesignDatas/monster.json row 3 field id: expected 3"},
        BrokenCase{"MissingField", checkFields,
                   [](Tables& t) { t.edit("mission")[4].erase("count2"); },
                   "DesignDatas/mission.json row 5 field count2: missing"},
        BrokenCase{"DanglingAfterid", checkTaskChains,
                   [](Tables& t) {
                     // Finds the task by its id, so the case still works when rows are added or
                     // moved.
                     for (auto& row : t.edit("task"))
                       if (row["id"] == 8) row["afterid"] = 999;
                   },
                   "field afterid: names no task 999"},
        BrokenCase{"LostChainHead", checkTaskChains,
                   [](Tables& t) {
                     auto& rows = t.edit("task");
                     // Removes the row itself, so the walk of checkTaskChains() finds no task at
                     // this head.
                     for (std::size_t i = 0; i < rows.size(); ++i)
                       if (rows[i]["id"] == 53) rows.erase(i);
                   },
                   "lacks the chain head 53"},
        BrokenCase{"TaskItemOnlyInItemTable", checkReferences,
                   [](Tables& t) { t.edit("task")[1]["itemID"] = 6; },
                   "task.json row 2 field itemID: names 6, which is not in DesignDatas/buyitem.json"},
        BrokenCase{"PairGoalGivenANumber", checkTaskGoals,
                   [](Tables& t) {
                     // Task 77 has a goal that needs a level and its stars, so a plain 3 has the
                     // wrong form.
                     for (auto& row : t.edit("task"))
                       if (row["id"] == 77) row["value"] = 3;
                   },
                   "field value: goal kind 13 needs two positive numbers"},
        BrokenCase{"EquipmentWithTwoBonuses", checkEquipment,
                   [](Tables& t) { t.edit("wz_equipment")[0]["value"] = "1|2"; },
                   "DesignDatas/equipment.json row 1 field value: must be three"},
        BrokenCase{"SecondTimedItem", checkItems,
                   [](Tables& t) { t.edit("buyitem")[1]["type"] = 4; },
                   "exactly one timed item"},
        BrokenCase{"UnloadedArmature", checkEnemies,
                   [](Tables& t) { t.edit("boss_big")[0]["animateName"] = "boss4"; },
                   "DesignDatas/boss_big.json row 1 field animateName"},
        BrokenCase{"MaterialCountsOutOfStep", checkMissions,
                   [](Tables& t) { t.edit("mission")[0]["materialnum"] = "3|1|1"; },
                   "DesignDatas/mission.json row 1 field materialnum"},
        BrokenCase{"RankGap", checkRewards,
                   [](Tables& t) { t.edit("jiangli")[3]["start"] = 12; },
                   "band 4 must start at rank 11"},
        BrokenCase{"UndecodableFile", checkFilesDecode,
                   [](Tables& t) { t.set("drop", Json()); },
                   "DesignDatas/drop.json: missing or not valid JSON"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

}  // namespace
