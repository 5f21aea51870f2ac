/*
 * Passes time without touching the node: the base class counts the seconds and update does
 * nothing.
 */
#pragma once
#include <memory>

#include "engine/actions/IntervalAction.h"

namespace engine {

// Waits.
class DelayTime : public IntervalAction {
 public:
  explicit DelayTime(double seconds) : IntervalAction(seconds) {}
  static std::shared_ptr<DelayTime> create(double seconds) { return std::make_shared<DelayTime>(seconds); }
  void update(float) override {}
};

}  // namespace engine
