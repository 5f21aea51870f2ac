#pragma once
// The hub scene. For now it shows its title and the player's name, level and gold, plays the hub
// music and starts an endless run from its start button.
#include <memory>

#include "engine/base/Scene.h"

namespace engine {
class Button;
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
  // Asks the server for an endless fight (1003); on its acceptance spends one stamina point and
  // loads the battle, otherwise shows "体力不足！".
  std::shared_ptr<engine::Button> buttonKaiShi;
  std::shared_ptr<engine::Node> heiKuang;
  engine::Node* panelJiRong = nullptr;

  void startEndless();
};

}  // namespace kx
