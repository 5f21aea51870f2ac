/*
 * Keeps energy, owned equipment and the three carried slots directly in the record that
 * DataManager.baseData() returns; the table struct itself holds no state. A piece is joined to its
 * design row by `equipId`, the row's `type` decides the slot, and the slot then stores the piece's
 * `uid`. Without a record the writers do nothing. getEquipmentData hands out a pointer into the
 * record, so edits through it change the player's data at once.
 */
#include "app/datas/managers/EquipmentManager.h"

#include <cmath>

#include "app/datas/DataManager.h"
#include "app/tools/Common.h"

namespace kx {
namespace {

// A type outside 1 to 3 has no slot; callers test for null before using the result as a key.
const char* slotOfType(long long type) {
  switch (type) {
    case 1: return "emitterId";
    case 2: return "armorId";
    case 3: return "shoeId";
    default: return nullptr;
  }
}

Value* equipmentList() {
  Value* record = DataManager.baseData();
  if (!record) return nullptr;
  Value& list = (*record)["equipments"];
  // A missing or malformed list is replaced in the record itself, so callers can append or search
  // at once.
  if (!list.is_array()) list = Value::array();
  return &list;
}

// The slot field of a piece by its design row's type, or none.
const char* slotOfPiece(const Value& piece) {
  const Value* row = EquipmentManager.getEquipmentJson(engine::getInt(piece, "equipId"));
  return row ? slotOfType(engine::getInt(*row, "type")) : nullptr;
}

// Whole numbers stay integers in the record, so that integer readers see them as before.
Value wholeOrFraction(double n) {
  // The bound lies below 2^53, where a double still holds each integer exactly, so the cast loses
  // nothing: 3.0 is stored as 3 and 0.6 stays 0.6. Infinity and NaN end up as 0.
  if (std::isfinite(n) && n == std::trunc(n) && std::fabs(n) < 9.0e15) return static_cast<long long>(n);
  return std::isfinite(n) ? Value(n) : Value(0);
}

}  // namespace

void EquipmentManagerTable::addEnergy(double n) {
  Value* record = DataManager.baseData();
  if (record) (*record)["energy"] = wholeOrFraction(engine::getNumber(*record, "energy") + n);
}

void EquipmentManagerTable::useEnergy(double n) {
  Value* record = DataManager.baseData();
  if (!record) return;
  const double energy = engine::getNumber(*record, "energy") - n;
  (*record)["energy"] = energy <= 0 ? Value(0) : wholeOrFraction(energy);
}

void EquipmentManagerTable::addEquipment(const Value& record) {
  if (Value* list = equipmentList()) list->push_back(record);
}

Value* EquipmentManagerTable::getEquipmentData(long long uid) const {
  Value* list = equipmentList();
  if (!list) return nullptr;
  for (auto& piece : *list) {
    if (engine::getInt(piece, "uid") == uid) return &piece;
  }
  return nullptr;
}

const Value* EquipmentManagerTable::getEquipmentJson(long long equipId) const {
  auto it = DataManager.datas.find("wz_equipment");
  if (it == DataManager.datas.end() || !it->is_array()) return nullptr;
  for (const auto& row : *it) {
    // Rows without a numeric `id` are passed over first, so whatever getInt gives for them cannot
    // match by accident.
    if (engine::getField(row, "id").is_number() && engine::getInt(row, "id") == equipId) return &row;
  }
  return nullptr;
}

Value EquipmentManagerTable::carryList(const Value& slots) const {
  Value* record = DataManager.baseData();
  const char* const names[] = {"emitterId", "armorId", "shoeId"};
  // All three slots or none: a partial object leaves the carried set as it was.
  if (record && slots.is_object() && slots.contains(names[0]) && slots.contains(names[1]) &&
      slots.contains(names[2])) {
    for (const char* name : names) (*record)[name] = slots[name];
  }
  Value carried = Value::object();
  for (const char* name : names) carried[name] = record ? engine::getInt(*record, name) : 0;
  return carried;
}

// xiexiaEquip writes 0 into an emptied slot, so 0 must not serve as the uid of a piece.
bool EquipmentManagerTable::isCarry(long long uid) const {
  const Value* record = DataManager.baseData();
  if (!record) return false;
  return engine::getInt(*record, "emitterId") == uid || engine::getInt(*record, "armorId") == uid ||
         engine::getInt(*record, "shoeId") == uid;
}

// The uid already in the slot is overwritten, which takes the former piece off without a separate
// call.
void EquipmentManagerTable::carryEquip(const Value& piece) const {
  Value* record = DataManager.baseData();
  const char* slot = slotOfPiece(piece);
  if (record && slot) (*record)[slot] = engine::getInt(piece, "uid");
}

void EquipmentManagerTable::xiexiaEquip(const Value& piece) const {
  Value* record = DataManager.baseData();
  const char* slot = slotOfPiece(piece);
  if (record && slot) (*record)[slot] = 0;
}

std::optional<long long> EquipmentManagerTable::upLevelEquipmentData(long long uid) const {
  Value* piece = getEquipmentData(uid);
  if (!piece) return std::nullopt;
  // Written through the pointer into the record; no upper limit on the level is applied here.
  const long long level = engine::getInt(*piece, "level") + 1;
  (*piece)["level"] = level;
  return level;
}

void EquipmentManagerTable::fenjieEquipment(long long uid) const {
  Value* list = equipmentList();
  if (!list) return;
  for (size_t i = 0; i < list->size(); ++i) {
    if (engine::getInt((*list)[i], "uid") == uid) {
      // Erasing shifts the later pieces down one index, so the loop must end here. Only the first
      // match goes.
      list->erase(i);
      return;
    }
  }
}

std::optional<Value> EquipmentManagerTable::equipCarry(long long equipId, long long level, long long uid) const {
  const Value* row = getEquipmentJson(equipId);
  if (!row) return std::nullopt;
  const auto properties = getString2(engine::getString(*row, "property"), "|");
  const auto bases = getString2(engine::getString(*row, "value"), "|");
  const double quality = engine::getNumber(*row, "quality");
  const Value* piece = getEquipmentData(uid);
  const double star = piece ? engine::getNumber(*piece, "star") : 0;

  Value bonuses = Value::array();
  // Names and bases pair up by position, and the shorter list ends the loop.
  for (size_t i = 0; i < properties.size() && i < bases.size(); ++i) {
    const double b = toNumber(bases[i]).value_or(0);
    // With level 3, base 0.5, quality 2 and star 4 this is 2 * 0.5 + 4 * 0.5 + 4^0.5 = 5, stored
    // as the integer 5. A piece that is not owned counts as star 0.
    const double value = static_cast<double>(level - 1) * b + quality * quality * b + std::pow(star, b);
    // Up to the next hundredth; the small allowance keeps binary noise (0.1 + 0.1 giving
    // 0.2000...04) from lifting an exact hundredth to the next one.
    const double rounded = std::ceil(value * 100 - 1e-7) / 100;
    Value number = rounded == std::trunc(rounded) ? Value(static_cast<long long>(rounded)) : Value(rounded);
    bonuses.push_back({{"property", properties[i]}, {"value", number}});
  }
  return bonuses;
}

}  // namespace kx
