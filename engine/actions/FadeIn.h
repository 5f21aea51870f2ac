#pragma once
#include <memory>

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades to full opacity from the current opacity.
class FadeIn : public FadeTo {
 public:
  explicit FadeIn(double duration) : FadeTo(duration, 255) {}
  static std::shared_ptr<FadeIn> create(double duration) { return std::make_shared<FadeIn>(duration); }
};

}  // namespace engine
