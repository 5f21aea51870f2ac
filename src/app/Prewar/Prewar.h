#pragma once
// The hub scene. For now it shows its title and the player's name, level and gold, and plays
// the hub music.
#include <memory>

#include "engine/base/Scene.h"

namespace engine {
class Label;
}

namespace kx {

class Prewar : public engine::Scene {
 public:
  static constexpr const char* kName = "Prewar";
  static constexpr const char* kTitle = "主界面";

  Prewar();
  static std::shared_ptr<Prewar> create() { return std::make_shared<Prewar>(); }

  std::shared_ptr<engine::Label> title;
  std::shared_ptr<engine::Label> playerName;
  std::shared_ptr<engine::Label> playerLevel;
  std::shared_ptr<engine::Label> playerGold;
};

}  // namespace kx
