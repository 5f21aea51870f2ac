#pragma once
// A trail behind a moving node. Once a frame (director's animation phase, while running) it
// ages its points, drops those older than the fade time, and adds the node's current world
// position when it lies at least the minimum segment from the newest point.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/FrameTicker.h"
#include "engine/base/Color3B.h"
#include "engine/base/Node.h"
#include "engine/base/Vec2.h"

namespace engine {

struct Texture;

struct StreakPoint {
  Vec2 world;       // world position
  float age = 0;    // seconds since it was added
};

class MotionStreak : public Node {
 public:
  MotionStreak(float fadeTime, float minSeg, float stroke, Color3B color, const std::string& texturePath);
  static std::shared_ptr<MotionStreak> create(float fadeTime, float minSeg, float stroke, Color3B color,
                                              const std::string& texturePath) {
    return std::make_shared<MotionStreak>(fadeTime, minSeg, stroke, color, texturePath);
  }

  // Oldest first. A point's opacity is 1 − age / fade time (times the node's opacity).
  const std::vector<StreakPoint>& getPoints() const { return points_; }
  float getFadeTime() const { return fadeTime_; }
  float getMinSeg() const { return minSeg_; }
  float getStroke() const { return stroke_; }
  const std::shared_ptr<Texture>& getTexture() const { return texture_; }
  void reset() { points_.clear(); }

  // One step of `dt` seconds (the frame tick calls it with 1/60 s).
  void step(float dt);

 protected:
  void onEnter() override;
  void onExit() override;

 private:
  float fadeTime_;
  float minSeg_;
  float stroke_;
  std::shared_ptr<Texture> texture_;
  std::vector<StreakPoint> points_;
  FrameTicker ticker_;
};

}  // namespace engine
