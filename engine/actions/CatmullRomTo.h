#pragma once
// Follows a cardinal spline (tension 0.5) through points given in the parent's coordinates.
// Time is split equally between the segments; the end points are repeated as their own
// neighbours. The path starts at the first point. Adds up with other moves, like MoveBy.
#include <memory>
#include <vector>

#include "engine/actions/IntervalAction.h"
#include "engine/base/Vec2.h"

namespace engine {

class CatmullRomTo : public IntervalAction {
 public:
  static constexpr float kTension = 0.5f;

  CatmullRomTo(double duration, std::vector<Vec2> points) : IntervalAction(duration), points_(std::move(points)) {}
  static std::shared_ptr<CatmullRomTo> create(double duration, std::vector<Vec2> points) {
    return std::make_shared<CatmullRomTo>(duration, std::move(points));
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;

  // The point at progress t (0..1) of the spline through `points`.
  static Vec2 splineAt(const std::vector<Vec2>& points, float t, float tension = kTension);

 protected:
  // The points the path follows, in the parent's coordinates, set when the action starts.
  virtual std::vector<Vec2> pathPoints(const Vec2& start) const { (void)start; return points_; }

  std::vector<Vec2> points_;
  std::vector<Vec2> path_;
  Vec2 accumulated_;
  Vec2 previous_;
};

}  // namespace engine
