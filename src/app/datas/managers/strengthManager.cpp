/*
 * Computes stamina on demand instead of by a timer: each call compares the clock with `curTime`
 * plus the record's `restTime` and credits the points due. Spending and checking both go through
 * recoverPower(0) first, so they work on an up-to-date value.
 */
#include "app/datas/managers/strengthManager.h"

#include <algorithm>

#include "app/datas/DataManager.h"
#include "engine/base/Director.h"

namespace kx {

void resetStrengthManager() { strengthManager = StrengthManagerTable{}; }

void StrengthManagerTable::recoverPower(long long n) {
  Value* record = DataManager.baseData();
  if (!record) return;
  long long strength = engine::getInt(*record, "strength");
  // At or above the cap nothing regenerates, and points granted beyond it are kept.
  if (strength < kCap) {
    const long long clock = engine::Director::instance().now();
    const long long over = clock - curTime - engine::getInt(*record, "restTime");
    if (over > 0) {
      // The seconds already run towards the next point are dropped: a new period starts now.
      strength = std::min(kCap, strength + 1 + over / kPeriod);
      curTime = clock;
      (*record)["restTime"] = kPeriod;
    }
  }
  (*record)["strength"] = strength + n;
}

bool StrengthManagerTable::subCurPower(long long n) {
  Value* record = DataManager.baseData();
  if (!record) return false;
  recoverPower(0);
  const long long strength = engine::getInt(*record, "strength");
  if (strength - n < 0) return false;
  // Regeneration stood still at the cap, so its period is counted from the spending that drops
  // below it.
  if (strength >= kCap && strength - n < kCap) curTime = engine::Director::instance().now();
  (*record)["strength"] = strength - n;
  return true;
}

// Not a pure query: the credited points are written to the record.
bool StrengthManagerTable::isPowerEnugh(long long n) {
  Value* record = DataManager.baseData();
  if (!record) return false;
  recoverPower(0);
  return engine::getInt(*record, "strength") - n >= 0;
}

}  // namespace kx
