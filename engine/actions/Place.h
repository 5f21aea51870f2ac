/*
 * Sets the position in one step, on the first advance, since the duration is 0.
 */
#pragma once
#include <memory>

#include "engine/actions/IntervalAction.h"
#include "engine/base/Node.h"

namespace engine {

// Puts the node at a position.
class Place : public IntervalAction {
 public:
  explicit Place(Vec2 position) : IntervalAction(0), position_(position) {}
  static std::shared_ptr<Place> create(Vec2 position) { return std::make_shared<Place>(position); }
  void update(float) override {
    // A running MoveBy on the same node treats this jump as an outside shift and carries on from
    // the new place.
    if (target_) target_->setPosition(position_);
  }

 private:
  Vec2 position_;
};

}  // namespace engine
