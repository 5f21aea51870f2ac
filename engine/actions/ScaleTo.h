#pragma once
#include <memory>

#include "engine/actions/IntervalAction.h"

namespace engine {

// Scales from the current scale to a target scale (uniform or per axis).
class ScaleTo : public IntervalAction {
 public:
  ScaleTo(double duration, float scale) : ScaleTo(duration, scale, scale) {}
  ScaleTo(double duration, float sx, float sy) : IntervalAction(duration), endX_(sx), endY_(sy) {}
  static std::shared_ptr<ScaleTo> create(double duration, float scale) {
    return std::make_shared<ScaleTo>(duration, scale);
  }
  static std::shared_ptr<ScaleTo> create(double duration, float sx, float sy) {
    return std::make_shared<ScaleTo>(duration, sx, sy);
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float endX_, endY_;
  float startX_ = 1, startY_ = 1;
};

}  // namespace engine
