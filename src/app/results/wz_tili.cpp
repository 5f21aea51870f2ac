/*
 * Redraws the stamina display once a second from the player's record and the time kept by
 * `strengthManager`. The text itself comes from a static function that needs no widget.
 */
#include "app/results/wz_tili.h"

#include <algorithm>
#include <cstdio>

#include "app/datas/DataManager.h"
#include "app/datas/managers/strengthManager.h"
#include "engine/base/Director.h"
#include "engine/ui/Text.h"
#include "kxcore/tools/Timers.h"

namespace kx {

std::string wz_tili::countdownText(long long stamina, long long secondsLeft) {
  // Stamina 7 gives "+2"; exactly 5 still shows the countdown.
  if (stamina > kPips) return "+" + std::to_string(stamina - kPips);
  // An overdue point shows "0:00", never a negative time. 125 seconds give "2:05".
  secondsLeft = std::max(0LL, secondsLeft);
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", secondsLeft / 60, secondsLeft % 60);
  return text;
}

void wz_tili::onCreate() {
  addCsbFile(kLayoutFile);
  for (int i = 0; i < kPips; ++i) pips[i] = getComponent("Image_tili" + std::to_string(i + 1), "ImageView");
  timeText = getComponent<engine::Text>("Text_time", "Text");
  layerBg->setVisible(false);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);
  refresh();
  scheduleForever(this, [this] { refresh(); }, 1);
}

void wz_tili::refresh() {
  // Called first, because the record and `curTime` are read after it.
  strengthManager.recoverPower(0);
  const Value* base = DataManager.baseData();
  const long long stamina = base ? std::max(0LL, engine::getInt(*base, "strength")) : 0;
  const long long restTime = base ? engine::getInt(*base, "restTime", StrengthManagerTable::kPeriod)
                                  : StrengthManagerTable::kPeriod;
  for (int i = 0; i < kPips; ++i) {
    // Stamina 3 lights the first three pips, and 8 lights all five.
    if (pips[i]) pips[i]->setVisible(i < stamina);
  }
  // What is left is `restTime` less the seconds since `curTime`: 300 with 100 gone leaves 200,
  // shown as "3:20".
  const long long left = restTime - (engine::Director::instance().now() - strengthManager.curTime);
  if (timeText) timeText->setString(countdownText(stamina, left));
}

}  // namespace kx
