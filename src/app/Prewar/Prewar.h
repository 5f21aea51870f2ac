#pragma once
// The hub scene: plays the hub music and holds the main menu `begin`. Every way into the hub
// builds a new one.
#include <memory>

#include "app/views/HubLinks.h"
#include "engine/base/Scene.h"

namespace kx {

class beginScene;

class Prewar : public engine::Scene, public HubSceneLinks {
 public:
  static constexpr const char* kName = "Prewar";

  Prewar();
  static std::shared_ptr<Prewar> create() { return std::make_shared<Prewar>(); }

  HubMenuLinks* hubMenu() override;
  // Kept for its callers; the hub shows its coins in the status panel.
  void setStrCoin() {}

  std::shared_ptr<beginScene> begin;
};

}  // namespace kx
