#pragma once
#include <cstdint>
#include <memory>

#include "engine/actions/IntervalAction.h"
#include "engine/base/Color3B.h"

namespace engine {

// Changes the colour from the current one to a target.
class TintTo : public IntervalAction {
 public:
  TintTo(double duration, uint8_t r, uint8_t g, uint8_t b) : IntervalAction(duration), to_(r, g, b) {}
  static std::shared_ptr<TintTo> create(double duration, uint8_t r, uint8_t g, uint8_t b) {
    return std::make_shared<TintTo>(duration, r, g, b);
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Color3B to_;
  Color3B from_;
};

}  // namespace engine
