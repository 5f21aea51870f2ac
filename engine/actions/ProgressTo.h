#pragma once
#include <memory>

#include "engine/actions/IntervalAction.h"

namespace engine {

class ProgressTarget;

// Drives a ProgressTarget node's percentage from its current value to a target. On a node
// without a percentage it only takes its time (and logs once).
class ProgressTo : public IntervalAction {
 public:
  ProgressTo(double duration, float percent) : IntervalAction(duration), to_(percent) {}
  static std::shared_ptr<ProgressTo> create(double duration, float percent) {
    return std::make_shared<ProgressTo>(duration, percent);
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float to_;
  float from_ = 0;
  ProgressTarget* progress_ = nullptr;
};

}  // namespace engine
