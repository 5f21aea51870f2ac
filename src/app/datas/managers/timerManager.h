#pragma once
// The mail list received at login and its refresh period.
#include "engine/io/Json.h"

namespace kx {

struct TimerManagerTable {
  static constexpr long long FRESHTIME = 600;  // refresh period of the mail list, in seconds

  long long mailTime = 0;                         // clock seconds of the last mail check
  engine::Value mails = engine::Value::array();   // the mail records

  // True when at least FRESHTIME seconds have passed since t.
  bool freshRestime(long long t) const;
};

inline TimerManagerTable timerManager;

void resetTimerManager();

}  // namespace kx
