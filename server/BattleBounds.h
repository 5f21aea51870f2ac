#pragma once
// What a battle can bring at most, read from the design tables and the stage layouts: the
// medals and score that an adventure level's enemies and coins hold and how soon it can be flown
// through, and the most that one second of an endless run can earn. A result beyond these was
// not flown.
#include <string>
#include <unordered_map>

#include "server/DesignTables.h"

namespace standin {

class BattleBounds {
 public:
  // What one stage layout holds.
  struct Stage {
    double seconds = 0;     // the shortest flight through it, at the fastest scroll
    long long enemies = 0;  // monsters and bosses: each kill drops at most one medal
    long long medals = 0;   // one per enemy and one per medal coin
    long long score = 0;    // the kills' points, their crystals at the most and the coins
  };
  // What an endless run may report after `seconds` (see the rates below).
  struct Run {
    long long medals = 0;
    long long point = 0;
    long long length = 0;
  };

  // The stage skip of the timed item: what it adds to a run at once.
  static constexpr long long kSkipMedals = 300;
  static constexpr long long kSkipScore = 10000;
  static constexpr long long kSkipMetres = 3500 * 7;
  // Combo counts each kill and each enemy bullet a laser wipes out, so it is bounded by time.
  static constexpr long long kCombosPerSecond = 120;

  // Reads the layouts of the "mission" rows and of the endless stages under `resDir`.
  void load(const std::string& resDir, const DesignTables& tables);

  // Adventure level `missionId`; null when its layout did not load (nothing is bounded then).
  const Stage* level(long long missionId) const;
  // The most an adventure result may report for a level flown in `seconds`.
  static long long levelMedals(const Stage& stage) { return stage.medals; }
  static long long levelPoint(const Stage& stage, long long seconds);
  // The most an endless run of `seconds` may report; `skip` when the player holds the stage skip.
  Run endlessRun(long long seconds, bool skip) const;

 private:
  std::unordered_map<long long, Stage> levels_;
  // The richest endless stage per pixel flown, at the fastest scroll.
  double medalsPerSecond_ = 0;
  double scorePerSecond_ = 0;
};

}  // namespace standin
