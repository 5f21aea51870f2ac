#pragma once
// Shows part of a sprite by a percentage: a sector swept round a centre (radial), or a
// rectangle growing from a midpoint (bar). The sprite is held, not a child: the drawer draws
// the part of it that the timer exposes, in the timer's own space (same size as the sprite).
#include <memory>

#include "engine/actions/ProgressTarget.h"
#include "engine/base/Node.h"
#include "engine/base/Rect.h"
#include "engine/base/Sprite.h"
#include "engine/base/Vec2.h"

namespace engine {

class ProgressTimer : public Node, public ProgressTarget {
 public:
  enum class Type { RADIAL, BAR };

  explicit ProgressTimer(std::shared_ptr<Sprite> sprite);
  static std::shared_ptr<ProgressTimer> create(std::shared_ptr<Sprite> sprite) {
    return std::make_shared<ProgressTimer>(std::move(sprite));
  }

  void setType(Type type) { type_ = type; }
  Type getType() const { return type_; }
  // 0..100; values outside are clamped.
  void setPercentage(float percent) override;
  float getPercentage() const override { return percentage_; }
  // Radial: counter-clockwise instead of clockwise. Bar: grows from the mirrored midpoint.
  void setReverseDirection(bool reverse) { reverse_ = reverse; }
  bool isReverseDirection() const { return reverse_; }
  // 0..1 in the sprite's box. Radial: the centre; bar: where the bar grows from.
  void setMidpoint(const Vec2& midpoint);
  const Vec2& getMidpoint() const { return midpoint_; }
  // Bar only: how much each axis follows the percentage (0: always full, 1: fully).
  void setBarChangeRate(const Vec2& rate);
  const Vec2& getBarChangeRate() const { return barChangeRate_; }

  void setSprite(std::shared_ptr<Sprite> sprite);
  const std::shared_ptr<Sprite>& getSprite() const { return sprite_; }

  // --- for the drawer (all in the timer's space, lower-left at 0,0) ---
  // Bar: the visible part of the sprite.
  Rect getBarRect() const;
  // Radial: the centre, and the swept angle in degrees (percentage × 3.6), starting at
  // 12 o'clock, clockwise unless reversed.
  Vec2 getRadialCenter() const;
  float getSweepDegrees() const { return percentage_ * 3.6f; }

 private:
  std::shared_ptr<Sprite> sprite_;
  Type type_ = Type::RADIAL;
  float percentage_ = 0;
  bool reverse_ = false;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 barChangeRate_{1, 1};
};

}  // namespace engine
