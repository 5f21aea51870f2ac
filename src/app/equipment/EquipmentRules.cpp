/*
 * Computes upgrade prices and decomposition yields from design rows, and edits the bonus record
 * and the player's material stacks. The price functions depend on their arguments alone and build
 * on each other, from bandNumbers through upgradePrice to pieceYield. The material and stack
 * functions work on the live data in DataManager, so a change made through them is seen by every
 * other user of that data.
 */
#include "app/equipment/EquipmentRules.h"

#include <cmath>
#include <cstdio>

#include "app/datas/DataManager.h"
#include "app/tools/Common.h"

namespace kx {

const char* propertyField(long long propertyId) {
  if (propertyId < 1 || propertyId > 5) return nullptr;
  return kPropertyFields[propertyId - 1];
}

std::string propertyLabel(long long propertyId) {
  switch (propertyId) {
    case 1: return "分数加成";
    case 2: return "金币加成";
    case 3: return "减少技能冷却";
    case 4: return "攻击加成";
    case 5: return "生命提升";
    default: return "";
  }
}

engine::Value emptyPropertyData() {
  return {{"attackadd", 0}, {"coinadd", 0}, {"hp", 0}, {"jinengadd", 0}, {"scoreadd", 0}};
}

void addPropertyBonus(engine::Value& record, const engine::Value& pair, int op) {
  const std::optional<double> id = toNumber(engine::getField(pair, "property"));
  // The id must be whole: the text "3" feeds `jinengadd`, while 2.5 is dropped, not cut to 2.
  if (!id || *id != std::trunc(*id)) return;
  const char* field = propertyField(static_cast<long long>(*id));
  if (!field) return;
  const double value = toNumber(engine::getField(pair, "value")).value_or(0);
  const double total = engine::getNumber(record, field) + (op == 2 ? -value : value);
  record[field] = total;
}

std::vector<double> bandNumbers(const engine::Value& row, const std::string& field) {
  const engine::Value& v = engine::getField(row, field);
  if (v.is_number()) return {v.get<double>()};
  if (!v.is_string()) return {};
  std::vector<double> out;
  // A bad piece still takes its place as 0, which keeps span j lined up with factor j: "10|x|30"
  // gives 10, 0, 30.
  for (const auto& piece : getString3(v.get<std::string>(), '|')) out.push_back(toNumber(piece).value_or(0));
  return out;
}

std::pair<double, double> upgradePrice(const engine::Value& row, long long level) {
  if (level < 1) return {0, 0};
  const std::vector<double> spans = bandNumbers(row, "span");
  const std::vector<double> factors = bandNumbers(row, "spanPra");
  const size_t bands = std::min(spans.size(), factors.size());
  double steps = 0;
  long long covered = 0;
  for (size_t j = 0; j < bands && covered < level; ++j) {
    // With spans 2|3 and factors 1|2, each level of the first band adds 1 and each of the second 2
    // × 2 = 4, so level 4 adds 1 + 1 + 4 + 4 = 10 to both bases.
    const double step = factors[j] * std::pow(2.0, static_cast<double>(j));
    const long long span = spans[j] > 0 ? static_cast<long long>(spans[j]) : 0;
    for (long long k = 0; k < span && covered < level; ++k, ++covered) steps += step;
  }
  // One term past the bands, whatever the number of levels beyond them.
  if (covered < level && bands > 0) {
    // In the same example the bands end at level 5 with 14: level 6 adds 14 + 2 × 2^0 = 16, level
    // 7 adds 14 + 2 × 2^1 = 18.
    steps += factors[bands - 1] * std::pow(2.0, static_cast<double>(level - covered - 1));
  }
  return {engine::getNumber(row, "goldBase") + steps, engine::getNumber(row, "energyBase") + steps};
}

double pieceYield(const engine::Value& row, long long level) { return 0.6 * upgradePrice(row, level).second; }

double stackYield(const engine::Value& row, long long count) {
  return static_cast<double>(count) * engine::getNumber(row, "value");
}

std::string numberText(double value) {
  if (!std::isfinite(value)) return "0";
  if (value == std::trunc(value) && std::fabs(value) < 9.0e15) return std::to_string(static_cast<long long>(value));
  char text[40];
  std::snprintf(text, sizeof text, "%.14g", value);
  return text;
}

const engine::Value* materialRow(long long materialId) {
  auto it = DataManager.datas.find("material");
  if (it == DataManager.datas.end() || !it->is_array()) return nullptr;
  for (const auto& row : *it) {
    if (engine::getField(row, "id").is_number() && engine::getInt(row, "id") == materialId) return &row;
  }
  return nullptr;
}

// The pointer leads into the record's own array, so do not hold it across an insertion or removal
// of stacks.
engine::Value* findMaterialStack(long long materialId) {
  engine::Value* record = DataManager.baseData();
  if (!record) return nullptr;
  engine::Value& stacks = (*record)["materials"];
  if (!stacks.is_array()) return nullptr;
  for (auto& stack : stacks) {
    if (engine::getInt(stack, "materialId") == materialId) return &stack;
  }
  return nullptr;
}

void removeMaterialStacks(long long materialId) {
  engine::Value* record = DataManager.baseData();
  if (!record || !(*record)["materials"].is_array()) return;
  engine::Value& stacks = (*record)["materials"];
  // Going backwards, an erase shifts just the entries already checked; counting up would skip the
  // stack after a removed one.
  for (size_t i = stacks.size(); i-- > 0;) {
    if (engine::getInt(stacks[i], "materialId") == materialId) stacks.erase(i);
  }
}

}  // namespace kx
