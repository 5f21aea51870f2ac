#pragma once
#include <memory>

#include "engine/actions/IntervalAction.h"

namespace engine {

// Blinks a number of times; when it ends or is stopped the node gets back the visibility it
// had when the blink started.
class Blink : public IntervalAction {
 public:
  Blink(double duration, unsigned times) : IntervalAction(duration), times_(times) {}
  static std::shared_ptr<Blink> create(double duration, unsigned times) {
    return std::make_shared<Blink>(duration, times);
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  void onStop() override;

 private:
  unsigned times_;
  bool originalVisible_ = true;
};

}  // namespace engine
