/*
 * Owns at most one director frame hook, with id 0 meaning none; start() removes the old hook
 * first.
 */
#include "engine/anim/FrameTicker.h"

#include "engine/base/Director.h"

namespace engine {

void FrameTicker::start(std::function<void(float dt)> tick) {
  stop();
  id_ = Director::instance().addFrameHook(FramePhase::Animation, std::move(tick));
}

void FrameTicker::stop() {
  if (id_ != 0) Director::instance().removeFrameHook(id_);
  id_ = 0;
}

}  // namespace engine
