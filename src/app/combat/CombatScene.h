#pragma once
// The battle scene every battle is entered through. For now it plays the battle music and
// shows a text.
#include <memory>

#include "engine/base/Scene.h"

namespace engine {
class Label;
}

namespace kx {

class CombatScene : public engine::Scene {
 public:
  static constexpr const char* kName = "CombatScene";

  CombatScene();
  static std::shared_ptr<CombatScene> create() { return std::make_shared<CombatScene>(); }

  std::shared_ptr<engine::Label> text;
};

}  // namespace kx
