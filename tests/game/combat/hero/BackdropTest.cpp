/*
 * Checks the scrolling battle backdrop, built from the real layout files: which layout is chosen,
 * how the panels are placed, how fast they move and how they wrap. Four layers each hold two
 * copies of a panel side by side, and a copy that has left on the left is put behind the other. A
 * repeating action drives scrollTick. Tests that need exact positions stop that action first and
 * call scrollTick themselves, because a timer tick in between would shift the numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/combat/InfiniteBG.h"
#include "app/datas/MyConfig.h"
#include "engine/io/FileUtils.h"
#include "game/kxcore/SceneFixture.h"

namespace {

class BackdropTest : public kxtest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // Lets the layouts be loaded from the source tree, so the geometry checks cover the real
    // panels.
    engine::FileUtils::instance().addSearchPath(MORV_SOURCE_DIR);
  }

  std::shared_ptr<kx::InfiniteBG> make() {
    auto bg = kx::UIBase::create<kx::InfiniteBG>();
    // The negative order draws the backdrop behind the rest of the scene.
    scene_->addChild(bg, -10);
    return bg;
  }
};

TEST_F(BackdropTest, LayoutByModeLevelAndGuide) {
  struct Case {
    bool endless;
    int level;
    bool guide;
    int roll;
    const char* name;
  };
  // In adventure the level decides, with the change between 15 and 16, and the guide has no
  // effect. In endless mode the roll picks the layout, except that an open guide gives the night
  // one for either roll.
  const std::vector<Case> cases = {
      {false, 15, true, 1, "Infinite scene huanghun"}, {false, 16, false, 1, "Infinite scene xueshan"},
      {true, 1, false, 1, "Infinite scene huanghun"},  {true, 1, false, 2, "infinite scene night"},
      {true, 1, true, 1, "infinite scene night"},      {true, 1, true, 2, "infinite scene night"},
  };
  for (const auto& c : cases) {
    kx::Config.Mode = c.endless;
    kx::Config.currentLevel = c.level;
    kx::Config.isOpenGuide = c.guide;
    EXPECT_EQ(kx::InfiniteBG::layoutName(c.roll), c.name) << c.endless << " " << c.level << " " << c.roll;
  }
}

TEST_F(BackdropTest, EveryLayoutHoldsTheEightPanelsSideBySide) {
  // One level from each side of the adventure change, so both of its layouts are loaded.
  for (int level : {1, 20}) {
    kx::Config.Mode = false;
    kx::Config.currentLevel = level;
    auto bg = make();
    // The text means "component not found", so a panel missing from a layout fails here by name.
    EXPECT_FALSE(log_->hasLine("未找到组件") || log_->hasError("未找到组件"));
    EXPECT_TRUE(log_->errors().empty());
    for (auto* layer : {&bg->mapBG, &bg->mapYuan, &bg->mapZhong, &bg->mapJin}) {
      ASSERT_EQ(layer->copies.size(), 2u);
      float w = layer->copies[0]->getContentSize().width;
      EXPECT_GT(w, 0);
      // The second copy starts one width further on, less the overlap that hides the seam.
      EXPECT_FLOAT_EQ(layer->copies[1]->getPositionX(), layer->copies[0]->getPositionX() + w - layer->overlap);
    }
    EXPECT_FLOAT_EQ(bg->mapBG.overlap, 2);
    EXPECT_FLOAT_EQ(bg->mapJin.overlap, 0);
    EXPECT_FALSE(bg->layerBg->isVisible());
    EXPECT_EQ(bg->getClickType(), kx::UIClickTypeThroughable);
    EXPECT_EQ(bg->getPopType(), kx::UIPopTypeShowDirect);
    bg->removeFromParent();
  }
}

TEST_F(BackdropTest, LayersMoveAtTheirSpeedsPlusTheExtra) {
  auto bg = make();
  bg->stopAction(bg->schedule);
  struct Case {
    double add;
    double back;
    double near;
  };
  for (const Case& c : {Case{0, 0.1, 1.5}, Case{22, 22.1, 23.5}, Case{11, 11.1, 12.5}}) {
    // The extra replaces the earlier one and does not add to it: 11 after 22 gives 11.1 for the
    // back layer, not 33.1.
    bg->addV(c.add);
    float back = bg->mapBG.copies[1]->getPositionX();
    float nearX = bg->mapJin.copies[0]->getPositionX();
    bg->scrollTick();
    EXPECT_NEAR(back - bg->mapBG.copies[1]->getPositionX(), c.back, 1e-3);
    EXPECT_NEAR(nearX - bg->mapJin.copies[0]->getPositionX(), c.near, 1e-3);
  }
}

TEST_F(BackdropTest, ACopyWrapsWhenItReachesMinusItsWidth) {
  auto bg = make();
  bg->stopAction(bg->schedule);
  auto& near = bg->mapJin;
  engine::Node* a = near.copies[0];
  engine::Node* b = near.copies[1];
  const float w = a->getContentSize().width;

  // One tick brings the first copy exactly to −width: it wraps behind the second.
  a->setPositionX(-w + 1.5f);
  // The near layer moves 1.5 px a tick, so this copy lands on 0 and the wrapped one belongs at 0 +
  // w.
  b->setPositionX(1.5f);
  bg->scrollTick();
  EXPECT_FLOAT_EQ(b->getPositionX(), 0);
  EXPECT_FLOAT_EQ(a->getPositionX(), w);

  // The second copy wraps the same way; the back layer keeps its 2 px overlap.
  auto& back = bg->mapBG;
  const float bw = back.copies[0]->getContentSize().width;
  back.copies[0]->setPositionX(10);
  // The back layer moves 0.1 px a tick, so this copy passes its limit by 0.05 px. The wrap must
  // therefore work from the other copy's position and not from an exact hit.
  back.copies[1]->setPositionX(-bw + 0.05f);
  bg->scrollTick();
  EXPECT_NEAR(back.copies[1]->getPositionX(), back.copies[0]->getPositionX() + bw - 2, 1e-3);

  // A long run never opens a gap in any layer.
  bg->addV(22);
  for (int i = 0; i < 500; ++i) {
    bg->scrollTick();
    for (auto* layer : {&bg->mapBG, &bg->mapYuan, &bg->mapZhong, &bg->mapJin}) {
      float x0 = layer->copies[0]->getPositionX();
      float x1 = layer->copies[1]->getPositionX();
      float left = std::min(x0, x1);
      float right = std::max(x0, x1);
      // Copies no more than one width apart leave no gap, and a left copy at or below 0 keeps the
      // screen's left edge covered.
      ASSERT_LE(right - left, layer->copies[0]->getContentSize().width + 0.01f);
      ASSERT_LE(left, 0.01f);
    }
  }
}

TEST_F(BackdropTest, TimerScrollsAndRestartsWithoutDoubling) {
  auto bg = make();
  engine::Node* nearCopy = bg->mapJin.copies[0];
  float x0 = nearCopy->getPositionX();
  advance(0.5);
  float moved = x0 - nearCopy->getPositionX();
  EXPECT_GT(moved, 1.5f * 25);  // about 33 ticks in 0.5 s

  bg->stopAction(bg->schedule);
  float stopped = nearCopy->getPositionX();
  advance(0.2);
  EXPECT_FLOAT_EQ(nearCopy->getPositionX(), stopped);

  bg->startSchedule();
  // The second start has to replace the first timer. Two running timers would double the distance,
  // far outside the allowed 3 px, which is two ticks.
  bg->startSchedule();
  advance(0.5);
  EXPECT_NEAR(stopped - nearCopy->getPositionX(), moved, 1.5f * 2);
}

}  // namespace
