/*
 * Runs the hero: HP, animation states, drag steering, shots, effects and the two pets that follow.
 * The constructor sets up HP, sprint effects and shot data; initView has to come next, because it
 * builds the body, size and collision nodes that setPet and getRects read. Drags change the
 * position and, while isbullet is set, the animation state through setRoleActionState.
 * addRoleTouch and setTouchFalse turn steering on and off around scripted flights. Delayed steps
 * run as actions or timers of the hero, and pet movement is skipped whenever petsFly is false.
 */
#include "app/datas/objects/Role.h"

#include <algorithm>
#include <string>

#include "app/combat/BulletLayer.h"
#include "app/datas/BulletEnum.h"
#include "app/datas/DataManager.h"
#include "app/datas/objects/Pet.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "kxcore/tools/Timers.h"

namespace kx {
namespace {

using engine::Vec2;

constexpr int kCollisionBones = 9;
const Vec2 kRingHome(110, 0);
constexpr const char* kRingBig = "res/ziyuan/zj_cc_guangquan1.png";
constexpr const char* kRingSmall = "res/ziyuan/zj_cc_guangquan2.png";

// Adds the hero's and the pet's value of one stat, so 100 and 20 give 120. Both hp and maxHp start
// from this sum.
double statSum(const char* key) {
  return engine::getNumber(DataManager.actorData, key) + engine::getNumber(DataManager.petData, key);
}

bool isSprint(RoleActionState s) {
  return s == RoleActionState::SprintStart || s == RoleActionState::SprintHold || s == RoleActionState::SprintEnd;
}

std::shared_ptr<engine::Sprite> makeRing(engine::Node* hero, const char* image, int z) {
  auto ring = engine::Sprite::create(image);
  ring->setPosition(kRingHome);
  ring->setScale(0);
  ring->setVisible(false);
  hero->addChild(ring, z);
  return ring;
}

}  // namespace

Role::Role() : kxclass("Role") {
  // The pet's HP is part of the hero's, whether or not the pets fly.
  hp = statSum("hp");

  armature1 = engine::Armature::create("zhujuechongci3");
  armature1->setVisible(false);
  addChild(armature1, 1);
  armature2 = engine::Armature::create("zhujuechongci2");
  armature2->setVisible(false);
  addChild(armature2, -1);

  guangquan1 = makeRing(this, kRingBig, 2);
  guangquan2 = makeRing(this, kRingSmall, 0);
  guangquan3 = makeRing(this, kRingSmall, 0);
  guangquan4 = makeRing(this, kRingBig, 2);
  guangquan5 = makeRing(this, kRingSmall, 0);
  guangquan6 = makeRing(this, kRingBig, 2);

  bulletRoleData = std::make_shared<BulletData>();
  bulletRoleData->id = 1;
  bulletRoleData->type = 1;
  bulletRoleData->speed = 2250;
  bulletRoleData->atk = 10;
}

// Can run again with a new record: the body is replaced and what was taken from it is rebuilt.
// maxHp is computed afresh from the current stats, while hp keeps its value.
void Role::initView(const Data& record) {
  data = record;
  state = RoleActionState::Idle;
  maxHp = statSum("hp");
  bulletRoleData->atk = record.atk;

  if (armature) armature->removeFromParent();
  armature = engine::Armature::create(kBodyArmature);
  addChild(armature);

  // The width is the fixed kWidth whatever the armature measures; only the height follows the
  // artwork. The pet offsets are derived from this size.
  Size = engine::Size(kWidth, armature->getContentSize().height);
  setContentSize(Size);

  setRoleActionState(RoleActionState::IdleAfterMove);

  // The entries are plain pointers to display nodes of the body, so those of a replaced body must
  // be dropped. The search ends at the first bone without a display: if lvkuang4 is absent, three
  // nodes are kept even when lvkuang5 exists.
  collisionNodes.clear();
  for (int i = 1; i <= kCollisionBones; ++i) {
    engine::Bone* bone = armature->getBone("lvkuang" + std::to_string(i));
    engine::Node* display = bone ? bone->getDisplayRenderNode() : nullptr;
    if (!display) break;
    collisionNodes.push_back(display);
  }
}

Vec2 Role::firstPetSpot(const Vec2& hero) const { return Vec2(hero.x + petAddPos.x, hero.y + petAddPos.y); }

// The second pet mirrors the first about the hero's y. With both offsets at (50, 60) and the hero
// at (320, 320), the first spot is (370, 380) and this one (370, 260).
Vec2 Role::secondPetSpot(const Vec2& hero) const { return Vec2(hero.x + pet2AddPos.x, hero.y - pet2AddPos.y); }

// Takes both pets or neither. Size must already be set by initView, since the offsets are half its
// width and two thirds of its height.
void Role::setPet(const std::shared_ptr<Pet>& first, const std::shared_ptr<Pet>& second) {
  if (!first || !second) return;
  pet = first;
  pet2 = second;
  petAddPos = Vec2(Size.width / 2, Size.height * 2 / 3);
  pet2AddPos = petAddPos;
  pet->setPosition(firstPetSpot(pet->getPosition()));
  pet2->setPosition(secondPetSpot(pet2->getPosition()));
}

void Role::setRolePosition(const Vec2& point) {
  setPosition(point);
  // This direct placement moves the pets at once, unlike a drag, where they trail the hero.
  if (!petsFly()) return;
  pet->setPosition(firstPetSpot(point));
  pet2->setPosition(secondPetSpot(point));
}

std::vector<CollisionRect> Role::getRects() const {
  std::vector<CollisionRect> rects;
  rects.reserve(collisionNodes.size());
  // Positions and sizes are read from the nodes on each call, so the rectangles follow the current
  // animation pose. Before initView has filled the list the result is empty.
  for (engine::Node* node : collisionNodes) {
    Vec2 centre = node->getWorldPosition();
    engine::Rect box = node->getBoundingBox();
    rects.push_back(CollisionRect{centre.x, centre.y, box.size.width, box.size.height});
  }
  return rects;
}

// Returns true when the hit leaves no HP: 30 HP with 50 damage is stored as 0, not -20. Further
// hits on a dead hero also return true, but the state check keeps the death sequence from starting
// again.
bool Role::setHurtHp(double damage) {
  double next = hp - damage;
  if (next <= 0) {
    hp = 0;
    if (state != RoleActionState::Dead) setRoleActionState(RoleActionState::Dead);
    return true;
  }
  hp = next;
  return false;
}

// The flight nets 200 to the right in 2.7 seconds. Steering starts after it, or at 6.1 seconds
// when guanqiachongci adds its 3.4 second wait, so a drag cannot compete with the scripted move.
// The callback runs last, with touch already enabled.
void Role::initAction(std::function<void()> callback) {
  std::vector<engine::ActionPtr> steps{engine::MoveBy::create(2, Vec2(300, 0)),
                                       engine::MoveBy::create(0.7, Vec2(-100, 0))};
  if (DataManager.guanqiachongci) steps.push_back(engine::DelayTime::create(3.4));
  steps.push_back(engine::CallFunc::create([this] { addRoleTouch(); }));
  steps.push_back(engine::CallFunc::create([callback = std::move(callback)] {
    if (callback) callback();
  }));
  runAction(engine::Sequence::create(std::move(steps)));
  if (petsFly()) {
    pet->initAction();
    pet2->initAction();
  }
}

// Only the body armature fades; the muzzle flash, rings and other effects are children of the hero
// itself and keep their opacity.
void Role::fadeout(double seconds) {
  if (armature) armature->runAction(engine::FadeOut::create(seconds));
}

void Role::fadeIn(double seconds) {
  if (armature) armature->runAction(engine::FadeIn::create(seconds));
}

// Steering goes first so that no drag can disturb the exit. stopAllActions also ends the action
// held in the action field, so that handle is dropped before the state change looks at it.
void Role::winAction() {
  setTouchFalse();
  stopAllActions();
  action.reset();
  setRoleActionState(RoleActionState::IdleAfterMove);
  isbullet = false;
  hideMuzzle();
  scheduleOnce(this, [this] {
    const float offX = kScreenWidth + 200;
    // The duration is distance over speed, which keeps the pace the same from any start: 800 units
    // at a speed of 400 take 2 seconds. A hero already beyond the target would give a negative
    // time, hence the floor of 0.
    float heroTime = std::max(0.0f, (offX - getPositionX()) / static_cast<float>(speed));
    runAction(engine::MoveTo::create(heroTime, Vec2(offX, getPositionY())));
    if (!petsFly()) return;
    for (const auto& p : {pet, pet2}) {
      // The pets aim 100 further out than the hero, and each gets its own time from its own
      // distance.
      float petX = offX + 100;
      float petTime = std::max(0.0f, (petX - p->getPositionX()) / static_cast<float>(speed));
      p->runAction(engine::MoveTo::create(petTime, Vec2(petX, p->getPositionY())));
    }
  }, 1.0);
}

void Role::setSprintPreparePos() {
  // A sprint already in progress is left alone. Otherwise steering stays off for the 0.3 second
  // move and returns when the hero arrives.
  if (isSprint(state)) return;
  setTouchFalse();
  runAction(engine::Sequence::create(engine::MoveTo::create(0.3, Vec2(320, 320)),
                                     engine::CallFunc::create([this] { addRoleTouch(); })));
  // Waiting 0.15 seconds lets the 0.1 second pet move started by setTouchFalse finish first. The
  // pets then fly for 0.15 seconds and arrive at 0.3, together with the hero.
  scheduleOnce(this, [this] {
    if (!petsFly()) return;
    pet->runAction(engine::MoveTo::create(0.15, firstPetSpot(Vec2(320, 320))));
    pet2->runAction(engine::MoveTo::create(0.15, secondPetSpot(Vec2(320, 320))));
  }, 0.15);
}

void Role::setRoleActionState(RoleActionState next) {
  // A pending two-step move has to be stopped first, or its hold clip would start up to 0.5
  // seconds later and replace the clip of the new state.
  if (action) {
    stopAction(action);
    action.reset();
  }
  state = next;
  // The state is recorded even without a body, so callers that test it still see the change; only
  // the visuals are skipped.
  if (!armature) return;
  engine::ArmatureAnimation* anim = armature->getAnimation();

  // The sequences run on the hero, not on the armature, and initView may replace the body while
  // one is waiting. The weak pointer turns the late step into a no-op instead of keeping the old
  // body alive.
  std::weak_ptr<engine::Armature> body = armature;
  // Plays the opening clip, then switches to the hold clip after 0.5 seconds. The sequence is kept
  // in action so that the next state change can cancel it.
  auto heldMove = [this, body](std::string first, std::string hold) {
    action = runAction(engine::Sequence::create(engine::CallFunc::create([body, first] {
                                                  if (auto b = body.lock()) b->getAnimation()->play(first, 0);
                                                }),
                                                engine::DelayTime::create(0.5),
                                                engine::CallFunc::create([body, hold] {
                                                  if (auto b = body.lock()) b->getAnimation()->play(hold);
                                                })));
  };

  switch (next) {
    case RoleActionState::Idle:
    case RoleActionState::IdleAfterMove:
      anim->play("daiji");
      break;
    case RoleActionState::Forward:
      heldMove("qianjin", "qianjinbaochi");
      break;
    case RoleActionState::Back:
      heldMove("houtui", "houtuibaochi");
      break;
    case RoleActionState::Dead:
      // This sequence is not stored in action, so a later state change does not cancel the hiding
      // of the hero after 1.2 seconds. stopAllActions still would.
      runAction(engine::Sequence::create(engine::CallFunc::create([this, body] {
                                           hideMuzzle();
                                           auto b = body.lock();
                                           if (!b) return;
                                           // The slow death speed stays on the armature.
                                           b->getAnimation()->setSpeedScale(0.55f);
                                           b->getAnimation()->play("siwang", 0);
                                         }),
                                         engine::DelayTime::create(1.2), engine::Hide::create()));
      setTouchFalse();
      break;
    case RoleActionState::SprintStart:
      anim->play("chongci", 0);
      break;
    case RoleActionState::SprintHold:
      anim->play("chongcibaochi");
      for (const auto& effect : {armature1, armature2}) {
        effect->setVisible(true);
        effect->getAnimation()->play("zhujuechongci");
      }
      startRings();
      break;
    case RoleActionState::SprintEnd:
      anim->play("chongcifanxiang", 0);
      break;
  }
}

void Role::startRings() {
  // One cycle lasts 0.8 seconds: x goes from 110 to -40 while the ring grows to 1.3, then to -240
  // while it shrinks to 0. The jump back to the start is unseen because the scale is 0 by then. A
  // fresh action is built on each call, so no two rings share one.
  auto loop = [] {
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(0.3, 1.3f), engine::MoveBy::create(0.3, Vec2(-150, 0))),
        engine::Spawn::create(engine::ScaleTo::create(0.5, 0.0f), engine::MoveBy::create(0.5, Vec2(-200, 0))),
        engine::Place::create(kRingHome)));
  };
  // Each pair joins a ring at z 0 with one at z 2. The pairs start at 0, 0.3 and 0.6 seconds,
  // which spreads them along the path.
  const std::array<std::pair<std::shared_ptr<engine::Sprite>, std::shared_ptr<engine::Sprite>>, 3> pairs{
      {{guangquan2, guangquan1}, {guangquan3, guangquan4}, {guangquan5, guangquan6}}};
  for (size_t i = 0; i < pairs.size(); ++i) {
    auto a = pairs[i].first;
    auto b = pairs[i].second;
    for (const auto& ring : {a, b}) {
      // A second sprint hold restarts the rings instead of stacking a second loop on them.
      ring->stopAllActions();
      ring->setPosition(kRingHome);
      ring->setScale(0);
      ring->setVisible(true);
    }
    // The actions are stopped again here because a timer from an earlier sprint hold may have
    // started a loop since the reset above. The pair is captured by value so it outlasts this
    // loop.
    auto start = [a, b, loop] {
      for (const auto& ring : {a, b}) {
        ring->stopAllActions();
        ring->runAction(loop());
      }
    };
    if (i == 0) {
      start();
    } else {
      scheduleOnce(this, start, 0.3 * static_cast<double>(i));
    }
  }
}

