#pragma once
// The figures of the equipment screens: the upgrade prices of a piece by its level bands, the
// energy stones that decomposition yields, the bonus record that the carried pieces feed, and
// the way these figures are written on screen.
#include <string>
#include <utility>
#include <vector>

#include "engine/io/Json.h"

namespace kx {

// The fields of the bonus record `DataManager.propertyData`, in the order of its bars:
// score, gold, skill cooldown, attack, HP.
inline constexpr const char* kPropertyFields[] = {"scoreadd", "coinadd", "jinengadd", "attackadd", "hp"};

// The record field fed by a property id (1 score, 2 gold, 3 skill cooldown, 4 attack, 5 HP);
// null for any other id.
const char* propertyField(long long propertyId);
// The label of a property id in the upgrade preview; empty for an unknown id.
std::string propertyLabel(long long propertyId);
// A fresh bonus record with every field 0.
engine::Value emptyPropertyData();
// Adds (op 1) or subtracts (op 2) one bonus pair {property, value} to the record; the id and
// the value may be numbers or numeric texts. An id outside 1 to 5 changes nothing.
void addPropertyBonus(engine::Value& record, const engine::Value& pair, int op = 1);

// The numbers of a "|" text of a design row (a plain number is a list of one); a piece that
// is no number counts 0.
std::vector<double> bandNumbers(const engine::Value& row, const std::string& field);

// The gold price and the energy price of the upgrade that reaches `level` (`useCoinExp`).
// Level k of band j (from 1) adds factor_j × 2^(j−1) to both bases; past the last band the
// price of the last banded level plus factor_n × 2^(level − S − 1). Below level 1 both are 0.
std::pair<double, double> upgradePrice(const engine::Value& equipmentRow, long long level);

// Energy stones of decomposing a piece at its level: 0.6 × its energy price there.
double pieceYield(const engine::Value& equipmentRow, long long level);
// Energy stones of decomposing a stack: count × the material's value.
double stackYield(const engine::Value& materialRow, long long count);

// A figure as the screens write it: whole numbers without a fraction, others with up to 14
// significant digits, so 0.6 × 7 reads "4.2".
std::string numberText(double value);

// The first row of the material table with that id, or none.
const engine::Value* materialRow(long long materialId);

// The first stack of that material in the player record, or none; removing takes every stack
// of the material.
engine::Value* findMaterialStack(long long materialId);
void removeMaterialStacks(long long materialId);

}  // namespace kx
