#pragma once
// The animated overlay on the HUD's HP bar: the bar animation, its front edge and the sparks at
// the edge. The HUD scales `armature` horizontally to the HP ratio.
#include <memory>

#include "engine/base/Sprite.h"

namespace engine {
class Armature;
class ParticleSystem;
}  // namespace engine

namespace kx {

class xkq_HpDonghua : public engine::Sprite {
 public:
  static std::shared_ptr<xkq_HpDonghua> create() { return std::make_shared<xkq_HpDonghua>(); }

  // Builds the overlay on the bar the first time; later calls only keep the new bar.
  void addHp(engine::Node* bar);

  std::shared_ptr<engine::Armature> armature;
  std::shared_ptr<engine::Armature> armature1;
  std::shared_ptr<engine::ParticleSystem> particle;
  engine::Node* player = nullptr;
};

}  // namespace kx