void Role::addRoleTouch() {
  // Safe to repeat as a no-op: a second listener would apply every finger step twice.
  if (rune_touch_lis) return;
  dragging_ = false;
  auto listener = engine::TouchListener::create();
  listener->setSwallowTouches(false);
  // The listener keeps only a weak reference, so it does not prolong the hero's life, and an event
  // that comes after the hero is gone does nothing.
  std::weak_ptr<engine::Node> self = weak_from_this();
  auto guard = [self](auto fn) {
    return [self, fn](const engine::Touch& touch) {
      if (auto node = self.lock()) fn(static_cast<Role*>(node.get()), touch);
    };
  };
  // This handler is written out because it must return a value; with the hero gone it returns
  // false and declines the touch.
  listener->onBegan = [self](const engine::Touch& touch) {
    auto node = self.lock();
    return node && static_cast<Role*>(node.get())->onTouchBegan(touch);
  };
  listener->onMoved = guard([](Role* r, const engine::Touch& t) { r->onTouchMoved(t); });
  listener->onEnded = guard([](Role* r, const engine::Touch& t) { r->onTouchEnded(t); });
  listener->onCancelled = guard([](Role* r, const engine::Touch& t) { r->onTouchCancelled(t); });
  rune_touch_lis = addTouchListener(listener);
}

