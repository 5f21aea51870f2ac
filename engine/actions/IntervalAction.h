#pragma once
// An action with a fixed duration that maps its progress to update(t), t from 0 to 1.
// Instant actions are interval actions of duration 0: they act once, on their first step.
#include "engine/actions/Action.h"

namespace engine {

class IntervalAction : public Action {
 public:
  explicit IntervalAction(double duration);

  void startWithTarget(Node* target) override;
  double advance(double dt) override;
  double getDuration() const override { return duration_; }
  double getElapsed() const { return elapsed_; }

  // Sets the state for progress t (0..1). Called with 1 exactly when the action ends.
  virtual void update(float t) = 0;

 protected:
  double duration_;
  double elapsed_ = 0;
  bool firstStep_ = true;
};

}  // namespace engine
