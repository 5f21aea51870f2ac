/*
 * Compares the engine clock with a given time to tell whether the mail list is due.
 */
#include "app/datas/managers/timerManager.h"

#include "engine/base/Director.h"

namespace kx {

void resetTimerManager() { timerManager = TimerManagerTable{}; }

bool TimerManagerTable::freshRestime(long long t) const {
  return engine::Director::instance().now() - t >= FRESHTIME;
}

}  // namespace kx
