#pragma once
// Energy stones, the owned equipment, the three carried slots and the bonus of a piece, all
// in the player record (`energy`, `equipments`, `emitterId`, `armorId`, `shoeId`).
#include <optional>

#include "engine/io/Json.h"

namespace kx {

struct EquipmentManagerTable {
  // Energy stones may be fractional (decomposition yields 0.6 of a price).
  void addEnergy(double n);
  // Never leaves `energy` below 0.
  void useEnergy(double n);
  // Appends the record as received.
  void addEquipment(const engine::Value& record);
  // The owned record with that uid, or none.
  engine::Value* getEquipmentData(long long uid) const;
  // The first "wz_equipment" row with that id, or none.
  const engine::Value* getEquipmentJson(long long equipId) const;
  // Copies the three slots of `slots` into the record when all three are there; gives a new
  // record {emitterId, armorId, shoeId} of the carried uids.
  engine::Value carryList(const engine::Value& slots = engine::Value()) const;
  bool isCarry(long long uid) const;
  // Puts the piece into the slot of its row's type (1, 2, 3); another type changes nothing.
  void carryEquip(const engine::Value& record) const;
  // Empties the slot of the piece's row type, whatever it holds.
  void xiexiaEquip(const engine::Value& record) const;
  // Raises an owned piece's level by 1; the new level, or none when not owned.
  std::optional<long long> upLevelEquipmentData(long long uid) const;
  // Removes the owned piece with that uid.
  void fenjieEquipment(long long uid) const;
  // The three bonuses {property, value} of a piece at a level, in the row's order; none when
  // the design row is missing.
  std::optional<engine::Value> equipCarry(long long equipId, long long level, long long uid) const;
};

inline EquipmentManagerTable EquipmentManager;

}  // namespace kx
