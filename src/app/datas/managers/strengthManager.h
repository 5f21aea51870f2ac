#pragma once
// Stamina: one point regenerates every 600 s up to 15; spending and grants.
// Works on `strength` and `restTime` of the player record.

namespace kx {

struct StrengthManagerTable {
  static constexpr long long kCap = 15;
  static constexpr long long kPeriod = 600;

  long long curTime = 0;  // clock seconds at the start of the current regeneration period

  // Credits the regenerated points, then adds n without a cap.
  void recoverPower(long long n);
  // Spends n points when there are enough; false (nothing spent) otherwise.
  bool subCurPower(long long n);
  // Credits the regenerated points, then tells whether n points can be spent.
  bool isPowerEnugh(long long n);
};

inline StrengthManagerTable strengthManager;

void resetStrengthManager();

}  // namespace kx
