#pragma once
// The player's craft: its body armature, HP, action state and the animation of each state,
// collision boxes, the drag control, the entrance, sprint place and run-off, the formation of
// the two escort pets, and its guns and small effects.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/datas/BulletData.h"
#include "app/tools/CollisionRect.h"
#include "engine/actions/Action.h"
#include "engine/anim/Armature.h"
#include "engine/base/Node.h"
#include "engine/base/Size.h"
#include "engine/base/Sprite.h"
#include "engine/base/Touch.h"
#include "engine/base/TouchListener.h"
#include "engine/base/Vec2.h"
#include "kxcore/kxclass.h"

namespace kx {

class Pet;

// The hero's action state.
enum class RoleActionState : int {
  Idle = 1,
  Forward = 2,
  Back = 3,
  IdleAfterMove = 4,
  Dead = 5,
  SprintStart = 6,
  SprintHold = 7,
  SprintEnd = 8,
};

class Role : public engine::Node, public kxclass {
 public:
  static constexpr const char* kBodyArmature = "ZJ_donghua";
  static constexpr const char* kGunBone = "hongkuang1";
  static constexpr float kWidth = 200;
  static constexpr float kMinX = 100;
  static constexpr float kMaxX = 860;
  static constexpr float kScreenWidth = 960;
  static constexpr float kScreenHeight = 640;

  // The record given to `initView`.
  struct Data {
    double atk = 0;
    int bulletId = 1;
    int id = 1;
  };

  Role();
  static std::shared_ptr<Role> create() { return std::make_shared<Role>(); }

  // Body armature, size, state 4, collision nodes, `maxHp`; the record's `atk` becomes the
  // hero bullets' damage.
  void initView(const Data& record);
  // Keeps both pets and moves them into formation; nothing unless both are given.
  void setPet(const std::shared_ptr<Pet>& first, const std::shared_ptr<Pet>& second);
  // Puts the hero at the point and each pet at its offset from it.
  void setRolePosition(const engine::Vec2& point);
  // The body's collision rectangles in world coordinates, built anew on every call.
  std::vector<CollisionRect> getRects() const;
  // Lowers `hp`; true when the hero is (or already was) dead.
  bool setHurtHp(double damage);
  // The entrance flight, then the drag control, then the callback.
  void initAction(std::function<void()> callback);
  void fadeout(double seconds);
  void fadeIn(double seconds);
  // The run-off at a won level's end.
  void winAction();
  // Moves to the sprint start position (nothing in a sprint state).
  void setSprintPreparePos();
  void setRoleActionState(RoleActionState next = RoleActionState::Idle);
  RoleActionState getState() const { return state; }
  // Removes the drag control and draws the pets back into formation.
  void setTouchFalse();
  // Installs the drag control; nothing when one is installed.
  void addRoleTouch();

  // --- firing and effects ---
  // One shot of the hero, then of each pet, at the power level 0 to 3.
  void createBullet(int power);
  // The world position of the muzzle.
  engine::Vec2 getGunPos() const;
  // The first call creates the muzzle flash; later calls switch firing and the flash: shown
  // (after `delay` seconds when it is above 0) or hidden. Without a choice, nothing.
  void playQiangkouAni(std::optional<bool> show = std::nullopt, double delay = 0);
  // The coin-pickup animation for 0.5 s.
  void playGoldAni();

  bool petsFly() const { return pet && pet2; }
  // Half the body height.
  float halfHeight() const { return Size.height / 2; }

  double hp = 0;
  double maxHp = 0;
  RoleActionState state = RoleActionState::Idle;
  double speed = 600;
  bool isbullet = true;
  bool Hundun = false;
  Data data;
  std::shared_ptr<engine::Armature> armature;
  engine::Size Size;
  std::shared_ptr<Pet> pet;
  std::shared_ptr<Pet> pet2;
  engine::Vec2 petAddPos;
  engine::Vec2 pet2AddPos;
  std::shared_ptr<engine::TouchListener> rune_touch_lis;
  engine::ActionPtr action;
  std::shared_ptr<engine::Armature> armature1;  // sprint effect in front
  std::shared_ptr<engine::Armature> armature2;  // sprint effect behind
  std::shared_ptr<engine::Sprite> guangquan1;
  std::shared_ptr<engine::Sprite> guangquan2;
  std::shared_ptr<engine::Sprite> guangquan3;
  std::shared_ptr<engine::Sprite> guangquan4;
  std::shared_ptr<engine::Sprite> guangquan5;
  std::shared_ptr<engine::Sprite> guangquan6;
  // Display nodes of the bones "lvkuang1" … "lvkuang9", owned by `armature`.
  std::vector<engine::Node*> collisionNodes;

  BulletDataPtr bulletRoleData;
  int bulletState = 0;
  std::shared_ptr<engine::Armature> armatureQiangkou;
  std::shared_ptr<engine::Armature> armatureCapacity;
  std::shared_ptr<engine::Armature> armatureCapacity2;
  std::shared_ptr<engine::Armature> armatureChijinbi;

 private:
  bool onTouchBegan(const engine::Touch& touch);
  void onTouchMoved(const engine::Touch& touch);
  void onTouchEnded(const engine::Touch& touch);
  void onTouchCancelled(const engine::Touch& touch);
  void startRings();
  void hideMuzzle();
  void playOnce(const std::shared_ptr<engine::Armature>& effect, const char* name);
  std::shared_ptr<engine::Armature> effectAt(const char* name, const engine::Vec2& position);
  engine::Vec2 firstPetSpot(const engine::Vec2& hero) const;
  engine::Vec2 secondPetSpot(const engine::Vec2& hero) const;

  bool dragging_ = false;
  engine::Vec2 lastTouch_;
  engine::ActionPtr goldAction_;
};

}  // namespace kx
