/*
 * Names a bone and swaps its display, detaching the old child before adding the new.
 */
#include "engine/anim/Bone.h"

namespace engine {

Bone::Bone(const std::string& name) { setName(name); }

void Bone::setDisplay(std::shared_ptr<Node> display) {
  if (display_) removeChild(display_.get());
  display_ = std::move(display);
  if (display_) addChild(display_);
}

}  // namespace engine
