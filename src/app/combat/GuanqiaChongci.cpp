/*
 * Stateless builders that return new nodes attached to nothing; the caller must keep or add each
 * one, as no reference to it stays here.
 */
#include "app/combat/GuanqiaChongci.h"

namespace kx {

std::shared_ptr<engine::LayerColor> GuanqiaChongci::addMengban() {
  return engine::LayerColor::create(engine::Color4B(0, 0, 0, 40));
}

std::shared_ptr<engine::LayerColor> GuanqiaChongci::addMengban2() {
  return engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
}

std::shared_ptr<engine::Armature> GuanqiaChongci::addDonghua() {
  auto portal = engine::Armature::create(kPortal);
  portal->getAnimation()->play(kPortal, 1);
  return portal;
}

}  // namespace kx
