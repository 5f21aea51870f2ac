#pragma once
#include <memory>

#include "engine/actions/BezierBy.h"

namespace engine {

// Follows a cubic Bezier path given in the parent's coordinates, from the current position.
class BezierTo : public BezierBy {
 public:
  BezierTo(double duration, BezierConfig config) : BezierBy(duration, config), absolute_(config) {}
  static std::shared_ptr<BezierTo> create(double duration, BezierConfig config) {
    return std::make_shared<BezierTo>(duration, config);
  }
  void startWithTarget(Node* target) override;

 private:
  BezierConfig absolute_;
};

}  // namespace engine
