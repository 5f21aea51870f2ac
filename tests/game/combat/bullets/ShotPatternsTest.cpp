/*
 * Pins down how the bullet layer turns one shot request into bullets. createBullet2 takes a kind,
 * a data row, a gun point, the hero's place, a monster flag and, for hero shots, a power level,
 * and the tests read the result from the layer's bullet lists. createDfnCallBack repeats a volley
 * callback over time for a shooter, so those tests advance the clock and count calls and state
 * changes. createBullet makes the hero's laser, whose beams sit in a list of their own until their
 * timeline ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Sprite.h"
#include "engine/io/FileUtils.h"
#include "game/combat/bullets/BulletFixture.h"

namespace kxtest {
namespace {

using engine::Vec2;

// Direction of a bullet's velocity in degrees, counter-clockwise from +x.
double direction(const kx::Bullet& b) { return std::atan2(b.ySpeed, b.xSpeed) * 180 / M_PI; }

class ShotPatternsTest : public BulletFixture {};

// Positions are absolute for a gun at (100, 300): level 0 puts its pair at y 290 and 310, ten
// either side. Level 7 has no pattern of its own and falls back to level 0's pair, yet the data
// row still records 7 as its bulletState.
TEST_F(ShotPatternsTest, HeroShotsByPowerLevel) {
  struct Case {
    int level;
    std::vector<Vec2> at;
    std::vector<std::string> images;
  };
  const std::vector<Case> cases = {
      {0, {{100, 290}, {100, 310}}, {"chaifen_zidan1.png", "chaifen_zidan1.png"}},
      {1, {{100, 300}, {100, 287}, {100, 315}}, {"chaifen_zidan1.png", "chaifen_zidan2.png", "chaifen_zidan2.png"}},
      {2,
       {{130, 293}, {130, 307}, {100, 279}, {100, 321}},
       {"chaifen_zidan2.png", "chaifen_zidan2.png", "chaifen_zidan3.png", "chaifen_zidan3.png"}},
      {3,
       {{105, 300}, {75, 280}, {75, 320}, {100, 265}, {100, 335}},
       {"zhujue_zidan_chaifen5.png", "zhujue_zidan_chaifen3.png", "zhujue_zidan_chaifen3.png",
        "zhujue_zidan_chaifen4.png", "zhujue_zidan_chaifen4.png"}},
      {7, {{100, 290}, {100, 310}}, {"chaifen_zidan1.png", "chaifen_zidan1.png"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Without this the size check would also count the previous case: level 1 would find 2 + 3
    // bullets instead of 3.
    layer_->bulletList.clear();
    auto data = table(1, 1, 2250);
    layer_->createBullet2("HERO_BULLET", data, Vec2(100, 300), Vec2(), false, c.level);
    ASSERT_EQ(layer_->bulletList.size(), c.at.size());
    EXPECT_EQ(data->bulletState, c.level);
    for (size_t i = 0; i < c.at.size(); ++i) {
      const auto& b = layer_->bulletList[i];
      EXPECT_EQ(b->getPosition(), c.at[i]) << i;
      EXPECT_EQ(b->getRotation(), 0);
      EXPECT_EQ(b->bulletType, "HERO_BULLET");
      // The picture is the bullet's first child, so adding another child ahead of it would break
      // this lookup.
      auto* image = dynamic_cast<engine::Sprite*>(b->getChildren().at(0).get());
      ASSERT_NE(image, nullptr);
      EXPECT_EQ(image->getImageName(), "res/ziyuan/zhujuezidan/" + c.images[i]);
    }
  }
}

// Monster patterns: directions (degrees) and rotations in order of creation, the gun point at
// (800, 300) and the hero at (200, 300), i.e. straight left.
struct MonsterCase {
  int type;
  std::vector<double> directions;  // empty: straight bullets (no velocity)
  std::vector<double> rotations;
  // Kept apart from the directions because straight types list none and still have a number of
  // bullets to check.
  size_t count;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class ShotMonsterPattern : public ShotPatternsTest, public ::testing::WithParamInterface<MonsterCase> {};

// Maps an angle into (-180, 180] so that equal directions compare as equal. A bullet expected at
// 185 is measured by atan2 as -175: the difference -360 becomes 180 after adding 540 and taking
// the remainder, then 0. Inputs below -540 would leave that range, since fmod keeps the sign of
// its first argument.
double wrap(double degrees) {
  double d = std::fmod(degrees + 540.0, 360.0) - 180.0;
  return d == -180.0 ? 180.0 : d;
}

TEST_P(ShotMonsterPattern, MakesItsBullets) {
  const MonsterCase& c = GetParam();
  layer_->createBullet2("MONSTER_BULLET", table(2, c.type, 700), Vec2(800, 300), Vec2(200, 300), true);
  const auto& list = layer_->monsterBulletList;
  ASSERT_EQ(list.size(), c.count);
  // Runs over the expected directions, so for straight types the count above is the whole check.
  // The ASSERT on the size keeps list[i] in bounds.
  for (size_t i = 0; i < c.directions.size(); ++i) {
    EXPECT_NEAR(wrap(direction(*list[i]) - c.directions[i]), 0, 1e-3) << i;
    EXPECT_NEAR(std::hypot(list[i]->xSpeed, list[i]->ySpeed), 700, 1e-2);
    EXPECT_NEAR(wrap(list[i]->getRotation() - c.rotations[i]), 0, 1e-3) << i;
  }
}

// In the fans the rotation is 180 minus the direction, so a bullet flying at 190 is turned by -10
// and one at 170 by 10. The inner pair at 185 and 175 in types 13 and 24 is the exception and
// stays unrotated. Types 0, 1 and 62 make no bullets.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShotMonsterPattern,
    ::testing::Values(MonsterCase{1, {}, {}, 0}, MonsterCase{4, {}, {}, 1}, MonsterCase{9, {}, {}, 2},
                      MonsterCase{13, {185, 175}, {0, 0}, 2}, MonsterCase{18, {180, 190, 170}, {0, -10, 10}, 3},
                      MonsterCase{24, {185, 175, 195, 165}, {0, 0, -10, 10}, 4},
                      MonsterCase{29, {180, 190, 170, 200, 160}, {0, -10, 10, -20, 20}, 5},
                      MonsterCase{34, {90, 0, -90, 180}, {90, 180, 270, 0}, 4}, MonsterCase{38, {180}, {0}, 1},
                      MonsterCase{50, {180, 190, 170}, {0, -10, 10}, 3},
                      MonsterCase{61, {180, 190, 170, 200, 160}, {0, -10, 10, -20, 20}, 5},
                      MonsterCase{62, {}, {}, 0}, MonsterCase{0, {}, {}, 0}));

// The hero stands at y 100 here, away from the gun's 300, which shows that the pair is placed
// around the gun and not around the target.
TEST_F(ShotPatternsTest, TwinStraightBulletsSitFifteenAboveAndBelow) {
  layer_->createBullet2("MONSTER_BULLET", table(2, 9, 700), Vec2(800, 300), Vec2(200, 100), true);
  ASSERT_EQ(layer_->monsterBulletList.size(), 2u);
  EXPECT_EQ(layer_->monsterBulletList[0]->getPosition(), Vec2(800, 285));
  EXPECT_EQ(layer_->monsterBulletList[1]->getPosition(), Vec2(800, 315));
}

// The kind has to agree with the monster flag, and a gun point is required. Type 34 would give
// four bullets with an origin and gives none without. The child count also rules out a node that
// was added to the layer but not listed.
TEST_F(ShotPatternsTest, MismatchedKindOrNoOriginMakesNothing) {
  auto data = table(1, 1, 2250);
  layer_->createBullet2("HERO_BULLET", data, Vec2(100, 300), Vec2(), true, 1);
  layer_->createBullet2("MONSTER_BULLET", table(2, 38, 700), Vec2(100, 300), Vec2(), false);
  layer_->createBullet2("HERO_BOOM_BULLET", data, Vec2(100, 300), Vec2(), false, 1);
  layer_->createBullet2("HERO_BULLET", data, std::nullopt, Vec2(), false, 1);
  layer_->createBullet2("MONSTER_BULLET", table(2, 34, 700), std::nullopt, Vec2(), true);
  EXPECT_TRUE(layer_->bulletList.empty());
  EXPECT_TRUE(layer_->monsterBulletList.empty());
  EXPECT_EQ(layer_->getChildrenCount(), 0u);
}

// Volleys are counted apart from the bullets in a volley: type 61 fires 5 volleys of 5 bullets.
// Types 1 and 62 get 0 volleys, in line with their empty patterns.
TEST_F(ShotPatternsTest, VolleysPerBurstByType) {
  const std::vector<std::pair<int, int>> cases = {{1, 0}, {2, 1}, {6, 5}, {7, 1}, {9, 3},
                                                  {11, 5}, {12, 1}, {38, 2}, {61, 5}, {62, 0}};
  for (auto [type, volleys] : cases) EXPECT_EQ(kx::BulletLayer::burstVolleys(type), volleys) << type;
}

// A stand-in shooter with what the burst runner reads and writes.
struct FakeMonster : engine::Node {
  bool isBoss = false;
  int state = 4;
  // Filled by setState alone. Tests that assign state directly leave no entry, so what is found
  // here came from the burst runner.
  std::vector<std::pair<long long, int>> changes;  // (frame, state)
  int getState() const { return state; }
  void setState(int s) {
    state = s;
    changes.emplace_back(engine::Director::instance().frameCount(), s);
  }
};

TEST_F(ShotPatternsTest, BurstFiresVolleysTwoTenthsApart) {
  auto monster = std::make_shared<FakeMonster>();
  scene_->addChild(monster);
  auto data = table(2, 9, 700);
  std::vector<long long> volleys;
  layer_->createDfnCallBack(
      [&] {
        volleys.push_back(engine::Director::instance().frameCount());
        layer_->createBullet2("MONSTER_BULLET", data, Vec2(800, 300), Vec2(200, 300), true);
      },
      kx::BulletLayer::burstVolleys(9), 0.2f, monster.get());
  // Three volleys need 0.4 s, so a full second would also expose a fourth.
  advance(1.0);
  ASSERT_EQ(volleys.size(), 3u);
  EXPECT_NEAR(volleys[1] - volleys[0], 12, 1);  // the first volley runs in the frame the burst starts in
  EXPECT_EQ(volleys[2] - volleys[1], 12);
  EXPECT_EQ(layer_->monsterBulletList.size(), 6u);
  EXPECT_TRUE(monster->changes.empty());  // no wind-up for other monsters
}

// Timeline of a two-volley burst: state 6 at the call, state 4 with the first volley after 1 s,
// the second volley 0.2 s later, then 7 and finally 1. The advances stop between these points, at
// 0.9, 1.1, 1.5 and 2.5 s.
TEST_F(ShotPatternsTest, BigBossBurstIsFramedByAttackStates) {
  auto boss = std::make_shared<FakeMonster>();
  boss->isBoss = true;
  boss->state = 1;
  scene_->addChild(boss);
  int volleys = 0;
  long long start = engine::Director::instance().frameCount();
  layer_->createDfnCallBack([&] { ++volleys; }, 2, 0.2f, boss.get());
  EXPECT_EQ(boss->state, 6);
  advance(0.9);
  EXPECT_EQ(boss->state, 6);
  EXPECT_EQ(volleys, 0);
  advance(0.2);
  EXPECT_EQ(boss->state, 4);
  EXPECT_EQ(volleys, 1);
  advance(0.4);
  EXPECT_EQ(volleys, 2);
  EXPECT_EQ(boss->state, 7);
  advance(1.0);
  EXPECT_EQ(boss->state, 1);
  std::vector<int> states;
  for (auto [frame, s] : boss->changes) states.push_back(s);
  EXPECT_EQ(states, (std::vector<int>{6, 4, 7, 1}));
  // Entry 1 is the change to state 4: the wind-up lasts 60 frames.
  EXPECT_EQ(boss->changes[1].first - start, 60);
}

TEST_F(ShotPatternsTest, BossKilledDuringBurstGetsNoFurtherStatesOrVolleys) {
  auto boss = std::make_shared<FakeMonster>();
  boss->isBoss = true;
  scene_->addChild(boss);
  int volleys = 0;
  layer_->createDfnCallBack([&] { ++volleys; }, 4, 0.2f, boss.get());
  advance(1.1);
  ASSERT_EQ(volleys, 1);
  // Assigned directly and followed by a clear of the record, so the 6 and 4 from before the kill
  // cannot hide a later change. The 3 s that follow would hold the other three volleys and the
  // closing states.
  boss->state = 5;
  boss->changes.clear();
  advance(3.0);
  EXPECT_EQ(volleys, 1);
  EXPECT_TRUE(boss->changes.empty());
  EXPECT_EQ(boss->state, 5);
}

class ShotLaserTest : public ShotPatternsTest {
 protected:
  void SetUp() override {
    ShotPatternsTest::SetUp();
    // The battle's laser armatures from the repository.
    const std::string source = MORV_SOURCE_DIR;
    // The beams need these armatures loaded first. A failed ASSERT in SetUp makes the test body be
    // skipped, while TearDown still runs.
    for (const char* stem : {"shanguang", "dianci", "paoshen", "jiguang", "jiguangchixu"}) {
      ASSERT_TRUE(engine::ArmatureDataManager::getInstance().addArmatureFileInfo(
          source + "/res/ziyuan/jiguang/" + stem + ".ExportJson"))
          << stem;
    }
  }
  void TearDown() override {
    // The manager is a singleton that outlives the test, so the loaded armatures are dropped here
    // before the next one.
    engine::ArmatureDataManager::getInstance().clear();
    ShotPatternsTest::TearDown();
  }
  static kx::BulletDataPtr laserTable() { return table(7, 7, 500); }
};

TEST_F(ShotLaserTest, MakesThreeNumberedBeams) {
  // With the counter at 1 the beams come out as 1, 2 and 3, and it stands at 3 afterwards, not 4.
  // A new laser therefore needs it set back to 1.
  layer_->id = 1;
  layer_->createBullet("HERO_JG", laserTable(), std::nullopt, Vec2(), false, 0);
  ASSERT_EQ(layer_->jiguangbulletList.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(layer_->jiguangbulletList[i]->beamNumber, i + 1);
    EXPECT_EQ(layer_->jiguangbulletList[i]->bulletType, "HERO_JG");
  }
  EXPECT_EQ(layer_->id, 3);
  // Neither call adds a beam: the first has another kind, the second has the monster flag set. The
  // missing origin is no obstacle, as the laser above was made without one.
  layer_->createBullet("HERO_BULLET", laserTable(), std::nullopt, Vec2(), false, 0);
  layer_->createBullet("HERO_JG", laserTable(), std::nullopt, Vec2(), true, 0);
  EXPECT_EQ(layer_->jiguangbulletList.size(), 3u);
}

TEST_F(ShotLaserTest, BeamTimelineHitsOnlyWhileSustainedAndUnlistsAtTheEnd) {
  layer_->startSchedule();
  layer_->id = 1;
  layer_->createBullet("HERO_JG", laserTable(), std::nullopt, Vec2(), false, 0);
  // Taken out of the list now because the last check still reads the beam after the list has
  // emptied.
  auto beam = layer_->jiguangbulletList[1];
  beam->setPosition(200, 300);
  advance(1.0);
  EXPECT_TRUE(beam->getRects().empty());  // charging: the first sustain part has no boxes
  EXPECT_TRUE(beam->paoshen && beam->paoshen->isVisible());  // shown at the flash's event
  advance(1.0);  // 2.0 s
  auto rects = beam->getRects();
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_GT(rects[0].width, 100);
  EXPECT_NEAR(rects[0].y, 300, 40);
  advance(2.0);  // 4.0 s
  EXPECT_TRUE(beam->getRects().empty());
  EXPECT_EQ(layer_->jiguangbulletList.size(), 3u);
  advance(2.5);  // 6.5 s
  EXPECT_TRUE(layer_->jiguangbulletList.empty());
  EXPECT_EQ(beam->getChildrenCount(), 0u);
}

TEST_F(ShotLaserTest, EndOfOneLaserLeavesALaterLasersBeamsListed) {
  layer_->id = 1;
  layer_->createBullet("HERO_JG", laserTable(), std::nullopt, Vec2(), false, 0);
  advance(3.0);
  // The second laser starts 3 s after the first. At 6.5 s the first has ended and must remove its
  // own three beams, not empty the list, because the second is then only 3.5 s old.
  layer_->id = 1;
  layer_->createBullet("HERO_JG", laserTable(), std::nullopt, Vec2(), false, 0);
  ASSERT_EQ(layer_->jiguangbulletList.size(), 6u);
  advance(3.5);  // the first laser's timeline has ended
  ASSERT_EQ(layer_->jiguangbulletList.size(), 3u);
  advance(3.0);
  EXPECT_TRUE(layer_->jiguangbulletList.empty());
}

}  // namespace
}  // namespace kxtest
