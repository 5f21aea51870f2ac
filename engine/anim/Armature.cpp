/*
 * Builds a tree of bone nodes from shared armature data and poses it from keyframes. The
 * constructor creates the bones, and applyPose writes a sampled pose into each one, called by
 * buildBones and by the animation player. While the node is entered, a ticker drives the player,
 * which calls back into applyPose. bones_, isRootBone_ and data_->bones share one index order,
 * which the posing code relies on.
 */
#include "engine/anim/Armature.h"

#include <cmath>

#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Director.h"
#include "engine/base/LayerColor.h"
#include "engine/base/Sprite.h"
#include "engine/io/Log.h"

namespace engine {
namespace {

std::shared_ptr<Node> makeDisplay(const DisplayData& d) {
  std::shared_ptr<Node> node;
  if (!d.image.empty()) {
    node = Sprite::create(d.image);
  } else {
    auto rect = LayerColor::create(Color4B(d.color, d.opacity), d.size.width, d.size.height);
    // Makes the anchor set below count when the rectangle is positioned, as it does for a sprite.
    rect->setIgnoreAnchorPointForPosition(false);
    node = rect;
  }
  if (!d.image.empty()) {
    node->setColor(d.color);
    node->setOpacity(d.opacity);
  }
  node->setAnchorPoint(d.anchor);
  return node;
}

// The transform from `node`'s space to `top`'s (an ancestor).
Affine transformUpTo(const Node* node, const Node* top) {
  Affine t = Affine::identity();
  // Each parent's transform goes on the left, so it applies after the child's; top's own transform
  // is left out.
  for (const Node* n = node; n && n != top; n = n->getParent()) t = n->getNodeToParentTransform() * t;
  return t;
}

bool visibleUpTo(const Node* node, const Node* top) {
  for (const Node* n = node; n && n != top; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

}  // namespace

Armature::Armature(std::shared_ptr<const ArmatureData> data) : data_(std::move(data)), animation_(this) {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  if (data_) buildBones();
}

Armature::~Armature() = default;

std::shared_ptr<Armature> Armature::create(const std::string& name) {
  auto data = ArmatureDataManager::getInstance().getArmatureData(name);
  if (!data) Log::error("Armature: no armature data named '" + name + "'");
  auto armature = std::make_shared<Armature>(std::move(data));
  armature->setName(name);
  return armature;
}

void Armature::buildBones() {
  for (const BoneData& bd : data_->bones) {
    auto bone = std::make_shared<Bone>(bd.name);
    if (bd.display.present) bone->setDisplay(makeDisplay(bd.display));
    Node* parent = this;
    // Parents come before children in the data, so the parent bone already exists here.
    if (!bd.parent.empty()) parent = bones_[data_->indexOfBone(bd.parent)].get();
    parent->addChild(bone, bd.z);
    isRootBone_.push_back(bd.parent.empty());
    bones_.push_back(std::move(bone));
  }
  const MovementData* first = data_->movements.empty() ? nullptr : &data_->movements.front();
  // offset_ has not been computed yet, so this pose gives the raw box to measure. If the box
  // starts at (-20, -10), offset_ becomes (20, 10), and the second applyPose shifts the bones by
  // it.
  applyPose(first, 0);
  bool any = false;
  Rect box;
  for (const auto& bone : bones_) {
    Node* display = bone->getDisplayRenderNode();
    if (!display || !visibleUpTo(display, this)) continue;
    const Size& s = display->getContentSize();
    Rect r = transformUpTo(display, this).apply(Rect(0, 0, s.width, s.height));
    box = any ? box.unionWithRect(r) : r;
    any = true;
  }
  offset_ = Vec2(-box.origin.x, -box.origin.y);
  setContentSize(box.size);
  applyPose(first, 0);
}

Bone* Armature::getBone(const std::string& name) const {
  if (!data_) return nullptr;
  int i = data_->indexOfBone(name);
  return i < 0 ? nullptr : bones_[i].get();
}

void Armature::applyPose(const MovementData* movement, double frame) {
  if (!data_) return;
  for (size_t i = 0; i < bones_.size(); ++i) {
    const BoneData& bd = data_->bones[i];
    BonePose p = bd.setup;
    if (movement && i < movement->keysByBone.size())
      p = samplePose(movement->keysByBone[i], static_cast<float>(frame), bd.setup);
    Bone& bone = *bones_[i];
    Vec2 pos(p.x, p.y);
    // Child bones inherit the shift through their parents; adding it to them too would count it
    // twice.
    if (isRootBone_[i]) pos += offset_;
    bone.setPosition(pos);
    bone.setRotation(p.rotation);
    bone.setScale(p.scaleX, p.scaleY);
    bone.setOpacity(static_cast<uint8_t>(std::lround(p.opacity)));
    bone.setVisible(p.visible);
  }
}

void Armature::onEnter() {
  // The weak pointer keeps the ticker from owning the armature. Locking it holds the armature
  // alive through advance, where a callback may drop the last other reference.
  std::weak_ptr<Node> weak = weak_from_this();
  ticker_.start([this, weak](float) {
    std::shared_ptr<Node> keep = weak.lock();
    if (!keep) return;
    animation_.advance(Director::kFrameSeconds);
  });
}

void Armature::onExit() { ticker_.stop(); }

}  // namespace engine
