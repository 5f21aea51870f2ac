// The monster layer: spawn, the movement patterns, the big-boss patrol, the speed-up re-aim,
// culling, bursts and the shared instance.
#include <gtest/gtest.h>

#include <cmath>

#include "game/combat/monsters/MonsterFixture.h"

namespace kxtest {
namespace {

// Adds the running update that the base fixture leaves off, so here every stepped frame also
// moves, fires and culls monsters.
class MonsterLayerTest : public MonsterFixture {
 protected:
  void SetUp() override {
    MonsterFixture::SetUp();
    layer_->startSchedule();
  }
  // Steps an exact number of frames, for checks where one step more or less changes the expected
  // position.
  static void frames(int n) { engine::Director::instance().stepFrames(n); }
  // Counts the firing sound, not bullets: a volley of several bullets is still one.
  size_t volleys() const { return effectCount(kx::Config.MusicType.EffectMonstergongji); }
};

TEST_F(MonsterLayerTest, MovementPatternsFollowTheirLegs) {
  struct Case {
    int moveType;
    engine::Vec2 start;
    engine::Vec2 aim;
    int frames;
    engine::Vec2 expected;
  };
  // u = 3 px a frame (speed 300, coefficient 1, f 1); upper spawns at y >= 320.
  const Case cases[] = {
      {1, {1010, 400}, {0, 0}, 10, {980, 400}},
      {2, {1000, 400}, {600, 100}, 10, {976, 382}},            // along the spawn aim
      {3, {580, 400}, {0, 0}, 4, {565, 403.15f}},              // past 3W/5: away from the centre
      {4, {580, 200}, {0, 0}, 4, {565, 196.85f}},
      {5, {780, 600}, {0, 0}, 6, {760.5185f, 595.5f}},         // past 4W/5: towards the centre
      {7, {775, 600}, {0, 0}, 4, {760.0945f, 591}},
      {9, {483, 400}, {0, 0}, 3, {478.55f, 395.5f}},           // past W/2: swing right
      {10, {483, 200}, {0, 0}, 3, {478.55f, 204.5f}},
      {11, {483, 400}, {0, 0}, 3, {484.5f, 394.054f}},         // past W/2: arc
      {12, {483, 200}, {0, 0}, 3, {484.5f, 205.946f}},
      {13, {323, 200}, {0, 0}, 3, {320, 204.0425f}},           // past W/3: arc
      {15, {582, 300}, {0, 0}, 10, {574.2f, 300}},             // stands at its line
      {16, {680, 300}, {0, 0}, 10, {672.2f, 300}},
      {0, {700, 300}, {0, 0}, 10, {700, 300}},
      {17, {700, 300}, {0, 0}, 10, {700, 300}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moveType);
    auto monster = spawn(1, c.moveType, 1, c.start, c.aim);
    frames(c.frames);
    EXPECT_NEAR(monster->getPositionX(), c.expected.x, 0.01);
    EXPECT_NEAR(monster->getPositionY(), c.expected.y, 0.01);
    // Takes the monster out of the layer so that it does not go on moving and firing during the
    // next case.
    monster->setDead();
  }
}

TEST_F(MonsterLayerTest, PatternOneFiresOnceWhenItPassesFiftyPixelsIn) {
  auto monster = spawn(1, 1, 2, {916, 300});
  frames(2);  // 916, 913: still right of 910
  EXPECT_EQ(volleys(), 0u);
  // The third frame is the first to start at 910, and that is where the burst goes off.
  frames(3);
  EXPECT_EQ(volleys(), 1u);
  // The sound alone would not prove that bullets were created.
  EXPECT_FALSE(bullets_->monsterBulletList.empty());
  // After 125 frames the monster is at 916 - 375 = 541, still well on screen, so the missing
  // second burst is not due to culling.
  frames(120);
  EXPECT_EQ(volleys(), 1u);
}

TEST_F(MonsterLayerTest, BurstVolleysRunThroughTheGroupsOfFive) {
  struct Case {
    int type;
    size_t volleys;
  };
  // From type 2 up, the number of volleys is (type - 2) % 5 + 1: type 9 gives 7 % 5 + 1 = 3, type
  // 61 gives 59 % 5 + 1 = 5. Types 0 and 1 fire nothing.
  const Case cases[] = {{0, 0}, {1, 0}, {2, 1}, {6, 5}, {7, 1}, {9, 3}, {11, 5}, {12, 1}, {61, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    audio_->clearCalls();
    // Move type 0 starts no burst of its own, so the volleys counted come from the explicit call
    // below.
    auto monster = spawn(1, 0, c.type, {700, 300});
    layer_->createMonsterBullet(monster.get(), monster->getPosition());
    // Volleys are spread over time; 1.5 s is enough for the longest burst of five.
    advance(1.5);
    EXPECT_EQ(volleys(), c.volleys);
    monster->setDead();
  }
}

TEST_F(MonsterLayerTest, HoverStandsFiveSecondsFiringEveryTwoThenLeavesRight) {
  // One start in the upper half and one in the lower, because each half keeps its hover state in a
  // different field.
  for (float y : {400.f, 200.f}) {
    SCOPED_TRACE(y);
    audio_->clearCalls();
    auto monster = spawn(1, 9, 2, {800, y});
    monster->isKeep = false;  // past its first leg, beyond 4W/5: hovers at once
    frames(1);
    // Upper spawns use isabc and lower ones isback. No value means the hover has not begun, false
    // means the monster is standing, true means it has been released. These are references to the
    // fields, so the later checks see the current state.
    const std::optional<bool>& own = y >= 320 ? monster->isabc : monster->isback;
    const std::optional<bool>& other = y >= 320 ? monster->isback : monster->isabc;
    // Must stop the test here, since reading an empty optional on the next line would be undefined
    // behaviour.
    ASSERT_TRUE(own.has_value());
    EXPECT_FALSE(*own);
    EXPECT_FALSE(other.has_value());
    advance(4.5);
    EXPECT_FLOAT_EQ(monster->getPositionX(), 800);
    EXPECT_EQ(volleys(), 3u);  // at 0, 2 and 4 s
    // Brings the total just past 5 s, so the release has happened and the monster has already
    // taken some steps to the right.
    advance(0.6);
    EXPECT_TRUE(*own);
    EXPECT_GT(monster->getPositionX(), 800);
    const float x = monster->getPositionX();
    frames(1);
    EXPECT_NEAR(monster->getPositionX(), x + 3, 0.01);
    monster->setDead();
  }
}

TEST_F(MonsterLayerTest, PatternFifteenFiresOnArrivalAndIsReleasedAfterFiveSeconds) {
  auto monster = spawn(1, 15, 2, {577, 300});
  // The first frame moves 3.9 px to 573.1; the second finds the monster past its line, clears
  // isKeep and fires.
  frames(2);  // 573.1: arrived, one burst
  EXPECT_EQ(monster->getPositionX(), 573.1f);
  EXPECT_FALSE(monster->isKeep);
  frames(3);
  EXPECT_EQ(volleys(), 1u);
  advance(4.5);
  EXPECT_NEAR(monster->getPositionX(), 573.1, 0.01);
  EXPECT_EQ(volleys(), 3u);  // arrival, then every 2 s
  // Together with the frames above this passes five seconds since arrival. From then on it moves
  // right at the same 3.9 px a frame it came in with.
  advance(0.5);
  EXPECT_TRUE(monster->isabc.value_or(false));
  const float x = monster->getPositionX();
  frames(1);
  EXPECT_NEAR(monster->getPositionX(), x + 3.9, 0.01);
}

TEST_F(MonsterLayerTest, PatternFifteenWithoutItsArrivalIsNeverReleased) {
  auto monster = spawn(1, 15, 2, {577, 300});
  // The monster still flies to its line and stops there, but the arrival step, which needs isKeep,
  // is skipped. That step also starts the five-second release, so the monster stays.
  monster->isKeep = false;  // as after a sprint's re-aim
  // Well beyond the five seconds after which an arrived monster would have left; the timed bursts
  // come at about 2, 4, 6 and 8 s.
  advance(8.5);
  EXPECT_NEAR(monster->getPositionX(), 573.1, 0.01);
  EXPECT_FALSE(monster->isabc.value_or(false));
  EXPECT_EQ(volleys(), 4u);  // every 2 s (plus a frame), no arrival burst
}

TEST_F(MonsterLayerTest, BigBossEntersThenPatrolsBetweenTheMargins) {
  auto boss = spawn(5, 1, 1, {780, 300});
  // 780 - 4 × 3 = 768, which is 4W/5. The boss keeps bossGod until the following frame, when the
  // patrol begins.
  frames(4);
  EXPECT_FLOAT_EQ(boss->getPositionX(), 768);
  EXPECT_TRUE(boss->bossGod);
  frames(1);
  EXPECT_FALSE(boss->bossGod);
  EXPECT_FLOAT_EQ(boss->getPositionX(), 768);
  EXPECT_FLOAT_EQ(boss->getPositionY(), 300.75f);  // u / 4
  boss->setDead();

  // Turns when 150 px from the top, and from the bottom.
  struct Turn {
    float startY;
    bool rising;
    std::vector<float> ys;
  };
  // The turn takes effect one step late: 490.25 is the first height past 490, yet the boss still
  // rises to 491 before it comes down. The bottom mirrors this, going from 149.75 to 149 and then
  // back up.
  const Turn turns[] = {{488, true, {488.75f, 489.5f, 490.25f, 491, 490.25f, 489.5f}},
                        {152, false, {151.25f, 150.5f, 149.75f, 149, 149.75f, 150.5f}}};
  for (const auto& turn : turns) {
    SCOPED_TRACE(turn.startY);
    // Spawned exactly on the patrol line, so the first frame already moves it vertically.
    auto patrol = spawn(5, 1, 1, {768, turn.startY});
    // For a patrolling big boss isKeep holds the direction: true rises, false sinks.
    patrol->isKeep = turn.rising;
    for (float y : turn.ys) {
      frames(1);
      EXPECT_NEAR(patrol->getPositionY(), y, 0.001);
    }
    patrol->setDead();
  }
}

TEST_F(MonsterLayerTest, BigBossFiresWhenCrossingTheCentreAndHoldsStillWhileFiring) {
  auto boss = spawn(5, 1, 2, {768, 310});
  // 310 + 14 × 0.75 = 320.5, so the last of these steps crosses the centre at 320. The crossing is
  // noticed on a later frame, hence the idle state here.
  frames(14);  // rises to 320.5 without firing
  EXPECT_EQ(boss->getState(), kx::MonsterIdle);
  EXPECT_NEAR(boss->getPositionY(), 320.5, 0.001);
  frames(2);
  EXPECT_EQ(boss->getState(), kx::MonsterBossAttackStart);
  const float held = boss->getPositionY();
  advance(1.1);
  EXPECT_EQ(volleys(), 1u);
  EXPECT_FLOAT_EQ(boss->getPositionY(), held);
  // The attack has to finish before the boss is idle and climbs again. It is still close to the
  // centre then, so the last volley check shows that being near it does not fire again.
  advance(1.5);
  EXPECT_EQ(boss->getState(), kx::MonsterIdle);
  EXPECT_GT(boss->getPositionY(), held);
  EXPECT_EQ(volleys(), 1u);  // once per crossing

  auto other = spawn(5, 2, 2, {700, 300});  // only moveType 1 patrols
  frames(10);
  EXPECT_EQ(other->getPosition(), engine::Vec2(700, 300));
  EXPECT_TRUE(other->bossGod);
}

TEST_F(MonsterLayerTest, SpeedUpReAimsOnceAtTheHeroAndFliesSixTimesAsFast) {
  auto hero = engine::Node::create();
  hero->setPosition(100, 320);
  scene_->addChild(hero);
  layer_->setTargetRole(hero);
  // The aim point is random around the hero, so a fixed seed makes the run repeatable.
  engine::Director::instance().seed(7);
  kx::Config.allMonsterSpeed = 6;

  auto monster = spawn(1, 1, 1, {900, 320}, {0, 320});
  auto pastFirstLeg = spawn(1, 9, 1, {900, 300}, {0, 300});
  // With isKeep already false there is no re-aim, and at this x the usual hover does not hold it
  // either: it flies straight on at 6 × 3 = 18 px, from 900 to 882.
  pastFirstLeg->isKeep = false;
  auto boss = spawn(5, 1, 1, {900, 300});
  frames(1);
  const engine::Vec2 step = monster->getPosition() - engine::Vec2(900, 320);
  EXPECT_NEAR(std::hypot(step.x, step.y), 18, 0.01);
  EXPECT_FALSE(monster->isKeep);
  // Extends the first step to the hero's x to find the height aimed at. It has to lie within 160
  // px of the hero's 320.
  const float aimY = 320 + step.y / step.x * (100 - 900);
  EXPECT_GE(aimY, 160 - 0.01);
  EXPECT_LE(aimY, 480 + 0.01);
  EXPECT_NEAR(pastFirstLeg->getPositionX(), 882, 0.01);
  EXPECT_NEAR(pastFirstLeg->getPositionY(), 300, 0.01);
  EXPECT_NEAR(boss->getPositionX(), 882, 0.01);

  // The velocity stays: no second re-aim even after the hero moves.
  hero->setPosition(100, 600);
  frames(1);
  // Measured from the spawn point, so an unchanged velocity gives exactly twice the first step.
  const engine::Vec2 second = monster->getPosition() - engine::Vec2(900, 320);
  EXPECT_NEAR(second.x, 2 * step.x, 0.01);
  EXPECT_NEAR(second.y, 2 * step.y, 0.01);
}

TEST_F(MonsterLayerTest, SpeedUpWithoutAHeroKeepsTheSpawnVelocity) {
  kx::Config.allMonsterSpeed = 6;
  auto monster = spawn(1, 1, 1, {900, 320}, {0, 320});
  frames(2);
  // Two steps of 18 px along the spawn aim: 900 - 36 = 864.
  EXPECT_NEAR(monster->getPositionX(), 864, 0.01);
  EXPECT_NEAR(monster->getPositionY(), 320, 0.01);
}

TEST_F(MonsterLayerTest, CullRemovesEveryMonsterBeyondTheBoundsInOneFrame) {
  struct Case {
    engine::Vec2 position;
    bool culled;
  };
  // Body 100 × 80: x >= W + 100 or <= -50, y >= H + 96 or <= -96.
  const Case cases[] = {{{1060, 300}, true},  {{1059, 300}, false}, {{-50, 300}, true},  {{-49, 300}, false},
                        {{500, 736}, true},   {{500, 735}, false},  {{500, -96}, true},  {{500, -95}, false},
                        {{2000, 2000}, true}, {{-500, 300}, true}};
  // Keeps handles to all of them, since culled monsters can no longer be reached through the
  // layer's list.
  std::vector<kx::MonsterPtr> monsters;
  for (const auto& c : cases) monsters.push_back(spawn(1, 0, 1, c.position));
  frames(1);
  for (size_t i = 0; i < monsters.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(listed(monsters[i]), !cases[i].culled);
  }
  EXPECT_EQ(layer_->monsterList.size(), 4u);
}

TEST_F(MonsterLayerTest, DyingMonstersStayListedAndDoNotMove) {
  auto monster = spawn(1, 1, 1, {700, 300});
  monster->setHurtHp(monster->getMaxHP());
  // The layer goes on updating, yet the dying monster stays at 700 although pattern 1 would have
  // moved it 30 px.
  frames(10);
  EXPECT_TRUE(listed(monster));
  EXPECT_EQ(monster->getPosition(), engine::Vec2(700, 300));
  // With the ten frames above this exceeds the half second after which an ordinary monster is
  // removed.
  advance(0.5);
  EXPECT_FALSE(listed(monster));
}

TEST_F(MonsterLayerTest, StartingTheUpdateTwiceKeepsOneStepAFrame) {
  auto monster = spawn(1, 1, 1, {700, 300});
  // SetUp has already started the update, so these are the second and third starts. If they added
  // up, one frame would move 9 px to 691 instead of 3.
  layer_->startSchedule();
  layer_->startSchedule();
  frames(1);
  EXPECT_FLOAT_EQ(monster->getPositionX(), 697);
  // One call must stop the update completely, however often it was started.
  layer_->unscheduleUpdate();
  frames(5);
  EXPECT_FLOAT_EQ(monster->getPositionX(), 697);
}

TEST_F(MonsterLayerTest, SpawnsFromADecodedPlaceholder) {
  engine::Value rows = engine::Value::array();
  rows.push_back(enemyRow("wanxingren", 200));
  rows.push_back(enemyRow("wanxingren", 350, 2));
  // enemyRow gives every row id 1, so the second needs its own id to be found by the name's third
  // piece.
  rows[1]["id"] = 2;
  loadTable("monster", rows);
  // Looks up row 2 in the table, so the table has to be loaded before this. The coefficient 2 of
  // that row doubles the base speed of 300 to 600.
  kx::MapNodeRecord r = kx::findNodeData("m_1_2_1_27");
  auto monster = layer_->createMonster2(&r, {1010, 300}, {100, 300});
  ASSERT_TRUE(monster);
  EXPECT_TRUE(listed(monster));
  EXPECT_EQ(monster->getParent(), layer_.get());
  EXPECT_EQ(monster->getPosition(), engine::Vec2(1010, 300));
  EXPECT_EQ(monster->startPos, engine::Vec2(1010, 300));
  EXPECT_EQ(monster->getMaxHP(), 350);
  EXPECT_EQ(monster->speed, 600);
  // The aim is level with the start and to its left, so the whole speed goes into x.
  EXPECT_NEAR(monster->xSpeed, -600, 0.01);
  EXPECT_NEAR(monster->ySpeed, 0, 0.01);
  EXPECT_EQ(monster->bulletMonsterData->type, 27);

  // A null record gives no monster and leaves the list as it was.
  EXPECT_FALSE(layer_->createMonster2(nullptr, {0, 0}, {0, 0}));
  EXPECT_EQ(layer_->monsterList.size(), 1u);
}

TEST_F(MonsterLayerTest, SharedInstanceIsReplacedOnlyOnReset) {
  auto monster = spawn(1, 0, 1, {500, 300});
  // Gives the old layer a target, so the empty target of the new one shows that nothing is carried
  // over.
  layer_->setTargetRole(monster);
  EXPECT_EQ(kx::MonsterLayer::getInstance(), layer_);
  // Only the shared instance changes; layer_ still points to the old layer.
  auto fresh = kx::MonsterLayer::getInstance(true);
  EXPECT_NE(fresh, layer_);
  EXPECT_TRUE(fresh->monsterList.empty());
  EXPECT_FALSE(fresh->getTargetRole());
  EXPECT_EQ(fresh->monsterPool->capacity(), 10u);
  EXPECT_EQ(kx::MonsterLayer::getInstance(), fresh);
  EXPECT_EQ(layer_->getParent(), scene_.get());  // the old one is left where it is
}

TEST_F(MonsterLayerTest, ClearLayerEmptiesTheListAndTheLayer) {
  spawn(1, 0, 1, {500, 300});
  spawn(5, 1, 1, {900, 300});
  // Has to empty both the list and the scene children; either one alone would leave monsters that
  // are drawn but not updated, or the reverse.
  layer_->clearLayer();
  EXPECT_TRUE(layer_->monsterList.empty());
  EXPECT_EQ(layer_->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace kxtest
