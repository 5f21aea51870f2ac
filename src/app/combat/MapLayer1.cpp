/*
 * Turns the running combat stage count into one of six layouts and builds it with the big-boss
 * flag fixed to true.
 */
#include "app/combat/MapLayer1.h"

#include <string>

#include "app/datas/MyConfig.h"

namespace kx {

void MapLayer1::onCreate() {
  const int layout = combatLayoutNumber(Config.currentCombatMapCount);
  build("res/wujinmoshi/awujin" + std::to_string(layout) + ".csb", "0", true, true);
}

}  // namespace kx
