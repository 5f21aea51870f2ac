/*
 * Shows the player's stamina and waiting mail on widgets that its owners supply. StaminaStrip
 * keeps no count of its own: each tick reads the player record and the strength manager again.
 * MailBounce depends on the shared timerManager, whose mail list refreshMailsWhenDue renews, so
 * several buttons share one fetch period.
 */
#include "app/Prewar/HubStamina.h"

#include <algorithm>

#include "app/datas/DataManager.h"
#include "app/datas/managers/strengthManager.h"
#include "app/datas/managers/timerManager.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/LabelAtlas.h"
#include "engine/base/Node.h"
#include "kxcore/manager/NetManager.h"

namespace kx {
namespace {

constexpr int kMailListMsg = 1027;
constexpr long long kLitPips = 5;

long long stamina() {
  const Value* record = DataManager.baseData();
  return record ? engine::getInt(*record, "strength") : 0;
}

}  // namespace

std::string staminaClock(long long seconds) {
  seconds = std::max(0LL, seconds);
  const long long rest = seconds % 60;
  return std::to_string(seconds / 60) + ":" + (rest == 0 ? std::string("00") : std::to_string(rest));
}

void StaminaStrip::showCurPower(long long n) {
  // Seven points light all five pips and a negative count lights none.
  const long long lit = std::clamp(n, 0LL, kLitPips);
  for (size_t i = 0; i < pips.size(); ++i) {
    if (pips[i]) pips[i]->setVisible(static_cast<long long>(i) < lit);
  }
}

void StaminaStrip::recoverPower(long long n) {
  strengthManager.recoverPower(n);
  // Read after the credit, so that the pips show the new stamina.
  showCurPower(stamina());
}

void StaminaStrip::showExtra() {
  const long long points = stamina();
  if (points > kLitPips && labelTime) labelTime->setString("+" + std::to_string(points - kLitPips));
}

long long StaminaStrip::secondsLeft() {
  const Value* record = DataManager.baseData();
  const long long rest = record ? engine::getInt(*record, "restTime") : 0;
  // The stored rest is counted from curTime: 300 with 120 seconds passed leaves 180. It goes
  // negative when overdue.
  return rest - (engine::Director::instance().now() - strengthManager.curTime);
}

void StaminaStrip::tick() {
  long long left = secondsLeft();
  if (left <= 0) {
    // Passing 0 credits only what is due; the time left is read again because the credit may have
    // begun a new period.
    recoverPower(0);
    left = secondsLeft();
  }
  const long long points = stamina();
  showCurPower(points);
  // Exactly five points still show the countdown; six show "+1".
  if (points <= kLitPips) {
    if (labelTime) labelTime->setString(staminaClock(left));
  } else {
    showExtra();
  }
}

void refreshMailsWhenDue() {
  const long long now = engine::Director::instance().now();
  if (now - timerManager.mailTime < TimerManagerTable::FRESHTIME || !netManager) return;
  // Stamped before the reply arrives, so calls made meanwhile send no second request. A request
  // that fails also waits out a full period.
  timerManager.mailTime = now;
  netManager->postMsg(kMailListMsg, engine::Value::object(), [](const engine::Value& reply, int) {
    const engine::Value& mails = engine::getField(reply, "mails");
    // A reply without a mail array empties the list, which lets the bounce stop.
    timerManager.mails = mails.is_array() ? mails : engine::Value::array();
  });
}

void MailBounce::bind(engine::Node* button) {
  button_ = button;
  // The rest height is taken here, so the button must be bound while it stands still.
  if (button_) restY_ = button_->getPositionY();
}

void MailBounce::upMailResMesg() {
  refreshMailsWhenDue();
  if (!button_) return;
  if (!timerManager.mails.empty()) {
    if (!running_) mailAction();
    return;
  }
  if (running_) {
    button_->stopAllActions();
    // Stopping can catch the button in the middle of a leg, so its height is put back by hand.
    button_->setPositionY(restY_);
    running_ = false;
  }
}

void MailBounce::mailAction() {
  if (!button_ || timerManager.mails.empty()) return;
  // Each call starts another loop; upMailResMesg tests this flag first, so that loops do not pile
  // up.
  running_ = true;
  // Up 10, down 10, up 8, down 8: the moves cancel out, so repeating them does not shift the
  // button.
  button_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::MoveBy::create(firstLeg_, engine::Vec2(0, 10)), engine::MoveBy::create(firstLeg_, engine::Vec2(0, -10)),
      engine::MoveBy::create(0.3, engine::Vec2(0, 8)), engine::MoveBy::create(0.3, engine::Vec2(0, -8)),
      engine::DelayTime::create(1))));
}

}  // namespace kx
