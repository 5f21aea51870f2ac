/*
 * Moves a streak by hand, one director frame per step, and checks where points are dropped and
 * when they expire.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/MotionStreak.h"

using namespace engine;

namespace {

class MotionStreakTest : public ::testing::Test {
 protected:
  void SetUp() override { scene_ = animtest::freshScene(); }
  void TearDown() override { Director::instance().reset(); }
  std::shared_ptr<Scene> scene_;
};

TEST_F(MotionStreakTest, KeepsSpacedPointsThatFadeOut) {
  auto holder = Node::create();
  holder->setPosition(100, 0);
  scene_->addChild(holder);
  auto streak = MotionStreak::create(0.3f, 10, 120, Color3B::white(), "");
  holder->addChild(streak);
  for (int i = 0; i < 12; ++i) {
    streak->setPosition(4.0f * i, 50);
    Director::instance().stepFrame();
  }
  // x 0, 4, 8, ... 44: a point whenever 10 px from the last one, in world space.
  const auto& pts = streak->getPoints();
  // With steps of 4 the points fall at x 0, 12, 24 and 36, and the holder adds 100.
  ASSERT_EQ(pts.size(), 4u);
  EXPECT_EQ(pts[0].world, Vec2(100, 50));
  EXPECT_EQ(pts[1].world, Vec2(112, 50));
  EXPECT_EQ(pts[3].world, Vec2(136, 50));
  EXPECT_NEAR(pts[0].age, 11 / 60.0f, 1e-4);
  EXPECT_NEAR(pts[3].age, 2 / 60.0f, 1e-4);

  // The rest position 144 is only 8 px from 136, so it becomes a point only once 136 has outlived
  // its 0.3 s.
  Director::instance().stepFrames(18);  // standing still: the old points fade away
  ASSERT_EQ(streak->getPoints().size(), 1u);
  EXPECT_EQ(streak->getPoints()[0].world, Vec2(144, 50));
}

}  // namespace
