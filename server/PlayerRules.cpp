/*
 * Applies the rules for stamina, experience, prices and belongings straight to a player's JSON
 * record, with design-table rows and the current time passed in by the caller. No state is kept
 * between calls, so whatever must last is written into the record. Stamina is not ticked: it is
 * worked out from a stored start time whenever it is spent or granted, and level-ups pay their
 * stamina through that same path. Timed items work alike, from the purchase time stored in their
 * entry.
 */
#include "server/PlayerRules.h"

#include <algorithm>
#include <cmath>

#include "server/DesignTables.h"

namespace standin {

namespace {

using engine::getInt;
using engine::getNumber;

// Static, so that levelRow can return a reference to it that outlives the call.
const Value& nullValue() {
  static const Value none;
  return none;
}

}  // namespace

// Credits one point per full kStaminaPeriod since staminaStart, up to kStaminaCap. At or above the
// cap the start time follows the clock, so time spent full earns nothing later.
void PlayerRules::regenerate(Value& player, long long now) {
  long long strength = getInt(player, "strength");
  long long start = getInt(player, "staminaStart", now);
  if (strength >= kStaminaCap) {
    player["staminaStart"] = now;
    return;
  }
  // A start time in the future, as after the clock was set back, would make the gain negative.
  if (now < start) start = now;
  const long long gained = (now - start) / kStaminaPeriod;
  if (gained > 0) {
    strength = std::min(kStaminaCap, strength + gained);
    // Moves the start by whole periods only, so the unfinished part still counts: after 2.5
    // periods, 2 points are added and half a period remains credited.
    start = strength >= kStaminaCap ? now : start + gained * kStaminaPeriod;
  }
  player["strength"] = strength;
  player["staminaStart"] = start;
}

// Seconds until the next point, without changing the record. An overdue point that regenerate has
// not yet credited gives 1, and a full player gets a whole period.
long long PlayerRules::restTime(const Value& player, long long now) {
  if (getInt(player, "strength") >= kStaminaCap) return kStaminaPeriod;
  const long long start = getInt(player, "staminaStart", now);
  const long long left = kStaminaPeriod - std::max(0LL, now - start);
  return std::clamp(left, 1LL, kStaminaPeriod);
}

// Regenerates first, so points earned since the last call can be spent. A refusal takes nothing,
// but the regenerated values stay in the record.
bool PlayerRules::spendStamina(Value& player, long long n, long long now) {
  regenerate(player, now);
  const long long strength = getInt(player, "strength");
  if (n < 0 || strength - n < 0) return false;
  if (strength >= kStaminaCap && strength - n < kStaminaCap) player["staminaStart"] = now;
  player["strength"] = strength - n;
  return true;
}

// A grant may go past kStaminaCap. Regeneration has to come first: once the grant lifts the player
// to the cap, the time already waited would be dropped.
void PlayerRules::grantStamina(Value& player, long long n, long long now) {
  regenerate(player, now);
  player["strength"] = getInt(player, "strength") + std::max(0LL, n);
}

// Looks for a matching "id" in the whole table before trying "level", and last takes the row by
// position, level 1 being the first. The result points into levelTable or to the shared null
// value.
const Value& PlayerRules::levelRow(const Value& levelTable, long long level) {
  if (!levelTable.is_array()) return nullValue();
  for (const Value& row : levelTable)
    if (row.is_object() && getInt(row, "id", -1) == level) return row;
  for (const Value& row : levelTable)
    if (row.is_object() && getInt(row, "level", -1) == level) return row;
  if (level >= 1 && static_cast<size_t>(level) <= levelTable.size()) return levelTable[level - 1];
  return nullValue();
}

// Stored exp is what is left within the current level. With needs of 100 and 200, a level 1 player
// at 50 who gains 100 reaches level 2 with 50. At the top level exp just piles up.
PlayerRules::LevelGain PlayerRules::addExp(Value& player, long long gain, const Value& levelTable,
                                           long long now, Grant grant) {
  LevelGain result;
  long long level = std::max(1LL, getInt(player, "level", 1));
  long long exp = getInt(player, "exp") + std::max(0LL, gain);
  const long long top = levelTable.is_array() ? static_cast<long long>(levelTable.size()) : 0;
  while (level < top) {
    const Value& row = levelRow(levelTable, level);
    const long long need = getInt(row, "exp", 0);
    // A row without a positive need ends the climb, since it would otherwise give levels for free.
    if (!row.is_object() || need <= 0 || need > exp) break;
    exp -= need;
    ++level;
    const Value& reached = levelRow(levelTable, level);
    result.levels += 1;
    // Drops the rewards of the levels passed through: from level 3 to 5 only row 5 pays, while
    // result.levels is still 2.
    if (grant == Grant::LastLevel) result.gold = result.strength = 0;
    result.gold += getInt(reached, "gold");
    result.strength += getInt(reached, "strength");
  }
  player["level"] = level;
  player["exp"] = exp;
  player["gold"] = getInt(player, "gold") + result.gold;
  if (result.strength > 0) grantStamina(player, result.strength, now);
  return result;
}

// Unlike addExp, climbs one level at most per call and does not subtract the need: 250 exp against
// a need of 100 gives one level and leaves 250, which the next call compares with the next row.
PlayerRules::LevelGain PlayerRules::addSweepExp(Value& player, long long gain, const Value& levelTable,
                                                long long now) {
  LevelGain result;
  const long long level = std::max(1LL, getInt(player, "level", 1));
  const long long exp = getInt(player, "exp") + std::max(0LL, gain);
  player["exp"] = exp;
  const long long top = levelTable.is_array() ? static_cast<long long>(levelTable.size()) : 0;
  const Value& row = levelRow(levelTable, level);
  const long long need = getInt(row, "exp", 0);
  if (level >= top || !row.is_object() || need <= 0 || need > exp) return result;
  const Value& reached = levelRow(levelTable, level + 1);
  result = {1, getInt(reached, "gold"), getInt(reached, "strength")};
  player["level"] = level + 1;
  player["gold"] = getInt(player, "gold") + result.gold;
  if (result.strength > 0) grantStamina(player, result.strength, now);
  return result;
}

long long PlayerRules::unitUpgradeCost(const Value& growthRow, long long level) {
  return getInt(growthRow, "gold_base") + level * getInt(growthRow, "gold_param");
}

// Each level inside band j adds factor * 2^j, and the same sum goes on top of both the gold and
// the energy base. With spans 2, 3 and factors 1, 2, level 4 adds 1 + 1 + 4 + 4 = 10.
std::pair<double, double> PlayerRules::equipmentPrice(const Value& equipmentRow, long long level) {
  if (level < 1) return {0, 0};
  const std::vector<double> spans = DesignTables::numbers(engine::getField(equipmentRow, "span"));
  const std::vector<double> factors = DesignTables::numbers(engine::getField(equipmentRow, "spanPra"));
  const double goldBase = getNumber(equipmentRow, "goldBase");
  const double energyBase = getNumber(equipmentRow, "energyBase");
  const size_t bands = std::min(spans.size(), factors.size());
  double steps = 0;
  long long covered = 0;
  for (size_t j = 0; j < bands; ++j) {
    const long long span = static_cast<long long>(spans[j]);
    const double step = factors[j] * std::pow(2.0, static_cast<double>(j));
    for (long long k = 0; k < span; ++k) {
      if (covered >= level) break;
      steps += step;
      ++covered;
    }
  }
  double extra = 0;
  if (covered < level && bands > 0) {
    // Beyond the last band a single term is added, doubling per level: in the example above, level
    // 7 has 5 levels covered for 14, plus 2 * 2^1 = 4, so 18.
    extra = factors[bands - 1] * std::pow(2.0, static_cast<double>(level - covered - 1));
  }
  return {goldBase + steps + extra, energyBase + steps + extra};
}

// Type 4 items are timed and held once: a second one is refused while an entry is listed, even a
// run-out one, so expireItems has to run before this. Other items stack by one.
bool PlayerRules::addItem(Value& player, long long itemId, const Value& buyRow, long long now) {
  Value& items = player["itemList"];
  if (!items.is_array()) items = Value::array();
  const bool timed = getInt(buyRow, "type") == 4;
  for (Value& entry : items) {
    if (getInt(entry, "itemId") != itemId) continue;
    if (timed) return false;
    entry["count"] = getInt(entry, "count") + 1;
    return true;
  }
  Value entry = {{"itemId", itemId}, {"count", 1}, {"time", 0}};
  if (timed) entry["boughtAt"] = now;
  items.push_back(entry);
  return true;
}

bool PlayerRules::useItem(Value& player, long long itemId, const Value& buyRow) {
  Value& items = player["itemList"];
  if (!items.is_array()) return false;
  for (size_t i = 0; i < items.size(); ++i) {
    if (getInt(items[i], "itemId") != itemId) continue;
    // Using a timed item does not consume it; it stays until expireItems drops it.
    if (getInt(buyRow, "type") == 4) return true;
    const long long count = getInt(items[i], "count");
    if (count > 1) {
      items[i]["count"] = count - 1;
    } else {
      items.erase(items.begin() + static_cast<long>(i));
    }
    return true;
  }
  return false;
}

// Rewrites "time" as the seconds left of kTimedItemLife and drops entries with none left. Entries
// without "boughtAt" are kept as they are.
void PlayerRules::expireItems(Value& player, long long now) {
  Value& items = player["itemList"];
  if (!items.is_array()) return;
  Value kept = Value::array();
  for (Value& entry : items) {
    if (entry.contains("boughtAt")) {
      const long long left = kTimedItemLife - (now - getInt(entry, "boughtAt", now));
      if (left <= 0) continue;
      entry["time"] = left;
    }
    kept.push_back(entry);
  }
  items = std::move(kept);
}

// Adds to the existing stack or starts one. Counts of zero or less are ignored, so this cannot be
// used to take materials away.
void PlayerRules::addMaterial(Value& player, long long materialId, long long count) {
  if (count <= 0) return;
  Value& materials = player["materials"];
  if (!materials.is_array()) materials = Value::array();
  for (Value& stack : materials) {
    if (getInt(stack, "materialId") == materialId) {
      stack["count"] = getInt(stack, "count") + count;
      return;
    }
  }
  materials.push_back({{"materialId", materialId}, {"count", count}});
}

}  // namespace standin
