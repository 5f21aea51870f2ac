#pragma once
// The stage map layer of an adventure level: the layout named by the chosen level. It ends in a
// boss fight when any placeholder is a big boss.
#include <memory>

#include "app/combat/StageMapLayer.h"

namespace kx {

class DramaLevelMap1 : public StageMapLayer {
 public:
  DramaLevelMap1() : StageMapLayer("DramaLevelMap1") {}
  static std::shared_ptr<DramaLevelMap1> create() { return UIBase::create<DramaLevelMap1>(); }

 protected:
  void onCreate() override;
};

}  // namespace kx
