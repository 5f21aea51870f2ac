/*
 * Keeps a clamped percentage and turns it, with the content size, into the covered rectangle.
 */
#include "engine/ui/LoadingBar.h"

#include <cmath>

#include "engine/ui/ImageSize.h"

namespace engine {

LoadingBar::LoadingBar(const std::string& path, float percent) {
  loadTexture(path);
  setPercent(percent);
}

void LoadingBar::loadTexture(const std::string& path) {
  image_ = path;
  adaptSizeToImage(*this, path);
}

void LoadingBar::setPercent(float percent) {
  // NaN fails both comparisons below and would pass the clamp unchanged.
  if (std::isnan(percent)) percent = 0;
  percent_ = percent < 0 ? 0 : (percent > 100 ? 100 : percent);
}

Rect LoadingBar::getFilledRect() const {
  const Size& size = getContentSize();
  float width = size.width * percent_ / 100.0f;
  // Growing from the right, a bar 200 wide at 25 percent covers 50 units from x = 150.
  float x = direction_ == Direction::Left ? 0 : size.width - width;
  return Rect(x, 0, width, size.height);
}

}  // namespace engine
