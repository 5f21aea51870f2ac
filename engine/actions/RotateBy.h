/*
 * Declares a turn by a relative angle, added to the rotation the node has at the start.
 */
#pragma once
#include <memory>

#include "engine/actions/IntervalAction.h"

namespace engine {

// Turns by an angle (degrees, clockwise for positive).
class RotateBy : public IntervalAction {
 public:
  RotateBy(double duration, float degrees) : IntervalAction(duration), angle_(degrees) {}
  static std::shared_ptr<RotateBy> create(double duration, float degrees) {
    return std::make_shared<RotateBy>(duration, degrees);
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  // Not reduced to one turn: 720 spins the node twice.
  float angle_;
  // Read anew at each start, so repeating a 90 degree turn from 0 reaches 90, then 180.
  float from_ = 0;
};

}  // namespace engine
