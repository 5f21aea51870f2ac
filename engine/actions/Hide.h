/*
 * Makes the node invisible in one step: with duration 0 the first advance calls update, however
 * little time has passed.
 */
#pragma once
#include <memory>

#include "engine/actions/IntervalAction.h"
#include "engine/base/Node.h"

namespace engine {

// Hides the node.
class Hide : public IntervalAction {
 public:
  Hide() : IntervalAction(0) {}
  static std::shared_ptr<Hide> create() { return std::make_shared<Hide>(); }
  void update(float) override {
    if (target_) target_->setVisible(false);
  }
};

}  // namespace engine
