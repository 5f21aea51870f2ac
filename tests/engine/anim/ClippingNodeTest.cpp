/*
 * Asks two clipping nodes which points they let through, one shaped by a stencil and one by a
 * rectangle. The nodes hang below scene_, so parent offsets and scale enter every answer. No frame
 * is stepped.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/ClippingNode.h"
#include "engine/anim/ClippingRectangleNode.h"
#include "engine/base/Sprite.h"

using namespace engine;

namespace {

using ClippingNodeTest = animtest::SceneTest;

TEST_F(ClippingNodeTest, HitTestFollowsStencilAndInversion) {
  auto stencil = box(40, 20);
  stencil->setAnchorPoint(Vec2(0.5f, 0.5f));
  stencil->setPosition(200, 100);
  auto clip = ClippingNode::create(stencil);
  clip->setAlphaThreshold(0);
  scene_->addChild(clip);
  EXPECT_EQ(clip->getStencil(), stencil);
  EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0);

  // The stencil is centred on (200, 100), so it spans x 180 to 220 and y 90 to 110.
  const Vec2 inside(210, 105), outside(300, 300);
  EXPECT_TRUE(clip->isPointVisible(inside));
  EXPECT_FALSE(clip->isPointVisible(outside));
  clip->setInverted(true);  // a cut-out: the dimming shows everywhere but the hole
  EXPECT_FALSE(clip->isPointVisible(inside));
  EXPECT_TRUE(clip->isPointVisible(outside));

  clip->setPosition(100, 0);  // the stencil lives in the clipping node's space
  // Moved by 100, the hole spans x 280 to 320.
  EXPECT_FALSE(clip->isPointVisible(Vec2(310, 105)));
  EXPECT_TRUE(clip->isPointVisible(inside));

  clip->setAlphaThreshold(3);
  EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 1);
  // Without a stencil nothing is clipped.
  EXPECT_TRUE(ClippingNode::create()->isPointVisible(outside));
}

TEST_F(ClippingNodeTest, RectangleClipInWorldSpace) {
  auto parent = Node::create();
  parent->setPosition(50, 60);
  parent->setScale(2);
  scene_->addChild(parent);
  auto clip = ClippingRectangleNode::create(Rect(10, 10, 100, 50));
  parent->addChild(clip);
  // Origin 50 + 2 * 10 and 60 + 2 * 10, size doubled: x runs from 70 to 270.
  EXPECT_EQ(clip->getWorldClipRect(), Rect(70, 80, 200, 100));
  EXPECT_TRUE(clip->containsWorldPoint(Vec2(260, 170)));
  EXPECT_FALSE(clip->containsWorldPoint(Vec2(60, 170)));
  clip->setClippingEnabled(false);
  EXPECT_TRUE(clip->containsWorldPoint(Vec2(60, 170)));
}

}  // namespace
