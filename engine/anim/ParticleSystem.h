#pragma once
// A particle effect read from an XML property list (see docs/animation-format.md).
//
// Particles live in the node's own space around its origin, so they move, scale and turn with
// the node. The simulation is stepped once a frame in the director's animation phase while the
// node is running; its random numbers come from a generator seeded from the director's random
// source when the node is made, so a seeded director gives the same effect every run.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/anim/FrameTicker.h"
#include "engine/base/Color4B.h"
#include "engine/base/Node.h"
#include "engine/base/Vec2.h"

namespace engine {

struct Texture;

struct ParticleConfig {
  float duration = -1;  // seconds of emission; -1: for ever
  int maxParticles = 0;
  float emissionRate = 0;  // particles per second; 0: maxParticles / life
  float life = 1, lifeVariance = 0;
  float speed = 0, speedVariance = 0;
  float angle = 0, angleVariance = 0;  // degrees, counter-clockwise from +x
  Vec2 gravity;
  float startSize = 0, startSizeVariance = 0;
  float endSize = -1, endSizeVariance = 0;  // -1: the start size
  float startSpin = 0, startSpinVariance = 0;
  float endSpin = 0, endSpinVariance = 0;
  float startColor[4] = {255, 255, 255, 255}, startColorVariance[4] = {0, 0, 0, 0};
  float endColor[4] = {255, 255, 255, 0}, endColorVariance[4] = {0, 0, 0, 0};
  std::string textureFileName;
};

struct Particle {
  Vec2 position;  // in the system's node space
  Vec2 velocity;
  float size = 0;
  float rotation = 0;  // degrees, clockwise
  Color4B color;
  float age = 0, life = 0;
  // Start and change per second, for the linear blends.
  float size0 = 0, size1 = 0, spin0 = 0, spin1 = 0;
  float color0[4] = {}, color1[4] = {};
};

class ParticleSystem : public Node {
 public:
  explicit ParticleSystem(ParticleConfig config);
  // Never null. A missing or unreadable file gives one log line and an empty system that is
  // finished at once.
  static std::shared_ptr<ParticleSystem> create(const std::string& plistPath);
  // Reads a property-list file; false (with the reason) when it cannot.
  static bool readConfig(const std::string& plistPath, ParticleConfig& out, std::string& error);

  // When on, the node removes itself once emission has ended and every particle has died.
  void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
  bool isAutoRemoveOnFinish() const { return autoRemove_; }
  // Emitting: the duration has not run out yet.
  bool isActive() const { return active_; }
  bool isFinished() const { return !active_ && particles_.empty(); }
  void stopSystem() { active_ = false; }

  const ParticleConfig& getConfig() const { return config_; }
  // The image each particle shows (null: none named; draw squares).
  const std::shared_ptr<Texture>& getTexture() const { return texture_; }
  const std::vector<Particle>& getParticles() const { return particles_; }
  size_t getParticleCount() const { return particles_.size(); }
  double getElapsed() const { return elapsed_; }

  // One simulation step (the frame tick calls it with 1/60 s).
  void step(float dt);

 protected:
  void onEnter() override;
  void onExit() override;

 private:
  float randomMinus1To1();
  void emitOne();

  ParticleConfig config_;
  std::shared_ptr<Texture> texture_;
  std::vector<Particle> particles_;
  std::mt19937 random_;
  double elapsed_ = 0;
  float emitCounter_ = 0;
  bool active_ = true;
  bool autoRemove_ = false;
  FrameTicker ticker_;
};

}  // namespace engine
