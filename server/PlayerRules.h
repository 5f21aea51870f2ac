#pragma once
// The game rules the server applies to a player record (the `userBaseData` fields plus the
// server's own bookkeeping): stamina, experience, prices and the owned lists.
#include <utility>

#include "engine/io/Json.h"

namespace standin {

using engine::Value;

class PlayerRules {
 public:
  static constexpr long long kStaminaCap = 15;
  static constexpr long long kStaminaPeriod = 600;
  static constexpr long long kTimedItemLife = 604800;

  // Credits the stamina regenerated since the period start `staminaStart` (one point per full
  // period below the cap, the part of a period already run is kept).
  static void regenerate(Value& player, long long now);
  // Seconds to the next point (a full period at or above the cap).
  static long long restTime(const Value& player, long long now);
  // Spends `n` points after regeneration; false (and nothing spent) when there are too few.
  static bool spendStamina(Value& player, long long n, long long now);
  // Adds `n` points after regeneration, without cap.
  static void grantStamina(Value& player, long long n, long long now);

  struct LevelGain {
    long long levels = 0;
    long long gold = 0;
    long long strength = 0;
  };
  // Which levels of a climb grant their `gold` and `strength`.
  enum class Grant { EveryLevel, LastLevel };
  // Adds experience and climbs the levels of "user_level": each level's `exp` is taken off.
  // Every level reached grants its row (task claims), or only the last one reached does
  // (battle results). The climb ends at the table's last level.
  static LevelGain addExp(Value& player, long long gain, const Value& levelTable, long long now,
                          Grant grant = Grant::EveryLevel);
  // A sweep's experience: added whole; when it reaches the `exp` of the current level, one
  // level is gained (granting that level's row) and nothing is taken off.
  static LevelGain addSweepExp(Value& player, long long gain, const Value& levelTable, long long now);
  // The "user_level" row of a level (by `id`, then `level`, then list position).
  static const Value& levelRow(const Value& levelTable, long long level);

  // Hero or pet upgrade price from level n to n + 1.
  static long long unitUpgradeCost(const Value& growthRow, long long level);
  // Gold and energy price of the equipment upgrade that reaches level L, from the level bands.
  static std::pair<double, double> equipmentPrice(const Value& equipmentRow, long long level);

  // One unit of an item of "buyitem" into `itemList`; false for a timed item already owned.
  static bool addItem(Value& player, long long itemId, const Value& buyRow, long long now);
  // Takes one unit of an owned item; a timed item is not used up. False when not owned.
  static bool useItem(Value& player, long long itemId, const Value& buyRow);
  // Drops timed items whose time has run out.
  static void expireItems(Value& player, long long now);
  // Merges `count` units of a material into `materials`.
  static void addMaterial(Value& player, long long materialId, long long count);
};

}  // namespace standin
