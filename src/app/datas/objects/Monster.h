#pragma once
// One enemy of the battle field: an ordinary monster, a small boss or a big boss. Built from
// a stage-layout placeholder record, moved and made to fire by the monster layer, damaged by
// the run controller, and recycled through the monster layer's pool.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/datas/BulletData.h"
#include "app/tools/CollisionRect.h"
#include "app/tools/Common.h"
#include "engine/anim/Armature.h"
#include "engine/base/Color3B.h"
#include "engine/base/Node.h"
#include "engine/base/Sprite.h"
#include "engine/base/Vec2.h"
#include "kxcore/kxclass.h"

namespace kx {

// The value of `state` of a monster.
enum MonsterState : int {
  MonsterIdle = 1,
  MonsterInitial = 2,
  MonsterHurt = 3,
  MonsterAttacking = 4,
  MonsterDying = 5,
  MonsterBossAttackStart = 6,
  MonsterBossAttackEnd = 7,
};

// What a hit did: killed only for the hit that brought HP to 0, with the death position.
struct HurtResult {
  bool killed = false;
  std::optional<engine::Vec2> position;
};

class Monster : public engine::Node, public kxclass {
 public:
  static constexpr double kFreshSpeed = 300;
  static constexpr double kUninitialisedMaxHp = 10000000;
  static constexpr float kHurtFlashSeconds = 0.2f;
  static constexpr float kHpBarLingerSeconds = 1.0f;
  static constexpr float kDeathSeconds = 0.5f;
  static constexpr float kBossDeathSeconds = 2.0f;
  static constexpr engine::Color3B kHurtTint{255, 163, 250};

  Monster();

  // Builds the monster from a placeholder record; none does nothing.
  void initMonster(const MapNodeRecord* record);

  HurtResult setHurtHp(double damage);
  double getCurrentHp() const;
  double getMaxHP() const;
  // One rectangle per collision bone, in world coordinates; none while dying.
  std::vector<CollisionRect> getRects() const;
  // The hit sound, and the hurt flash moved to the hit's height.
  void setIsCollisionAniPos(engine::Vec2 hitPoint);

  void setState(int state);
  int getState() const { return state; }
  // The muzzle's world position; switches a living monster to attacking.
  std::optional<engine::Vec2> getGunPos();

  void setBulletIcon(const std::string& animateName);
  void setSpeed(std::optional<double> factor);
  void setMonsterBulletData(std::optional<int> id, std::optional<int> type, std::optional<double> speed,
                            std::optional<double> atk);
  void initBossProperty();
  void updataBox(double hp);
  // Ends every action and hands the monster back to the monster layer's pool.
  void setDead();

  // Pool hooks.
  void resert();
  void myRemoveFromParent();

  // The record's kind (1 monster, 4 small boss, 5 big boss), moveType and bullet type;
  // 0 when absent.
  int kind() const;
  int moveType() const;

  // --- fields ---
  std::optional<MapNodeRecord> data;
  engine::Vec2 startPos;  // the spawn point, set by the monster layer
  double maxHp = 0;
  double speed = kFreshSpeed;
  int state = MonsterInitial;
  bool isBoss = false;
  bool bossGod = false;
  BulletDataPtr bulletMonsterData;

  // Movement state of the monster layer.
  double xSpeed = 0;
  double ySpeed = 0;
  bool isAction = true;
  bool isKeep = true;
  std::optional<double> speedVariables;
  std::optional<double> speedVariablesY;
  std::optional<bool> isabc;
  std::optional<bool> isback;

  engine::Color3B color;

  std::shared_ptr<engine::Armature> armature;           // the body
  std::shared_ptr<engine::Armature> armatureBaozha;     // the explosion
  std::shared_ptr<engine::Armature> armatureShouchuang; // the hurt flash
  std::shared_ptr<engine::Sprite> hpBg;
  std::shared_ptr<engine::Sprite> hpFill;

 private:
  void resetFields();
  void buildHpBar();
  float hpBarLift() const;
  void lookUpCollisionNodes();
  void playHurt();
  void playDeath();

  std::vector<engine::Node*> collisionNodes_;  // displays of the body's bones, owned by it
};

using MonsterPtr = std::shared_ptr<Monster>;

// The bullet image and spin for a body armature name; none for a name outside the table.
std::optional<std::pair<std::string, bool>> monsterBulletIcon(const std::string& animateName);

}  // namespace kx
