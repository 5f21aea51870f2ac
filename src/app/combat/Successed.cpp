/*
 * Loads the coin stage for the reward count, held between 1 and 4, with the big-boss flag fixed to
 * false.
 */
#include "app/combat/Successed.h"

#include <string>

#include "app/datas/MyConfig.h"

namespace kx {

void Successed::onCreate() {
  const int layout = rewardLayoutNumber(Config.currentRewardsMapCount);
  build("res/jiangliguanqia/1jiangli" + std::to_string(layout) + ".csb", "684", false, false);
}

}  // namespace kx
