#pragma once
#include <memory>

#include "engine/actions/IntervalAction.h"

namespace engine {

// Turns to an angle (degrees, clockwise) the short way round.
class RotateTo : public IntervalAction {
 public:
  RotateTo(double duration, float degrees) : IntervalAction(duration), to_(degrees) {}
  static std::shared_ptr<RotateTo> create(double duration, float degrees) {
    return std::make_shared<RotateTo>(duration, degrees);
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float to_;
  float from_ = 0;
  float diff_ = 0;
};

}  // namespace engine
