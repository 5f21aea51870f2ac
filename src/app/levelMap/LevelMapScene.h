#pragma once
// The level map scene. For now it plays the hub music and shows a text.
#include <memory>

#include "engine/base/Scene.h"

namespace engine {
class Label;
}

namespace kx {

class LevelMapScene : public engine::Scene {
 public:
  static constexpr const char* kName = "LevelMapScene";

  LevelMapScene();
  static std::shared_ptr<LevelMapScene> create() { return std::make_shared<LevelMapScene>(); }

  std::shared_ptr<engine::Label> text;
};

}  // namespace kx
