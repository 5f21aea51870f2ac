#pragma once
// Runs an action a number of times. The inner action completes at most once a frame: when it
// ends, it restarts, and the rest of the frame's time (at most one run's duration) is carried
// into the next frame.
#include <memory>

#include "engine/actions/Action.h"

namespace engine {

class Repeat : public Action {
 public:
  Repeat(ActionPtr inner, unsigned times);
  static std::shared_ptr<Repeat> create(ActionPtr inner, unsigned times) {
    return std::make_shared<Repeat>(std::move(inner), times);
  }

  void startWithTarget(Node* target) override;
  double advance(double dt) override;
  double getDuration() const override;
  unsigned completed() const { return count_; }

 protected:
  void onStop() override;

 private:
  ActionPtr inner_;
  unsigned times_;
  unsigned count_ = 0;
  double carry_ = 0;
};

}  // namespace engine
