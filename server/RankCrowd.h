#pragma once
// The server's crowd on the leaderboards: players that stand on the boards only (never
// suggested, searched or befriended), so that the boards are long enough for every reward band
// of "jiangli". Their figures fall with their place; they never change.
#include <vector>

#include "engine/io/Json.h"

namespace standin {

using engine::Value;

struct RankStanding {
  long long userId = 0;
  long long point = 0;      // best endless score; 0 keeps a player off the endless board
  long long stars = 0;      // adventure stars won
  long long missionId = 0;  // adventure levels open
  Value player;             // the `RankPlayer` fields but `stars` and `missionId`
};

class RankCrowd {
 public:
  static constexpr long long kSize = 1200;
  static constexpr long long kFirstUserId = 80001;

  static const std::vector<RankStanding>& players();
};

}  // namespace standin
