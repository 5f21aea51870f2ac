#pragma once
#include <memory>

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades to transparent from the current opacity.
class FadeOut : public FadeTo {
 public:
  explicit FadeOut(double duration) : FadeTo(duration, 0) {}
  static std::shared_ptr<FadeOut> create(double duration) { return std::make_shared<FadeOut>(duration); }
};

}  // namespace engine
