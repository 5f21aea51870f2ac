#pragma once
// The shield power-up's bubble: an empty sprite node that puts the bubble armature on the hero
// and gives the rectangle the item code sweeps monster bullets and small monsters with.
#include <memory>
#include <optional>

#include "engine/anim/Armature.h"
#include "engine/base/Rect.h"
#include "engine/base/Sprite.h"
#include "kxcore/kxclass.h"

namespace kx {

class Role;

class xkq_Hudun : public engine::Sprite, public kxclass {
 public:
  static constexpr const char* kArmatureName = "hudunxin";

  xkq_Hudun() : kxclass("xkq_Hudun") {}
  static std::shared_ptr<xkq_Hudun> create() { return std::make_shared<xkq_Hudun>(); }

  // Shows the bubble on the hero (created when none shows) and restarts its loop. The stack
  // count does not change the picture.
  void addHundun(Role* hero, int stackCount);
  // Removes the bubble from the hero and forgets it.
  void addHudunVisible();
  // While the bubble shows: its box in the hero's coordinates, 10 px narrower and lower.
  std::optional<engine::Rect> getRect() const;

  std::shared_ptr<engine::Armature> armature;
};

}  // namespace kx
