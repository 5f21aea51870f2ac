#pragma once
// The stage map layer of the teaching stage of the guided battle.
#include <memory>

#include "app/combat/StageMapLayer.h"

namespace kx {

class JiaoxueMapLayer : public StageMapLayer {
 public:
  JiaoxueMapLayer() : StageMapLayer("JiaoxueMapLayer") {}
  static std::shared_ptr<JiaoxueMapLayer> create() { return UIBase::create<JiaoxueMapLayer>(); }

 protected:
  void onCreate() override;
};

}  // namespace kx
