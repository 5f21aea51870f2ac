#pragma once
// The battle's monster layer: holds every live monster, spawns monsters from stage-layout
// placeholder records, moves each one every frame by its movement pattern (or the big-boss
// patrol), starts its bursts of fire and removes monsters that leave the screen.
#include <memory>
#include <vector>

#include "app/datas/ObjectPool.h"
#include "app/datas/objects/Monster.h"
#include "app/tools/Common.h"
#include "engine/base/Layer.h"
#include "engine/base/Vec2.h"
#include "kxcore/kxclass.h"

namespace kx {

class MonsterLayer : public engine::Layer, public kxclass {
 public:
  using MonsterList = std::vector<MonsterPtr>;
  static constexpr size_t kPoolCapacity = 10;
  static constexpr float kScreenWidth = 960;
  static constexpr float kScreenHeight = 640;
  static constexpr float kBurstDelay = 0.2f;
  static constexpr double kHoverSeconds = 5;
  static constexpr double kHoverBurstSeconds = 2;

  MonsterLayer();

  // The shared layer; with reset a fresh one replaces it (the old one is left to its owner).
  static std::shared_ptr<MonsterLayer> getInstance(bool reset = false);

  // Starts the per-frame update; starting it again keeps one update a frame.
  void startSchedule();
  void update(float dt) override;

  // Spawns one monster at `start`, flying towards `aim`; none for an absent record.
  MonsterPtr createMonster2(const MapNodeRecord* record, engine::Vec2 start, engine::Vec2 aim);
  void pushMonsterList(const MonsterPtr& monster);
  // Unlists the monster and gives it to the pool; a monster not listed is left alone.
  void popMonsterList(const MonsterPtr& monster);
  void clearLayer();

  // One burst of the monster's bullet pattern, aimed at the target hero.
  void createMonsterBullet(Monster* monster, engine::Vec2 position);
  // One frame of movement of an ordinary monster or small boss, and of a big boss.
  void setMonsterMove(Monster* monster);
  void setBossMove(Monster* monster);

  // The direction from one point to another, in radians.
  static double getRadian(engine::Vec2 from, engine::Vec2 to);
  // A speed value along an angle.
  static engine::Vec2 getSpeedXY(double value, double radian);

  // The hero that bursts and the speed-up re-aim aim at.
  void setTargetRole(const std::shared_ptr<engine::Node>& role) { targetRole = role; }
  std::shared_ptr<engine::Node> getTargetRole() const { return targetRole.lock(); }

  MonsterList monsterList;
  std::shared_ptr<ObjectPool<Monster>> monsterPool;
  std::weak_ptr<engine::Node> targetRole;

 private:
  void moveFrame();
  void cullFrame();
  void speedUpMove(Monster* monster, double f);
  void startHover(Monster* monster, std::optional<bool>& released);
  void hoverBursts(Monster* monster);
  void standAndFire(Monster* monster, double line, double u, double f);
};

}  // namespace kx
