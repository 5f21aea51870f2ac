#pragma once
#include <memory>

#include "engine/actions/IntervalAction.h"
#include "engine/base/Node.h"

namespace engine {

// Removes the node from its parent, with cleanup (which stops this action too).
class RemoveSelf : public IntervalAction {
 public:
  RemoveSelf() : IntervalAction(0) {}
  static std::shared_ptr<RemoveSelf> create() { return std::make_shared<RemoveSelf>(); }
  void update(float) override {
    if (target_) target_->removeFromParent(true);
  }
};

}  // namespace engine