void Role::setTouchFalse() {
  // With no listener there is nothing to undo, and the pets are not moved either. Otherwise they
  // are drawn to their spots around the hero's current position, since a drag may have left them
  // behind.
  if (!rune_touch_lis) return;
  removeTouchListener(rune_touch_lis);
  rune_touch_lis.reset();
  dragging_ = false;
  if (!petsFly()) return;
  pet->runAction(engine::MoveTo::create(0.1, firstPetSpot(getPosition())));
  pet2->runAction(engine::MoveTo::create(0.1, secondPetSpot(getPosition())));
}

bool Role::onTouchBegan(const engine::Touch& touch) {
  // One finger steers at a time: a second touch is refused until the first ends or is cancelled.
  if (dragging_) return false;
  dragging_ = true;
  lastTouch_ = touch.getLocation();
  return true;
}

void Role::onTouchMoved(const engine::Touch& touch) {
  if (!dragging_) return;
  const Vec2 at = getPosition();
  const float halfW = kWidth / 2;
  const float halfH = halfHeight();
  // The hero moves by the finger's step, not to the finger, so touching far away causes no jump. A
  // finger going from x 100 to 115 adds 15 to the hero's x.
  Vec2 next = at + (touch.getLocation() - lastTouch_);

  // While sprinting, only the vertical part of the drag counts.
  if (isSprint(state)) next.x = at.x;

  // The bounds hold only once the hero touches an edge, so a fast move may carry it past.
  if (at.x - halfW <= 0 && next.x <= kMinX) {
    next.x = kMinX;
  } else if (at.x + halfW >= kScreenWidth && next.x >= kMaxX) {
    next.x = kMaxX;
  }
  if (at.y + halfH >= kScreenHeight && next.y >= kScreenHeight - halfH) {
    next.y = kScreenHeight - halfH;
  } else if (at.y - halfH <= 0 && next.y <= halfH) {
    next.y = halfH;
  }

  // The direction is judged after the bounds are applied. A purely vertical step has equal x
  // values and so counts as Back. Testing the current state first keeps the clip from restarting
  // on each move event.
  if (isbullet) {
    if (next.x > at.x) {
      if (state != RoleActionState::Forward) setRoleActionState(RoleActionState::Forward);
    } else if (state != RoleActionState::Back) {
      setRoleActionState(RoleActionState::Back);
    }
  }

  if (petsFly()) {
    // The target is captured now and applied 0.1 seconds later, so the pets retrace the hero's
    // path with a lag. petsFly is asked again because it may have changed in between.
    scheduleOnce(this, [this, next] {
      if (!petsFly()) return;
      pet->setPosition(firstPetSpot(next));
      pet2->setPosition(secondPetSpot(next));
    }, 0.1);
  }

  setPosition(next);
  // Stored even when the bounds cut the move short, so the next step is measured from the finger's
  // real position.
  lastTouch_ = touch.getLocation();
}

