/*
 * Samples the node's world position into an ageing list of points. A ticker runs step() from
 * onEnter() until onExit(), and its callback holds the node only weakly between ticks.
 */
#include "engine/anim/MotionStreak.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/base/TextureCache.h"

namespace engine {

MotionStreak::MotionStreak(float fadeTime, float minSeg, float stroke, Color3B color, const std::string& texturePath)
    : fadeTime_(std::max(0.0f, fadeTime)), minSeg_(std::max(0.0f, minSeg)), stroke_(std::max(0.0f, stroke)) {
  setColor(color);
  if (!texturePath.empty()) texture_ = TextureCache::instance().addImage(texturePath);
}

void MotionStreak::step(float dt) {
  for (auto& p : points_) p.age += dt;
  // Points expire before one is added, so a node that stood still until its trail ran out starts
  // afresh where it is.
  points_.erase(std::remove_if(points_.begin(), points_.end(),
                               [this](const StreakPoint& p) { return p.age >= fadeTime_ - 1e-6f; }),
                points_.end());
  Vec2 here = getWorldPosition();
  if (fadeTime_ <= 0) return;
  if (points_.empty()) {
    points_.push_back({here, 0});
    return;
  }
  float d = here.distance(points_.back().world);
  // The d > 0 test stops a still node from piling up equal points when the minimum segment is 0.
  if (d > 0 && d >= minSeg_) points_.push_back({here, 0});
}

void MotionStreak::onEnter() {
  std::weak_ptr<Node> weak = weak_from_this();
  ticker_.start([this, weak](float) {
    std::shared_ptr<Node> keep = weak.lock();
    if (keep) step(static_cast<float>(Director::kFrameSeconds));
  });
}

void MotionStreak::onExit() { ticker_.stop(); }

}  // namespace engine
