#pragma once
#include <memory>

#include "engine/actions/EaseIn.h"

namespace engine {

// Runs an action on eased time: progress t becomes t^(1/rate).
class EaseOut : public EaseIn {
 public:
  EaseOut(ActionPtr inner, float rate) : EaseIn(std::move(inner), rate) {}
  static std::shared_ptr<EaseOut> create(ActionPtr inner, float rate) {
    return std::make_shared<EaseOut>(std::move(inner), rate);
  }

 protected:
  float ease(float t) const override;
};

}  // namespace engine
