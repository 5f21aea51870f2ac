// The globe level map over its own layout: nodes from the level list, the drag and fling, the
// cloud drift, the level list fetched when none is held.
#include <gtest/gtest.h>

#include <cmath>

#include "app/datas/MyConfig.h"
#include "app/levelMap/GlobeMath.h"
#include "app/levelMap/LevelCell.h"
#include "app/levelMap/LevelDetails.h"
#include "app/levelMap/LevelMapLayer.h"
#include "app/levelMap/LevelMapScene.h"
#include "engine/base/Label.h"
#include "engine/base/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/TestTouch.h"
#include "app/newbieGuide/NewGuildeLayer.h"
#include "app/views/HubLinks.h"
#include "game/levelMap/LevelMapFixture.h"
#include "kxcore/ClassRegistry.h"

namespace {

using engine::Value;

// Each test puts a level list into the player's data, makes the map the running scene and reads
// the layer's public fields. map_ holds the scene, so layer() and globe() may be called only once
// a scene has been created.
class LevelMapTest : public leveltest::LevelMapFixture {
 protected:
  void SetUp() override {
    LevelMapFixture::SetUp();
    // Keeps guide steps out of the other tests; the guide test turns this on again before it opens
    // the map.
    kx::Config.isOpenGuide = false;
  }
  std::shared_ptr<kx::LevelMapScene> open(const Value& list) {
    // The list is stored before the scene is created, so the map finds one and can build at once
    // without a request.
    kx::DataManager.userData["missionsData"] = list;
    map_ = kx::LevelMapScene::create();
    engine::Director::instance().replaceScene(map_);
    return map_;
  }
  kx::LevelMapLayer& layer() { return *map_->levelmap; }
  engine::Node& globe() { return *layer().panelJiRong; }
  static std::string image(engine::Node* n) {
    // A node that is not a sprite gives an empty name, so a wrong node type fails the comparison
    // instead of crashing the test.
    auto* s = dynamic_cast<engine::Sprite*>(n);
    return s ? s->getImageName() : "";
  }
  static std::string firstDot(engine::Node* n) {
    for (const auto& c : n->getChildren()) {
      // Dots are told from the other children by their z order of -1 alone; the first one in child
      // order stands for the whole gap.
      if (c->getLocalZOrder() == -1) return image(c.get());
    }
    return "";
  }
  void touch(engine::TouchPhase phase, float x) {
    // The height stays at 300, so just the horizontal position varies, and no time passes between
    // two touches unless the test steps frames.
    engine::Director::instance().touchDispatcher().dispatchTouch(phase, engine::Vec2(x, 300));
  }

