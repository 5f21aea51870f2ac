/*
 * Runs a particle effect read from a fixture file and follows it from emission to removal. Time
 * passes only through stepFrames at 1/60 s a frame, which makes counts and ages predictable. Each
 * test starts on a fresh scene, and TearDown resets the shared Director.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AnimTestSupport.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/io/Log.h"

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { scene_ = animtest::freshScene(); }
  void TearDown() override { Director::instance().reset(); }
  std::shared_ptr<Scene> scene_;
};

TEST_F(ParticleSystemTest, ReadsTheFileAndIgnoresUnknownKeys) {
  ParticleConfig c;
  std::string error;
  ASSERT_TRUE(ParticleSystem::readConfig(animtest::fixture("spark.plist"), c, error)) << error;
  EXPECT_FLOAT_EQ(c.duration, 0.5f);
  EXPECT_EQ(c.maxParticles, 10);
  EXPECT_FLOAT_EQ(c.emissionRate, 20);
  EXPECT_FLOAT_EQ(c.life, 0.25f);
  EXPECT_FLOAT_EQ(c.gravity.y, -200);
  EXPECT_FLOAT_EQ(c.endSize, 4);
  EXPECT_FLOAT_EQ(c.startColor[1], 200);
  EXPECT_FLOAT_EQ(c.endColor[3], 0);
  EXPECT_TRUE(c.textureFileName.empty());
}

TEST_F(ParticleSystemTest, EmitsOverItsDurationAndRemovesItselfWhenAllDied) {
  auto ps = ParticleSystem::create(animtest::fixture("spark.plist"));
  ps->setAutoRemoveOnFinish(true);
  ps->setPosition(100, 100);
  scene_->addChild(ps);
  // Only the scene may own the system from here on; a strong pointer kept in the test would hide
  // its removal.
  std::weak_ptr<ParticleSystem> weak = ps;
  ps.reset();

  // 0.2 s * 20 gives 4 particles, and none has reached its life of 0.25 s yet.
  Director::instance().stepFrames(12);  // 0.2 s at 20 a second
  ASSERT_FALSE(weak.expired());
  EXPECT_EQ(weak.lock()->getParticleCount(), 4u);
  float highest = 0;
  for (const Particle& p : weak.lock()->getParticles()) {
    EXPECT_GE(p.position.y, 0);  // shot upwards in the node's own space
    highest = std::max(highest, p.position.y);
    EXPECT_LE(p.size, 16);
    EXPECT_GE(p.size, 4);
  }
  EXPECT_GT(highest, 10);
  Director::instance().stepFrames(18);  // 0.5 s: emission ends
  ASSERT_FALSE(weak.expired());
  EXPECT_FALSE(weak.lock()->isActive());
  EXPECT_GT(weak.lock()->getParticleCount(), 0u);
  // 42 frames are 0.7 s; a particle born just before 0.5 s lives until almost 0.75 s.
  Director::instance().stepFrames(12);  // the last ones still live (0.25 s)
  ASSERT_FALSE(weak.expired());
  Director::instance().stepFrames(5);   // 0.5 + 0.25 s and a little
  EXPECT_TRUE(weak.expired());
}

TEST_F(ParticleSystemTest, SameDirectorSeedGivesTheSameEffect) {
  // The seed is set again on each run, before anything is emitted. The lambda returns by value, so
  // the particle list is a copy that outlives ps.
  auto run = [&] {
    Director::instance().seed(42);
    auto ps = ParticleSystem::create(animtest::fixture("spark.plist"));
    scene_->addChild(ps);
    Director::instance().stepFrames(10);
    ps->removeFromParent();
    return ps->getParticles();
  };
  auto a = run();
  auto b = run();
  ASSERT_EQ(a.size(), b.size());
  // Two empty lists would pass the loop below without comparing anything.
  ASSERT_FALSE(a.empty());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].color, b[i].color);
  }
}

TEST_F(ParticleSystemTest, MissingFileGivesAnEmptySystemThatFinishesAtOnce) {
  LogCapture log;
  auto ps = ParticleSystem::create("res/nowhere/none.plist");
  // One line in total, whichever of the two lists it lands in.
  EXPECT_EQ(log.errors().size() + log.lines().size(), 1u);
  EXPECT_TRUE(ps->isFinished());
  // The system has already finished when this is set, yet the next frame must still remove it.
  ps->setAutoRemoveOnFinish(true);
  scene_->addChild(ps);
  Director::instance().stepFrame();
  EXPECT_EQ(ps->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, StandsStillWhileTheDirectorIsPaused) {
  auto ps = ParticleSystem::create(animtest::fixture("spark.plist"));
  scene_->addChild(ps);
  Director::instance().stepFrames(6);
  size_t n = ps->getParticleCount();
  Director::instance().pause();
  // Half a second of paused frames adds nothing to the 0.1 s already elapsed.
  Director::instance().stepFrames(30);
  EXPECT_EQ(ps->getParticleCount(), n);
  EXPECT_NEAR(ps->getElapsed(), 0.1, 1e-5);
}

}  // namespace
