/*
 * Holds a percentage and works out from it which part of the sprite a drawer should expose:
 * getBarRect() gives the rectangle for a bar, getRadialCenter() the centre of a sector.
 */
#include "engine/anim/ProgressTimer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Infinities and NaN all become 0, not the nearest bound.
float clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
}  // namespace

ProgressTimer::ProgressTimer(std::shared_ptr<Sprite> sprite) {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setSprite(std::move(sprite));
}

void ProgressTimer::setSprite(std::shared_ptr<Sprite> sprite) {
  sprite_ = std::move(sprite);
  setContentSize(sprite_ ? sprite_->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percent) {
  percentage_ = std::isfinite(percent) ? std::clamp(percent, 0.0f, 100.0f) : 0.0f;
}

void ProgressTimer::setMidpoint(const Vec2& m) { midpoint_ = Vec2(clamp01(m.x), clamp01(m.y)); }

void ProgressTimer::setBarChangeRate(const Vec2& r) { barChangeRate_ = Vec2(clamp01(r.x), clamp01(r.y)); }

Rect ProgressTimer::getBarRect() const {
  const Size& s = getContentSize();
  const float alpha = percentage_ / 100.0f;
  // At 25% with rate 1 and a width of 200, midpoint 0 gives start 0 and length 50, while reversing
  // mirrors the midpoint to 1 and gives start 150. Rate 0 keeps the axis full.
  auto axis = [&](float mid, float rate, float extent, float& lo, float& len) {
    if (reverse_) mid = 1 - mid;
    float f = 1 - rate * (1 - alpha);  // visible fraction of this axis
    lo = mid * (1 - f) * extent;
    len = f * extent;
  };
  float x, w, y, h;
  axis(midpoint_.x, barChangeRate_.x, s.width, x, w);
  axis(midpoint_.y, barChangeRate_.y, s.height, y, h);
  return Rect(x, y, w, h);
}

Vec2 ProgressTimer::getRadialCenter() const {
  const Size& s = getContentSize();
  return Vec2(midpoint_.x * s.width, midpoint_.y * s.height);
}

}  // namespace engine
