// The monster: damage and the single kill report, hurt and death sequences, collision bones,
// muzzle, shot data and HP bar from the record, and a clean start from the pool.
#include <gtest/gtest.h>

#include "game/combat/monsters/MonsterFixture.h"

namespace kxtest {
namespace {

using kx::MonsterState;

// The monster layer's update is never started here, so monsters stay where they are spawned and
// passing time drives only their own actions and animations.
class MonsterTest : public MonsterFixture {};

TEST_F(MonsterTest, OnlyTheLethalHitReportsTheKillAndADyingMonsterIgnoresDamage) {
  auto monster = spawn(1, 0, 2, {500, 300});
  EXPECT_EQ(monster->getMaxHP(), 200);

  // 200 - 150 leaves 50, and the bar is scaled to the remaining share, 50 / 200 = 0.25. A hit that
  // does not kill carries no position.
  kx::HurtResult hit = monster->setHurtHp(150);
  EXPECT_FALSE(hit.killed);
  EXPECT_FALSE(hit.position);
  EXPECT_EQ(monster->getState(), kx::MonsterHurt);
  EXPECT_EQ(monster->getCurrentHp(), 50);
  EXPECT_FLOAT_EQ(monster->hpFill->getScaleX(), 0.25f);

  // Damage equal to the remaining HP kills.
  kx::HurtResult lethal = monster->setHurtHp(50);
  EXPECT_TRUE(lethal.killed);
  // Must stop the test if there is no position, because the next line dereferences it.
  ASSERT_TRUE(lethal.position);
  EXPECT_EQ(*lethal.position, engine::Vec2(500, 300));
  EXPECT_EQ(monster->getState(), kx::MonsterDying);
  EXPECT_EQ(monster->getCurrentHp(), 0);
  EXPECT_FLOAT_EQ(monster->hpFill->getScaleX(), 0.0f);
  EXPECT_FALSE(monster->hpBg->isVisible());

  // Still within the half-second death delay, so the monster is listed and can be hit while dying.
  // None of these hits may report a second kill, or one monster would be counted twice.
  advance(0.3);
  for (double damage : {1.0, 1000.0, monster->getMaxHP()}) {
    kx::HurtResult late = monster->setHurtHp(damage);
    EXPECT_FALSE(late.killed);
    EXPECT_FALSE(late.position);
    EXPECT_EQ(monster->getState(), kx::MonsterDying);
    EXPECT_EQ(monster->getCurrentHp(), 0);
  }
  // A dying monster offers no collision boxes, so nothing that relies on them can touch it.
  EXPECT_TRUE(monster->getRects().empty());
}

TEST_F(MonsterTest, OverkillClampsHpToZero) {
  auto monster = spawn(4, 0, 2, {500, 300});
  // 600 damage against 200 HP: the result has to be 0, not -400.
  kx::HurtResult hit = monster->setHurtHp(monster->getMaxHP() * 3);
  EXPECT_TRUE(hit.killed);
  EXPECT_EQ(monster->getCurrentHp(), 0);
}

TEST_F(MonsterTest, DeathSequenceRemovesTheMonsterAfterItsDelay) {
  struct Case {
    int kind;
    double seconds;
    const char* sound;
    const char* explosion;
  };
  // Kinds 1 and 4 share the short delay, sound and explosion; kind 5 has its own, with a delay of
  // two seconds.
  const Case cases[] = {{1, 0.5, "res/ziyuan/music/guaiwubaozha.ogg", "zhengti"},
                        {4, 0.5, "res/ziyuan/music/guaiwubaozha.ogg", "zhengti"},
                        {5, 2.0, "res/ziyuan/music/BOSSbaozha.ogg", "BOSSsiwangbaozha"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // Kinds 1 and 4 play the same sound, so without clearing the second case would count two.
    audio_->clearCalls();
    auto monster = spawn(c.kind, 0, 2, {500, 300});
    monster->setHurtHp(monster->getMaxHP());
    // The checks stand 0.1 s on either side of the delay, which pins the moment of removal without
    // depending on the exact frame.
    advance(c.seconds - 0.1);
    EXPECT_TRUE(listed(monster));
    EXPECT_EQ(monster->getState(), kx::MonsterDying);
    EXPECT_TRUE(monster->armatureBaozha->isVisible());
    EXPECT_EQ(monster->armatureBaozha->getAnimation()->getCurrentMovementID(), c.explosion);
    EXPECT_EQ(monster->armature->getAnimation()->getCurrentMovementID(), "siwang");
    EXPECT_EQ(effectCount(c.sound), 1u);
    advance(0.2);
    // The local handle keeps the object reachable after it has left the list, so its state in the
    // pool can be inspected.
    EXPECT_FALSE(listed(monster));
    // Back in the pool: hidden and fresh.
    EXPECT_FALSE(monster->isVisible());
    EXPECT_EQ(monster->getState(), kx::MonsterInitial);
    // Body, bar and effects are all detached, so the next life can attach its own without
    // leftovers.
    EXPECT_EQ(monster->getChildrenCount(), 0u);
  }
}

TEST_F(MonsterTest, HurtTintsTheBodyThenRestoresItAndHidesTheBarUnlessStillHurt) {
  for (bool fireMeanwhile : {false, true}) {
    SCOPED_TRACE(fireMeanwhile);
    auto monster = spawn(1, 0, 2, {500, 300});
    // Read before the hit, since afterwards the armature may already carry the tint.
    const engine::Color3B original = monster->armature->getColor();
    monster->setHurtHp(10);
    EXPECT_TRUE(monster->hpBg->isVisible());
    EXPECT_TRUE(monster->armatureShouchuang->isVisible());
    advance(0.1);
    EXPECT_EQ(monster->armature->getColor(), kx::Monster::kHurtTint);
    EXPECT_EQ(monster->armatureShouchuang->getAnimation()->getCurrentMovementID(), "Animation1");
    // A quarter of a second after the hit the tint and flash are over, but the bar stays for
    // longer.
    advance(0.15);
    EXPECT_EQ(monster->armature->getColor(), original);
    EXPECT_FALSE(monster->armatureShouchuang->isVisible());
    EXPECT_TRUE(monster->hpBg->isVisible());
    // getGunPos is called for its side effect on the state, not for the position.
    if (fireMeanwhile) monster->getGunPos();  // a volley switches it to attacking
    advance(1.0);
    // When its time is up the bar is hidden only if the state is still hurt. After a switch to
    // attacking it stays visible.
    EXPECT_EQ(monster->hpBg->isVisible(), !fireMeanwhile);
    monster->setDead();
  }
}

TEST_F(MonsterTest, DeathDuringTheTintKeepsNoTintAndTheFlashStays) {
  auto monster = spawn(1, 0, 2, {500, 300});
  const engine::Color3B original = monster->armature->getColor();
  monster->setHurtHp(10);
  // Shorter than the tint, so the lethal hit lands while the body is still coloured.
  advance(0.05);
  monster->setHurtHp(1000);
  advance(0.1);
  EXPECT_EQ(monster->armature->getColor(), original);  // the death sequence restores it
  // By now 0.3 s have passed since the first hit, beyond the point where its tint would have
  // ended, so the interrupted hurt sequence has not changed the colour afterwards.
  advance(0.15);
  EXPECT_EQ(monster->armature->getColor(), original);
}

TEST_F(MonsterTest, CollisionRectsStopAtTheFirstMissingBoneAndFollowTheAnimation) {
  auto monster = spawn(1, 0, 2, {500, 300});
  std::vector<kx::CollisionRect> rects = monster->getRects();
  ASSERT_EQ(rects.size(), 3u);  // lvkuang1-3; lvkuang5 lies past the missing lvkuang4
  // x is the monster's 500 plus the bone's -20, without any shift by half the 40 px width. The
  // other boxes follow the same sum, such as 300 - 20 = 280 for the third.
  EXPECT_NEAR(rects[0].x, 480, 0.01);
  EXPECT_NEAR(rects[0].y, 300, 0.01);
  EXPECT_NEAR(rects[0].width, 40, 0.01);
  EXPECT_NEAR(rects[0].height, 30, 0.01);
  EXPECT_NEAR(rects[1].x, 520, 0.01);
  EXPECT_NEAR(rects[1].y, 310, 0.01);
  EXPECT_NEAR(rects[2].y, 280, 0.01);

  // "gongji" slides lvkuang1 by 30 px over 30 frames; the monster itself moves too.
  engine::Director::instance().stepFrames(15);
  // No frame is stepped after the move, so the boxes must be worked out from the current position
  // at the time of the call.
  monster->setPosition(600, 200);
  rects = monster->getRects();
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_NEAR(rects[0].x, 600 - 20 + 15, 0.01);
  EXPECT_NEAR(rects[0].y, 200, 0.01);
  // lvkuang2 has no keyframes and keeps its offset: 600 + 20.
  EXPECT_NEAR(rects[1].x, 620, 0.01);
}

TEST_F(MonsterTest, MuzzleSwitchesToAttackingAndIsAbsentWhenDyingOrBoneless) {
  auto boss = spawn(5, 0, 2, {700, 300});
  EXPECT_EQ(boss->getState(), kx::MonsterIdle);
  EXPECT_TRUE(boss->bossGod);
  // This getter also changes the state: it puts an idle boss into attacking and starts that
  // animation. The position is the gun bone on the left edge of the 300 px body, 700 - 150 = 550.
  auto gun = boss->getGunPos();
  ASSERT_TRUE(gun);
  EXPECT_NEAR(gun->x, 700 - 150, 0.01);
  EXPECT_NEAR(gun->y, 300, 0.01);
  EXPECT_EQ(boss->getState(), kx::MonsterAttacking);
  EXPECT_EQ(boss->armature->getAnimation()->getCurrentMovementID(), "gongji");

  boss->setHurtHp(boss->getMaxHP());
  // A dying monster gives no muzzle and must not be switched back to attacking by the call.
  EXPECT_FALSE(boss->getGunPos());
  EXPECT_EQ(boss->getState(), kx::MonsterDying);

  // This body was built without the gun bone, so there is no position to return even though the
  // monster is alive.
  auto boneless = spawn(1, 0, 2, {500, 300}, {0, 0}, "santi");
  EXPECT_FALSE(boneless->getGunPos());
}

TEST_F(MonsterTest, InitialisationTakesShotDataSpeedAndKindFromTheRecord) {
  auto monster = spawn(1, 0, 27, {500, 300});
  EXPECT_EQ(monster->bulletMonsterData->id, 2);
  EXPECT_EQ(monster->bulletMonsterData->type, 27);
  EXPECT_EQ(monster->bulletMonsterData->speed, 700);
  // The attack value comes from the design row, while the type comes from the last piece of the
  // record.
  EXPECT_EQ(monster->bulletMonsterData->atk, 10);
  EXPECT_EQ(monster->bulletMonsterData->icon, "res/ziyuan/guaiwuzidan/hongyuan.png");
  EXPECT_FALSE(monster->bulletMonsterData->isRotation);
  EXPECT_FALSE(monster->isBoss);
  EXPECT_FALSE(monster->bossGod);
  // An ordinary monster starts out attacking; a big boss starts idle and does so only when it
  // fires.
  EXPECT_EQ(monster->getState(), kx::MonsterAttacking);
  EXPECT_EQ(monster->getContentSize().width, 100);
  EXPECT_EQ(monster->getContentSize().height, 80);

  auto boss = spawn(5, 1, 57, {900, 300});
  EXPECT_TRUE(boss->isBoss);
  EXPECT_EQ(boss->bulletMonsterData->icon, "res/ziyuan/guaiwuzidan/guaiwuzidan3.png");
  EXPECT_TRUE(boss->bulletMonsterData->isRotation);

  auto small = spawn(4, 1, 37, {900, 300});
  // Kind 4 is not a big boss, so isBoss stays false; it differs by an explosion drawn at three
  // times the size.
  EXPECT_FALSE(small->isBoss);
  EXPECT_EQ(small->armatureBaozha->getScale(), 3);
}

TEST_F(MonsterTest, FourPartNamesKeepTheFreshShotDataAndUnknownBodiesGetNoIcon) {
  kx::MapNodeRecord r = record(1, 1, 2, enemyRow("wanxingren"));
  // Without the fifth piece the shot data keeps its defaults, type 2 and speed 500. The attack
  // value is still taken from the row.
  r.pieces.pop_back();
  auto monster = layer_->createMonster2(&r, {500, 300}, {0, 0});
  EXPECT_EQ(monster->bulletMonsterData->type, 2);
  EXPECT_EQ(monster->bulletMonsterData->speed, 500);
  EXPECT_EQ(monster->bulletMonsterData->atk, 10);

  // No armature has this name. The spawn must still give a usable monster, with an empty icon path
  // and no collision boxes.
  auto unknown = spawn(1, 1, 2, {500, 300}, {0, 0}, "nobody");
  EXPECT_TRUE(unknown->bulletMonsterData->icon.empty());
  EXPECT_TRUE(unknown->getRects().empty());
}

TEST_F(MonsterTest, SpeedCoefficientScalesOnlyWhenPositive) {
  struct Case {
    engine::Value coefficient;
    double speed;
  };
  // The base speed is 300: 1.5 gives 450 and 0.8 gives 240. Zero, a negative number or no value at
  // all leave it at 300, so a monster is never stopped or reversed by its row. The null entry
  // stands for a missing key.
  const Case cases[] = {{1.5, 450}, {0.8, 240}, {0, 300}, {-1, 300}, {engine::Value(), 300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coefficient.dump());
    engine::Value row = enemyRow("wanxingren");
    if (c.coefficient.is_null()) {
      // enemyRow always writes the key, so it has to be removed to test its absence.
      row.erase("speedCoefficient");
    } else {
      row["speedCoefficient"] = c.coefficient;
    }
    kx::MapNodeRecord r = record(1, 1, 2, row);
    auto monster = layer_->createMonster2(&r, {500, 300}, {0, 0});
    EXPECT_DOUBLE_EQ(monster->speed, c.speed);
  }
}

TEST_F(MonsterTest, HpBarLiftDependsOnKindAndRow) {
  struct Case {
    int kind;
    int rowId;
    float lift;
  };
  // The rows sit on both ends of each band for kind 1: 1-80 lifts by 10, 81-160 by 5, 161-240 by
  // 35 and 241-320 by 30. Row 0 and rows from 321 fall back to 20. A big boss gets no lift.
  const Case cases[] = {{1, 0, 20},   {1, 1, 10},   {1, 80, 10},  {1, 81, 5},   {1, 160, 5},
                        {1, 161, 35}, {1, 240, 35}, {1, 241, 30}, {1, 320, 30}, {1, 321, 20},
                        {4, 5, 10},   {5, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << "/" << c.rowId);
    const char* name = c.kind == 5 ? "boss1" : c.kind == 4 ? "xiaoboss1" : "wanxingren";
    kx::MapNodeRecord r = record(c.kind, 0, 2, enemyRow(name), c.rowId);
    auto monster = layer_->createMonster2(&r, {500, 300}, {0, 0});
    const float bodyHeight = monster->armature->getContentSize().height;
    // Measured from the middle of the body: with a height of 80, row 81 puts the bar at 40 + 5 =
    // 45.
    EXPECT_FLOAT_EQ(monster->hpBg->getPositionY(), bodyHeight / 2 + c.lift);
    EXPECT_FLOAT_EQ(monster->hpBg->getPositionX(), -monster->hpBg->getContentSize().width / 2 - 5);
    EXPECT_FALSE(monster->hpBg->isVisible());
  }
}

TEST_F(MonsterTest, MaxHpBeforeInitialisationIsTenMillion) {
  // Built directly, without layer or pool, to see the values a monster has before any record is
  // applied.
  kx::Monster monster;
  EXPECT_EQ(monster.getMaxHP(), 10000000);
  EXPECT_EQ(monster.speed, 300);
  EXPECT_EQ(monster.bulletMonsterData->type, 2);
  // A null record must be accepted and leave the defaults in place.
  monster.initMonster(nullptr);
  EXPECT_EQ(monster.getMaxHP(), 10000000);
}

TEST_F(MonsterTest, APooledMonsterStartsItsNextLifeFresh) {
  auto first = spawn(5, 1, 57, {900, 300});
  // Sets each field away from its starting value, so that anything the reset misses shows up in
  // the second life.
  first->isKeep = false;
  first->isAction = false;
  first->isabc = true;
  first->speedVariables = 12;
  // Starts a hurt sequence that is still running when the monster is put away; left alive, it
  // would tint the next life and hide its bar.
  first->setHurtHp(10);
  first->setDead();
  EXPECT_EQ(layer_->monsterPool->size(), 1u);

  // A different kind on purpose, so that the boss flags have to be cleared as well.
  auto again = spawn(1, 1, 2, {900, 200});
  // The remaining checks mean something only if the pool has handed out the same object.
  ASSERT_EQ(again, first);
  EXPECT_TRUE(again->isVisible());
  EXPECT_TRUE(again->isKeep);
  EXPECT_TRUE(again->isAction);
  // Back to no value rather than false, because false would mean a hover already under way.
  EXPECT_FALSE(again->isabc);
  EXPECT_FALSE(again->speedVariables);
  EXPECT_FALSE(again->isBoss);
  EXPECT_FALSE(again->bossGod);
  EXPECT_EQ(again->speed, 300);
  EXPECT_EQ(again->getCurrentHp(), 200);
  EXPECT_FALSE(again->hpBg->isVisible());
  EXPECT_EQ(again->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(again->getState(), kx::MonsterAttacking);
}

TEST_F(MonsterTest, SetDeadTwiceReturnsTheMonsterToThePoolOnce) {
  auto monster = spawn(1, 1, 2, {900, 300});
  monster->setDead();
  // If the second call stored the monster again, the next two spawns would share one object, which
  // the last check rules out.
  monster->setDead();
  EXPECT_EQ(layer_->monsterPool->size(), 1u);
  auto a = spawn(1, 1, 2, {900, 300});
  auto b = spawn(1, 1, 2, {900, 300});
  EXPECT_NE(a, b);
}

TEST_F(MonsterTest, HitEffectPlaysTheSoundAndMovesTheFlashToTheHitHeight) {
  auto monster = spawn(1, 1, 2, {500, 300});
  monster->setIsCollisionAniPos({480, 325});
  EXPECT_EQ(effectCount(kx::Config.MusicType.Effectgongjiyinxiao), 1u);
  // The hit height is turned into the monster's own coordinates, 325 - 300 = 25. The hit's x is
  // ignored and the flash stays centred.
  EXPECT_FLOAT_EQ(monster->armatureShouchuang->getPositionY(), 25);
  EXPECT_FLOAT_EQ(monster->armatureShouchuang->getPositionX(), 0);
}

TEST_F(MonsterTest, BossAttackStatesPlayOnlyOnABigBoss) {
  auto boss = spawn(5, 0, 2, {700, 300});
  auto small = spawn(4, 0, 2, {700, 300});
  boss->setState(kx::MonsterBossAttackStart);
  small->setState(kx::MonsterBossAttackStart);
  EXPECT_EQ(boss->armature->getAnimation()->getCurrentMovementID(), "gongjikaishi");
  // The state is stored for any kind, but the animation changes only on a big boss; the small one
  // goes on with the one it has played since its spawn.
  EXPECT_EQ(small->armature->getAnimation()->getCurrentMovementID(), "gongji");
  EXPECT_EQ(small->getState(), kx::MonsterBossAttackStart);
  boss->setState(kx::MonsterBossAttackEnd);
  EXPECT_EQ(boss->armature->getAnimation()->getCurrentMovementID(), "gongjijieshu");
}

}  // namespace
}  // namespace kxtest

namespace kxtest {
namespace {

// The shipped armature files carry what the monster plays and reads.
TEST(MonsterArmatureFiles, EveryBodyAndEffectHasItsAnimationsAndBones) {
  // Uses the real resource files instead of the fixture's armatures. The manager is shared, so it
  // is cleared first to keep same-named test bodies from standing in for the files, and again at
  // the end.
  auto& armatures = engine::ArmatureDataManager::getInstance();
  armatures.clear();
  const std::string root = std::string(MORV_SOURCE_DIR) + "/res/ziyuan/";
  // Each armature is expected in a folder and file of its own name, and under that same name
  // inside the file.
  auto load = [&](const std::string& name) {
    EXPECT_TRUE(armatures.addArmatureFileInfo(root + name + "/" + name + ".ExportJson")) << name;
    return armatures.getArmatureData(name);
  };
  for (const char* name : {"wanxingren", "yanjingguai", "zhuqingting", "naizuiguai", "GW_miku1", "GW_miku2",
                           "GW_miku3", "santi", "xiaoboss1", "xiaoboss2", "xiaoboss3", "boss1", "boss2", "boss3",
                           "boss4", "boss5"}) {
    SCOPED_TRACE(name);
    // A body without an icon entry would leave its shots with an empty image path.
    EXPECT_TRUE(kx::monsterBulletIcon(name));
    auto data = load(name);
    ASSERT_TRUE(data);
    for (const char* movement : {"daiji", "gongji", "gongjikaishi", "gongjijieshu", "siwang"}) {
      EXPECT_TRUE(data->findMovement(movement)) << movement;
    }
    auto body = std::make_shared<engine::Armature>(data);
    // Collision boxes are read in sequence from number 1, so a body lacking lvkuang1 could not be
    // hit at all, and one lacking hongkuang1 would have no muzzle.
    for (const char* bone : {"lvkuang1", "lvkuang2", "hongkuang1"}) {
      engine::Bone* found = body->getBone(bone);
      // The null check comes first, so a missing bone is reported as a failure instead of being
      // dereferenced.
      EXPECT_TRUE(found && found->getDisplayRenderNode()) << bone;
    }
    EXPECT_GE(body->getContentSize().width, 80);
  }
  // The effect armatures paired with the one animation the monster plays on each; a renamed
  // animation in a file would show up here.
  const std::pair<const char*, const char*> effects[] = {
      {"siwangbaozha", "zhengti"}, {"BOSSsiwang", "BOSSsiwangbaozha"}, {"guaiwushouchuang", "Animation1"}};
  for (const auto& [name, movement] : effects) {
    SCOPED_TRACE(name);
    auto data = load(name);
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->findMovement(movement));
  }
  armatures.clear();
}

}  // namespace
}  // namespace kxtest
