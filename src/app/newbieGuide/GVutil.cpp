/*
 * Counts nested touch locks so that the dispatcher is locked and unlocked once however many
 * callers overlap, and builds the guide's dimming layer. Each disableTouch() needs its own
 * enableTouch(): after two locks, the first release leaves touches off.
 */
#include "app/newbieGuide/GVutil.h"

#include "engine/base/Director.h"
#include "engine/ui/Panel.h"
#include "kxcore/wire/KxLog.h"

namespace kx {

void GVutil::disableTouch() {
  ++lockCount_;
  if (lockCount_ == 1) engine::Director::instance().touchDispatcher().lockTouches();
  log("disable touch", lockCount_);
}

void GVutil::enableTouch() {
  if (lockCount_ == 0) {
    log("enable touch", lockCount_);
    return;
  }
  --lockCount_;
  if (lockCount_ == 0) engine::Director::instance().touchDispatcher().unlockTouches();
  log("enable touch", lockCount_);
}

void GVutil::resetTouchLock() {
  // One unlock is enough for any count, because only the first lock reached the dispatcher.
  if (lockCount_ > 0) engine::Director::instance().touchDispatcher().unlockTouches();
  lockCount_ = 0;
}

std::shared_ptr<engine::Panel> GVutil::createUILayer() {
  auto layer = engine::Panel::create();
  layer->setContentSize(engine::Director::instance().getVisibleSize());
  layer->setTouchEnabled(true);
  layer->setBackGroundColor(engine::Color3B(0, 0, 0));
  layer->setBackGroundColorOpacity(kDimOpacity);
  return layer;
}

}  // namespace kx
