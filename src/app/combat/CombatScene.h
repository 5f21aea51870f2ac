#pragma once
// The battle scene every battle is entered through: the battle music and the run controller,
// which builds the battle.
#include <memory>

#include "engine/base/Scene.h"

namespace kx {

class UICombatLayer;

class CombatScene : public engine::Scene {
 public:
  static constexpr const char* kName = "CombatScene";

  CombatScene();
  static std::shared_ptr<CombatScene> create() { return std::make_shared<CombatScene>(); }

  std::shared_ptr<UICombatLayer> combatLayer;
};

}  // namespace kx
