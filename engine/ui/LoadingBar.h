#pragma once
// A progress bar: the image drawn over `percent` of the width, from the left or the right.
#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class LoadingBar : public Widget {
 public:
  enum class Direction { Left, Right };  // the side the bar grows from

  LoadingBar() = default;
  explicit LoadingBar(const std::string& path, float percent = 0);
  static std::shared_ptr<LoadingBar> create(const std::string& path = "", float percent = 0) {
    return std::make_shared<LoadingBar>(path, percent);
  }

  void loadTexture(const std::string& path);
  const std::string& getImagePath() const { return image_; }
  // Clamped to 0..100; NaN counts as 0.
  void setPercent(float percent);
  float getPercent() const { return percent_; }
  void setDirection(Direction d) { direction_ = d; }
  Direction getDirection() const { return direction_; }
  // The part of the content box the bar covers, in local coordinates.
  Rect getFilledRect() const;

 private:
  std::string image_;
  float percent_ = 0;
  Direction direction_ = Direction::Left;
};

}  // namespace engine
