#pragma once

namespace engine {

// A node with a percentage (0..100) that ProgressTo can drive.
class ProgressTarget {
 public:
  virtual ~ProgressTarget() = default;
  virtual void setPercentage(float percent) = 0;
  virtual float getPercentage() const = 0;
};

}  // namespace engine