  std::shared_ptr<kx::LevelMapScene> map_;
};

TEST_F(LevelMapTest, LayoutHasOnePlaceholderPerLevelWithBossesEveryFifth) {
  // An empty list counts as a list that is held: the map is built from it with every level locked,
  // and the placeholders can be read right away.
  open(Value::array());
  ASSERT_EQ(layer().btnTab.size(), 30u);
  for (size_t i = 0; i < 30; ++i) {
    const auto& p = layer().btnTab[i];
    ASSERT_EQ(p.nameData.size(), 3u);
    EXPECT_EQ(p.nameData[2], std::to_string(i + 1));
    // rfind with start 0 can match only at the beginning, so this is a prefix test. Index 4 is
    // level 5, 5 % 5 is 0, and its name must begin with "boss"; index 5 must not.
    EXPECT_EQ(p.nameData[0].rfind("boss", 0) == 0, (i + 1) % 5 == 0) << p.nameData[0];
    EXPECT_EQ(p.nameData[1], "ajuqing" + std::to_string(i + 1));
    EXPECT_EQ(p.cellGapDot.empty(), i == 0);
  }
  // The opening rotation is kept in initAngle, which the drag tests use as the limit for turning
  // to the right.
  EXPECT_FLOAT_EQ(map_->initAngle, globe().getRotation());
  EXPECT_GT(map_->initAngle, 0);
}

TEST_F(LevelMapTest, OpenLevelsBecomeCellsAndTheRestLockedImages) {
  struct Case {
    size_t records;
    int bossCells;
    // The ripple belongs on the last open level: four records put it at index 3, five at index 4,
    // which is also the first boss cell.
    int rippleAt;  // placeholder index under the ripple, -1 none
  } cases[] = {{4, 0, 3}, {5, 1, 4}, {0, 0, -1}};
  for (const auto& c : cases) {
    std::vector<std::string> stars(c.records, "000");
    // The string fills star1 to star3 in order, so "011" means the first star is missing and the
    // other two are earned.
    if (c.records == 5) stars[4] = "011";
    open(levels(stars));
    EXPECT_EQ(kx::Config.openLevel, static_cast<int>(c.records));
    int cells = 0, bosses = 0;
    for (size_t i = 0; i < 30; ++i) {
      auto& cell = layer().cells[i];
      engine::Node* node = layer().nodes[i];
      // The placeholder is hidden for open and locked levels alike; it only lends its position to
      // the node that takes its place.
      EXPECT_FALSE(layer().btnTab[i].node->isVisible());
      auto* number = dynamic_cast<engine::Label*>(node->getChildByName(kx::LevelMapLayer::kNumberName));
      ASSERT_TRUE(number) << i;
      EXPECT_EQ(number->getString(), std::to_string(i + 1));
      if (i < c.records) {
        ASSERT_TRUE(cell) << i;
        ++cells;
        bosses += dynamic_cast<kx::BossLevelCell*>(cell.get()) ? 1 : 0;
        EXPECT_EQ(node->getPosition(), layer().btnTab[i].node->getPosition());
        // Index 0 is left out because the first level has no gap before it and so no dots.
        if (i > 0) EXPECT_EQ(firstDot(node), kx::LevelMapLayer::kLitDot);
      } else {
        EXPECT_FALSE(cell);
        EXPECT_EQ(image(node), (i + 1) % 5 == 0 ? kx::LevelMapLayer::kLockedBossImage : kx::LevelMapLayer::kLockedImage);
        if (i > 0) EXPECT_EQ(firstDot(node), kx::LevelMapLayer::kDimDot);
      }
    }
    EXPECT_EQ(cells, static_cast<int>(c.records));
    EXPECT_EQ(bosses, c.bossCells);
    if (c.rippleAt < 0) {
      EXPECT_FALSE(layer().animation);
    } else {
      ASSERT_TRUE(layer().animation);
      EXPECT_EQ(layer().animation->getPosition(), layer().btnTab[c.rippleAt].node->getPosition());
    }
    if (c.records == 5) {
      // Two stars earned (the second and third) show the first two sprites.
      auto* boss = dynamic_cast<kx::LevelCell*>(layer().cells[4].get());
      EXPECT_TRUE(boss->star1->isVisible());
      EXPECT_TRUE(boss->star2->isVisible());
      EXPECT_FALSE(boss->star3->isVisible());
    }
  }
}

TEST_F(LevelMapTest, BadListsNeverMakeCellsForLevelsThatDoNotExist) {
  // A value that is not a list counts as no open levels, and the map must still finish building.
  open(Value("broken"));
  EXPECT_EQ(kx::Config.openLevel, 0);
  EXPECT_TRUE(layer().built);
  // The layout has 30 places, so 34 records open 30 levels and index 29 is the last cell.
  open(levels(std::vector<std::string>(34, "111")));
  EXPECT_EQ(kx::Config.openLevel, 30);
  EXPECT_EQ(kx::DataManager.userData["missionsData"].size(), 34u);  // the player's list is kept whole
  EXPECT_TRUE(layer().cells[29]);
}

TEST_F(LevelMapTest, DragTurnsTheGlobeWithinItsLimitAndFlings) {
  open(levels({"000"}));
  const float a = map_->initAngle;
  // The map opens at the limit: a move to the right is dropped whole.
  touch(engine::TouchPhase::Began, 400);
  touch(engine::TouchPhase::Moved, 430);
  EXPECT_FLOAT_EQ(globe().getRotation(), a);
  // A move of 30 px to the left counts as 20.
  touch(engine::TouchPhase::Moved, 400);
  // Both angles passed are the opening angle, because the dropped move left the globe there.
  const double step = kx::globe::dragStep(-20, a, a);
  EXPECT_NEAR(globe().getRotation(), a + step, 1e-4);
  // The offset is an eighth of the counted distance without its sign: the 30 px move is cut to 20,
  // and 20 / 8 is 2.5.
  EXPECT_DOUBLE_EQ(layer().addOffsetX, 20.0 / 8);
  // A fast release turns 30 steps over 1.5 s, eased.
  touch(engine::TouchPhase::Ended, 400);
  EXPECT_DOUBLE_EQ(layer().addOffsetX, 0);
  const float before = globe().getRotation();
  // A frame is a sixtieth of a second, so 90 frames cover the whole 1.5 s of the fling.
  engine::Director::instance().stepFrames(90);
  EXPECT_NEAR(globe().getRotation(), before + 30 * step, 1e-3);
  EXPECT_DOUBLE_EQ(map_->flingDuration, 1.5);

  // A touch during a fling stops it where it is.
  touch(engine::TouchPhase::Began, 400);
  touch(engine::TouchPhase::Moved, 380);
  touch(engine::TouchPhase::Ended, 380);
  // Ten frames leave the fling well short of its end, so the globe would go on turning if the next
  // touch did not stop it.
  engine::Director::instance().stepFrames(10);
  touch(engine::TouchPhase::Began, 380);
  // Read after the touch has begun: the rotation at that moment is the one that has to last.
  const float stopped = globe().getRotation();
  engine::Director::instance().stepFrames(30);
  EXPECT_FLOAT_EQ(globe().getRotation(), stopped);
  // A release without a move starts nothing.
  touch(engine::TouchPhase::Ended, 380);
  engine::Director::instance().stepFrames(30);
  EXPECT_FLOAT_EQ(globe().getRotation(), stopped);
}

TEST_F(LevelMapTest, FirstSmallFlingTurnsAtOnceWithoutDividingByZero) {
  open(levels({"000"}));
  touch(engine::TouchPhase::Began, 400);
  touch(engine::TouchPhase::Moved, 397);
  const float moved = globe().getRotation();
  touch(engine::TouchPhase::Ended, 397);
  // A move of 3 px is below the cut at 20 and counts in full.
  const double step = kx::globe::dragStep(-3, map_->initAngle, map_->initAngle);
  // The single step is applied inside the release itself, before a frame has run. The frames
  // stepped afterwards must add nothing, which shows that no fling was left running.
  EXPECT_NEAR(globe().getRotation(), moved + step, 1e-4);
  EXPECT_TRUE(std::isfinite(globe().getRotation()));
  engine::Director::instance().stepFrames(5);
  EXPECT_NEAR(globe().getRotation(), moved + step, 1e-4);
}

TEST_F(LevelMapTest, OffsetReturnsAfterAMoveAndCloudsDriftAndWrap) {
  open(levels({"000"}));
  touch(engine::TouchPhase::Began, 400);
  touch(engine::TouchPhase::Moved, 390);
  EXPECT_DOUBLE_EQ(layer().addOffsetX, 10.0 / 8);
  // The finger is still down here: the offset of 1.25 falls back to zero by time, within 13
  // frames, and needs no release.
  engine::Director::instance().stepFrames(13);
  EXPECT_DOUBLE_EQ(layer().addOffsetX, 0);
  touch(engine::TouchPhase::Ended, 390);

  // One frame at rest turns each layer by the angle of its own arc.
  const float far = layer().farCloudPanel[0]->getRotationSkewX();
  const float near = layer().nearCloudPanel[0]->getRotationSkewX();
  // Called directly, so the difference between the two readings is the drift of exactly one call.
  // The near layer moves along an arc ten times as long as the far one's.
  layer().driftClouds();
  EXPECT_NEAR(layer().farCloudPanel[0]->getRotationSkewX() - far, kx::globe::arcAngle(-0.02), 1e-5);
  EXPECT_NEAR(layer().nearCloudPanel[0]->getRotationSkewX() - near, kx::globe::arcAngle(-0.2), 1e-5);
  // Both angles have to change together, or the panel would slant instead of turning.
  EXPECT_FLOAT_EQ(layer().nearCloudPanel[0]->getRotationSkewY(), layer().nearCloudPanel[0]->getRotationSkewX());

  // A far panel at -b goes to the other one's rotation + b - a.
  const float b = layer().farRotation[1];
  // Puts the first panel on the wrap limit, while the second gets an arbitrary angle that the
  // wrapped one must follow.
  layer().farCloudPanel[0]->setRotationSkewX(-b);
  layer().farCloudPanel[1]->setRotationSkewX(3);
  layer().driftClouds();
  // The second panel is read after the call, so any drift of its own is already part of the
  // expected value.
  EXPECT_NEAR(layer().farCloudPanel[0]->getRotationSkewX(),
              layer().farCloudPanel[1]->getRotationSkewX() + b - layer().farRotation[0], 1e-4);
}

TEST_F(LevelMapTest, TapOnAnOpenLevelOpensItsDetails) {
  open(levels({"111", "000"}));
  auto* cell = dynamic_cast<kx::LevelCell*>(layer().cells[1].get());
  ASSERT_TRUE(cell && cell->button);
  // Cleared so that the 2 checked below can come only from the tap.
  kx::Config.currentLevel = 0;
  // Level 2 stands off the screen at first: turn the globe to bring it under the centre.
  globe().setRotation(map_->initAngle - 20);
  ASSERT_TRUE(engine::tapWidget(cell->button));
  ASSERT_TRUE(map_->levelDetails);
  EXPECT_EQ(kx::Config.currentLevel, 2);
  EXPECT_EQ(map_->levelDetails->currentLevelName, (std::vector<std::string>{"guanka2", "ajuqing2", "2"}));
  // The details point at the record inside the player's list, index 1 for level 2, and hold no
  // copy. The list must therefore stay in place while they are open.
  EXPECT_EQ(map_->levelDetails->data, &kx::DataManager.userData["missionsData"][1]);
}

TEST_F(LevelMapTest, FirstTapAfterADragOpensTheDetails) {
  open(levels({"111", "000"}));
  auto* cell = dynamic_cast<kx::LevelCell*>(layer().cells[1].get());
  ASSERT_TRUE(cell && cell->button);
  globe().setRotation(map_->initAngle - 20);
  // A slow drag away from the node and back, then the fling runs out.
  touch(engine::TouchPhase::Began, 300);
  // Going to 297 and back to 300 ends where it began, yet it is a drag and not a tap, and must not
  // swallow the next tap.
  touch(engine::TouchPhase::Moved, 297);
  touch(engine::TouchPhase::Moved, 300);
  touch(engine::TouchPhase::Ended, 300);
  // Two seconds, longer than the 1.5 s a full fling takes, so the globe is at rest for the tap.
  engine::Director::instance().stepFrames(120);
  ASSERT_TRUE(engine::tapWidget(cell->button));
  ASSERT_TRUE(map_->levelDetails);
  map_->levelDetails->removeFromParent();
  // The scene's own pointer is cleared as well, so the last check can pass only if the second tap
  // opened new details.
  map_->levelDetails = nullptr;
  // A tap while a fling still turns the globe stops it and opens the node under the finger.
  touch(engine::TouchPhase::Began, 300);
  touch(engine::TouchPhase::Moved, 285);
  touch(engine::TouchPhase::Ended, 285);
  // Three frames are a twentieth of a second, so the fling is still under way when the tap comes.
  engine::Director::instance().stepFrames(3);
  ASSERT_TRUE(engine::tapWidget(cell->button));
  EXPECT_TRUE(map_->levelDetails);
}

TEST_F(LevelMapTest, WithoutAListTheMapAsksForItOnce) {
  // The reply has to be in the server's table before the scene starts, since the map sends its
  // request without being told to.
  reply(1002, "missionsRes", Value{{"missions", levels({"111", "100", "000"})}});
  // The entry is removed, not emptied, because an empty list would count as held and no request
  // would go out.
  kx::DataManager.userData.erase("missionsData");
  map_ = kx::LevelMapScene::create();
  engine::Director::instance().replaceScene(map_);
  EXPECT_FALSE(layer().built);
  ASSERT_TRUE(stepUntil([&] { return layer().built; }));
  // Counted after the map was built, so a repeated request made while waiting would show here.
  EXPECT_EQ(received(1002, "missionsReq").size(), 1u);
  EXPECT_EQ(engine::getInt(received(1002, "missionsReq")[0], "reqType"), 1);
  EXPECT_EQ(kx::Config.openLevel, 3);
  EXPECT_EQ(kx::DataManager.userData["missionsData"].size(), 3u);
  EXPECT_TRUE(layer().cells[2]);
  // Three records fill indexes 0 to 2; index 3 is the first locked level.
  EXPECT_FALSE(layer().cells[3]);
}

}  // namespace

