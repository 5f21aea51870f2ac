#pragma once
// The stage map layer of an endless reward stage of coins, picked by the reward stage count.
#include <memory>

#include "app/combat/StageMapLayer.h"

namespace kx {

class Successed : public StageMapLayer {
 public:
  Successed() : StageMapLayer("Successed") {}
  static std::shared_ptr<Successed> create() { return UIBase::create<Successed>(); }

 protected:
  void onCreate() override;
};

}  // namespace kx
