/*
 * Keeps at most one bubble armature on the hero: adding creates it if needed and replays it,
 * removing takes it off the hero and clears the pointer, and a rectangle exists just in between.
 */
#include "app/datas/objects/xkq_Hudun.h"

#include "app/datas/objects/Role.h"

namespace kx {

void xkq_Hudun::addHundun(Role* hero, int /*stackCount*/) {
  if (!armature) {
    if (!hero) return;
    armature = engine::Armature::create(kArmatureName);
    armature->setPosition(0, 0);
    hero->addChild(armature);
  }
  armature->getAnimation()->play(kArmatureName, 1);
}

void xkq_Hudun::addHudunVisible() {
  if (!armature) return;
  armature->removeFromParent();
  armature.reset();
}

std::optional<engine::Rect> xkq_Hudun::getRect() const {
  if (!armature) return std::nullopt;
  engine::Rect box = armature->getBoundingBox();
  box.size.width -= 10;
  box.size.height -= 10;
  return box;
}

}  // namespace kx