namespace {

// A top bar that records what the map asks of it.
class RecordingBar : public engine::Node, public kx::TopBarLinks {
 public:
  // The records are static because the scene makes the bars itself and they have to outlast a
  // removed one. They also carry over between tests, so a test that reads them resets them first.
  static inline std::vector<int> modes;
  static inline int refreshes = 0;
  static inline int made = 0;
  RecordingBar() { ++made; }
  void setBtnType(int code) override { modes.push_back(code); }
  void setStringGold(double) override {}
  void setStringDimand(double) override {}
  void upData() override { ++refreshes; }
  void HaoyouScene() override {}
  void CLoseCallBack1() override {}
  engine::Node* backButtonNode() override { return nullptr; }
};

TEST_F(LevelMapTest, TopBarInLevelMapModeIsMadeAgainWhenItGoesWhileTheMapRuns) {
  RecordingBar::modes.clear();
  RecordingBar::refreshes = 0;
  RecordingBar::made = 0;
  // The map makes its bar through the registry under this name, so the recording class must be
  // entered before the scene opens.
  kx::classRegistry.add("xkq_MainScene", [] { return std::make_shared<RecordingBar>(); });
  open(levels({"000"}));
  ASSERT_TRUE(map_->topBar());
  EXPECT_EQ(RecordingBar::modes, std::vector<int>{kx::LevelMapScene::kTopBarMode});
  EXPECT_EQ(RecordingBar::refreshes, 1);
  map_->createLevelDetails(&kx::DataManager.userData["missionsData"][0], {"guanka1", "ajuqing1", "1"});
  // One refresh came from opening the map and the second comes from the details, with no frame
  // stepped in between.
  EXPECT_EQ(RecordingBar::refreshes, 2);  // the details' refresh runs at once

  // Losing its bar while the scene runs makes the map create another within two frames, and the
  // new one must get the same mode.
  map_->xkq_MainScene->removeFromParent();
  engine::Director::instance().stepFrames(2);
  EXPECT_EQ(RecordingBar::made, 2);
  ASSERT_TRUE(map_->xkq_MainScene->getParent() == map_.get());
  EXPECT_EQ(RecordingBar::modes.back(), kx::LevelMapScene::kTopBarMode);

  // Leaving the map for another scene makes no bar.
  auto previous = map_;
  engine::Director::instance().replaceScene(engine::Scene::create("Prewar"));
  // The same removal on a scene that no longer runs must leave the count at two; previous keeps
  // that scene alive for the check.
  previous->xkq_MainScene->removeFromParent();
  engine::Director::instance().stepFrames(2);
  EXPECT_EQ(RecordingBar::made, 2);
}

TEST_F(LevelMapTest, GuideOneShowsItsStepOnTheFirstDetailsOnly) {
  kx::Config.isOpenGuide = true;
  open(levels({"000"}));
  map_->createLevelDetails(&kx::DataManager.userData["missionsData"][0], {"guanka1", "ajuqing1", "1"});
  // The step is marked as shown when the details are created, before its overlay appears.
  EXPECT_TRUE(kx::Config.guide.guideData[kx::LevelMapScene::kDetailsGuideStep].isGuide);
  // The overlay comes with a delay: it is absent after 47 frames, about 0.78 s, and present after
  // 62, about 1.03 s.
  engine::Director::instance().stepFrames(47);
  EXPECT_FALSE(map_->getChildByName(kx::NewGuildeLayer::kOverlayName));
  engine::Director::instance().stepFrames(15);
  engine::Node* overlay = map_->getChildByName(kx::NewGuildeLayer::kOverlayName);
  ASSERT_TRUE(overlay);
  // Overlay and details are both cleared away, so an overlay found later could come only from the
  // second popup.
  overlay->removeFromParent();
  map_->removeLevelDetails();
  // A second popup while guide one still runs shows no step.
  map_->createLevelDetails(&kx::DataManager.userData["missionsData"][0], {"guanka1", "ajuqing1", "1"});
  // Nearly twice the 62 frames that were enough for the first overlay, so a late one would be
  // caught too.
  engine::Director::instance().stepFrames(120);
  EXPECT_FALSE(map_->getChildByName(kx::NewGuildeLayer::kOverlayName));
}

}  // namespace
