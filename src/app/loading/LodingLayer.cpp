/*
 * Builds an overlay that claims touches while a request runs, and animates its text. create() runs
 * init(), whose repeating timer drives nextDots(); covers() lets other code ask whether a node
 * lies beneath such an overlay.
 */
#include "app/loading/LodingLayer.h"

#include "engine/anim/Armature.h"
#include "engine/base/Director.h"
#include "engine/base/Label.h"
#include "engine/base/LayerColor.h"
#include "engine/base/Scene.h"
#include "engine/base/TouchListener.h"
#include "kxcore/tools/Timers.h"

namespace kx {

std::shared_ptr<LodingLayer> LodingLayer::create() {
  auto layer = std::make_shared<LodingLayer>();
  layer->init();
  return layer;
}

LodingLayer::LodingLayer() { setName("LodingLayer"); }

// Climbs from the node to its ancestor directly under the scene, then looks for an overlay later
// among the scene's children. A null node, the scene itself or a node outside the running scene
// gives false. An overlay nested deeper than the scene's direct children is not found.
bool LodingLayer::covers(const engine::Node* node) {
  auto scene = engine::Director::instance().getRunningScene();
  if (!scene || !node) return false;
  const engine::Node* top = node;
  while (top->getParent() && top->getParent() != scene.get()) top = top->getParent();
  if (top->getParent() != scene.get()) return false;
  // The scene's children are in draw order: an overlay after the node's branch lies above it.
  bool pastNode = false;
  for (const auto& child : scene->getChildren()) {
    if (child.get() == top) pastNode = true;
    else if (pastNode && dynamic_cast<LodingLayer*>(child.get())) return true;
  }
  return false;
}

void LodingLayer::init() {
  auto& director = engine::Director::instance();
  const engine::Vec2 center = director.getCenter();

  addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 0)));

  auto armature = engine::Armature::create("jiazai_tubiao");
  armature->setPosition(center);
  armature->getAnimation()->play("jiazai_tubiao");
  addChild(armature);

  label_ = engine::Label::create(kText, "Arial", 20);
  label_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  label_->setPosition(center.x, center.y - 60);
  addChild(label_);

  scheduleForever(this, [this] { nextDots(); }, kDotSeconds);

  auto listener = engine::TouchListener::create();
  listener->setSwallowTouches(true);
  listener->onBegan = [](const engine::Touch&) { return true; };
  addTouchListener(listener);
}

// Shows one, two, then three dots and starts over. The counter is reset after the text is set, so
// it reads 0 while three dots are visible.
void LodingLayer::nextDots() {
  ++dots_;
  label_->setString(std::string(kText) + std::string(static_cast<size_t>(dots_), '.'));
  if (dots_ >= 3) dots_ = 0;
}

}  // namespace kx
