#pragma once
#include <cstdint>
#include <memory>

#include "engine/actions/IntervalAction.h"

namespace engine {

// Changes the opacity from its current value to a target.
class FadeTo : public IntervalAction {
 public:
  FadeTo(double duration, uint8_t opacity) : IntervalAction(duration), to_(opacity) {}
  static std::shared_ptr<FadeTo> create(double duration, uint8_t opacity) {
    return std::make_shared<FadeTo>(duration, opacity);
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  uint8_t to_;
  uint8_t from_ = 255;
};

}  // namespace engine
