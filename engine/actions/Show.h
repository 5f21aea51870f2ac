/*
 * Turns visibility on in the first step after a start; progress is ignored and the earlier
 * visibility isn't kept.
 */
#pragma once
#include <memory>

#include "engine/actions/IntervalAction.h"
#include "engine/base/Node.h"

namespace engine {

// Makes the node visible.
class Show : public IntervalAction {
 public:
  Show() : IntervalAction(0) {}
  static std::shared_ptr<Show> create() { return std::make_shared<Show>(); }
  void update(float) override {
    if (target_) target_->setVisible(true);
  }
};

}  // namespace engine