void Role::onTouchEnded(const engine::Touch&) {
  // The idle clip returns only while isbullet is set, matching the condition under which
  // onTouchMoved changes the state.
  if (isbullet && state != RoleActionState::IdleAfterMove) setRoleActionState(RoleActionState::IdleAfterMove);
  dragging_ = false;
}

void Role::onTouchCancelled(const engine::Touch&) { dragging_ = false; }

// --- firing and effects ---

void Role::createBullet(int power) {
  Vec2 gun = getGunPos();
  // The end point has the muzzle's height, so the shot is aimed level at the right screen edge.
  BulletLayer::getInstance()->createBullet2(BulletEnum.HERO_BULLET, bulletRoleData, gun, Vec2(kScreenWidth, gun.y),
                                            false, power);
  if (petsFly()) {
    pet->petCreateBueelt(power);
    pet2->petCreateBueelt(power);
  }
  // The effect marks a rise in power only. Going from 1 to 2 plays it, and staying at 2 does not;
  // after a drop to 0, a return to 1 plays it again. Each armature is created at first use and
  // then reused.
  if (power > bulletState) {
    const Vec2 spot(20, Size.height * 2 / 3);
    if (power == 3) {
      if (!armatureCapacity2) armatureCapacity2 = effectAt("baozou", spot);
      playOnce(armatureCapacity2, "baozou");
    } else {
      if (!armatureCapacity) armatureCapacity = effectAt("wuqishengji", spot);
      playOnce(armatureCapacity, "wuqishengji");
    }
  }
  bulletState = power;
}

