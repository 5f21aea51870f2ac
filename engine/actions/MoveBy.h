#pragma once
// Moves by an offset. Moves add up: position changes made meanwhile (other moves on the same
// node) are kept.
#include <memory>

#include "engine/actions/IntervalAction.h"
#include "engine/base/Vec2.h"

namespace engine {

class MoveBy : public IntervalAction {
 public:
  MoveBy(double duration, Vec2 delta) : IntervalAction(duration), delta_(delta) {}
  static std::shared_ptr<MoveBy> create(double duration, Vec2 delta) {
    return std::make_shared<MoveBy>(duration, delta);
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Vec2 delta_;
  Vec2 start_;
  Vec2 previous_;
};

}  // namespace engine
