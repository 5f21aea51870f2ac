/*
 * Declares scaling relative to the node's scale at start, reusing the stepping of ScaleTo.
 */
#pragma once
#include <memory>

#include "engine/actions/ScaleTo.h"

namespace engine {

// Multiplies the current scale by a factor (uniform or per axis).
class ScaleBy : public ScaleTo {
 public:
  ScaleBy(double duration, float factor) : ScaleBy(duration, factor, factor) {}
  // The end scales given to the base are provisional; startWithTarget replaces them.
  ScaleBy(double duration, float fx, float fy) : ScaleTo(duration, fx, fy), factorX_(fx), factorY_(fy) {}
  static std::shared_ptr<ScaleBy> create(double duration, float factor) {
    return std::make_shared<ScaleBy>(duration, factor);
  }
  static std::shared_ptr<ScaleBy> create(double duration, float fx, float fy) {
    return std::make_shared<ScaleBy>(duration, fx, fy);
  }
  void startWithTarget(Node* target) override;

 private:
  // Kept apart from the end scales so that each restart multiplies again: factor 2 run twice from
  // 1 gives 2, then 4.
  float factorX_, factorY_;
};

}  // namespace engine
