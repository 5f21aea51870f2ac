#pragma once
// Follows a cubic Bezier path whose points are offsets from the start. Adds up with other
// moves, like MoveBy.
#include <memory>

#include "engine/actions/BezierConfig.h"
#include "engine/actions/IntervalAction.h"

namespace engine {

class BezierBy : public IntervalAction {
 public:
  BezierBy(double duration, BezierConfig config) : IntervalAction(duration), config_(config) {}
  static std::shared_ptr<BezierBy> create(double duration, BezierConfig config) {
    return std::make_shared<BezierBy>(duration, config);
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;

  static Vec2 pointAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float t);

 protected:
  BezierConfig config_;  // relative to start_
  Vec2 start_;
  Vec2 previous_;
};

}  // namespace engine
