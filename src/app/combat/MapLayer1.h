#pragma once
// The stage map layer of an endless combat stage, picked by the combat stage count.
#include <memory>

#include "app/combat/StageMapLayer.h"

namespace kx {

class MapLayer1 : public StageMapLayer {
 public:
  MapLayer1() : StageMapLayer("MapLayer1") {}
  static std::shared_ptr<MapLayer1> create() { return UIBase::create<MapLayer1>(); }

 protected:
  void onCreate() override;
};

}  // namespace kx
