/*
 * Builds a fixed list of made-up standings once, on the first call, from the place number alone,
 * so every later call returns the same list, best place first.
 */
#include "server/RankCrowd.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace standin {

const std::vector<RankStanding>& RankCrowd::players() {
  static const std::vector<RankStanding> list = [] {
    std::vector<RankStanding> out;
    out.reserve(kSize);
    for (long long k = 1; k <= kSize; ++k) {
      // f falls from 1 at the top of the crowd to nearly 0 at its end.
      const double f = static_cast<double>(kSize + 1 - k) / static_cast<double>(kSize);
      RankStanding s;
      s.userId = kFirstUserId + k - 1;
      // Rounding up leaves the last place 1 point, as 0 would take it off the endless board; place
      // 601 has f = 0.5 and gets 7500.
      s.point = static_cast<long long>(std::ceil(60000.0 * f * f * f));
      s.stars = static_cast<long long>(std::floor(90.0 * f * f));
      s.missionId = std::min(30LL, s.stars / 3 + 1);
      const long long actorLevel = 1 + static_cast<long long>(std::floor(29.0 * f));
      std::string number = std::to_string(k);
      // Pads to four digits, 7 to 0007; the min keeps the unsigned subtraction from wrapping.
      number.insert(0, 4 - std::min<size_t>(4, number.size()), '0');
      s.player = {{"name", "飞行员" + number}, {"point", s.point}, {"actorLevel", actorLevel},
                  {"petLevel", actorLevel * 2 / 3 + 1}, {"headId", 1 + k % 4}};
      out.push_back(std::move(s));
    }
    return out;
  }();
  return list;
}

}  // namespace standin