std::shared_ptr<engine::Armature> Role::effectAt(const char* name, const Vec2& position) {
  auto effect = engine::Armature::create(name);
  effect->setPosition(position);
  addChild(effect);
  return effect;
}

void Role::playOnce(const std::shared_ptr<engine::Armature>& effect, const char* name) {
  effect->setVisible(true);
  effect->getAnimation()->play(name, 0);
}

Vec2 Role::getGunPos() const {
  engine::Bone* bone = armature ? armature->getBone(kGunBone) : nullptr;
  // The display node can be absent even when the bone exists, so both are checked before its world
  // position is used.
  engine::Node* display = bone ? bone->getDisplayRenderNode() : nullptr;
  // Without the gun bone the shots leave from the hero's own position.
  Vec2 muzzle = display ? display->getWorldPosition() : convertToWorldSpace(Vec2());
  return muzzle + Vec2(30, 0);
}

// The first call only builds the flash and starts its clip; it returns before show is read,
// leaving isbullet as it was. Later calls without a value change nothing.
void Role::playQiangkouAni(std::optional<bool> show, double delay) {
  if (!armatureQiangkou) {
    armatureQiangkou = engine::Armature::create("qiangkoupenshe");
    armatureQiangkou->setRotation(90);
    armatureQiangkou->setScale(0.6f);
    armatureQiangkou->getAnimation()->setSpeedScale(2);
    armatureQiangkou->setPosition(110, 8);
    addChild(armatureQiangkou);
    armatureQiangkou->getAnimation()->play("qiangkoupenshe_lan");
    return;
  }
  if (!show) return;
  if (*show) {
    // Set at once even when the flash itself is delayed, so drags switch the movement clips from
    // this moment.
    isbullet = true;
    if (delay > 0) {
      std::weak_ptr<engine::Armature> flash = armatureQiangkou;
      scheduleOnce(this, [flash] {
        if (auto f = flash.lock()) f->setVisible(true);
      }, delay);
    } else {
      armatureQiangkou->setVisible(true);
    }
  } else {
    isbullet = false;
    armatureQiangkou->setVisible(false);
  }
}

void Role::hideMuzzle() {
  if (armatureQiangkou) armatureQiangkou->setVisible(false);
}

void Role::playGoldAni() {
  if (!armatureChijinbi) {
    armatureChijinbi = engine::Armature::create("chijinbi");
    armatureChijinbi->setScale(1.3f);
    armatureChijinbi->setVisible(false);
    addChild(armatureChijinbi);
  }
  // Only the latest pickup's timer hides it, so a quick second coin is not cut short.
  if (goldAction_) stopAction(goldAction_);
  // The sequence runs on the hero and holds the coin effect weakly. It shows the effect for 0.5
  // seconds, counted from the latest pickup.
  std::weak_ptr<engine::Armature> coin = armatureChijinbi;
  goldAction_ = runAction(engine::Sequence::create(engine::CallFunc::create([coin] {
                                                     if (auto c = coin.lock()) {
                                                       c->setVisible(true);
                                                       c->getAnimation()->play("Animation1", 0);
                                                     }
                                                   }),
                                                   engine::DelayTime::create(0.5),
                                                   engine::CallFunc::create([coin] {
                                                     if (auto c = coin.lock()) c->setVisible(false);
                                                   })));
}

}  // namespace kx
