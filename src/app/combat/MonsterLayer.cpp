/*
 * Spawns pooled monsters, moves them by numbered patterns, fires their bursts and marks those
 * outside the screen margins dead. A frame first moves and then culls, so a monster that has just
 * left is handled in the same frame. Between frames a pattern's progress lives in the monster's
 * own fields (isKeep, isAction, isabc, isback, speedVariables), and a field can mean something
 * different from one pattern to the next. When Config.allMonsterSpeed is above 1 the patterns are
 * bypassed for a plain flight. Bursts are handed to BulletLayer and aimed at the hero held weakly
 * in targetRole.
 */
#include "app/combat/MonsterLayer.h"

#include <algorithm>
#include <cmath>

#include "app/combat/BulletLayer.h"
#include "app/datas/BulletEnum.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "engine/base/Director.h"
#include "kxcore/tools/Timers.h"

namespace kx {
namespace {

constexpr float W = MonsterLayer::kScreenWidth;
constexpr float H = MonsterLayer::kScreenHeight;
constexpr float cy = H / 2;

// The slot is a function-local static, built on first use; callers get a reference so that an
// assignment replaces the shared layer itself.
std::shared_ptr<MonsterLayer>& sharedLayer() {
  static std::shared_ptr<MonsterLayer> layer;
  return layer;
}

void moveBy(Monster* monster, double dx, double dy) {
  const engine::Vec2 p = monster->getPosition();
  monster->setPosition(static_cast<float>(p.x + dx), static_cast<float>(p.y + dy));
}

// The next value of a per-pattern accumulator: `start` on its first frame, then `step` more.
double nextValue(std::optional<double>& accumulator, double start, double step) {
  accumulator = accumulator ? *accumulator + step : start;
  return *accumulator;
}

}  // namespace

MonsterLayer::MonsterLayer() : kxclass("MonsterLayer"), monsterPool(ObjectPool<Monster>::create(kPoolCapacity)) {}

std::shared_ptr<MonsterLayer> MonsterLayer::getInstance(bool reset) {
  auto& layer = sharedLayer();
  if (!layer || reset) layer = std::make_shared<MonsterLayer>();
  return layer;
}

void MonsterLayer::startSchedule() { scheduleUpdate(); }

// The elapsed time is ignored, so the steps below are distances per frame and real speed follows
// the frame rate.
void MonsterLayer::update(float /*dt*/) {
  moveFrame();
  cullFrame();
}

void MonsterLayer::moveFrame() {
  // A copy of the list is walked because popMonsterList erases from monsterList, which would
  // invalidate a loop over it. The copied shared pointers also keep an unlisted monster alive
  // until the pass ends.
  const MonsterList snapshot = monsterList;
  for (const auto& monster : snapshot) {
    if (monster->getState() == MonsterDying) continue;
    if (monster->isBoss) {
      setBossMove(monster.get());
    } else {
      setMonsterMove(monster.get());
    }
  }
}

void MonsterLayer::cullFrame() {
  const MonsterList snapshot = monsterList;
  for (const auto& monster : snapshot) {
    const engine::Vec2 p = monster->getPosition();
    const engine::Size size = monster->getContentSize();
    // For a 100 by 100 monster the limits are x 1060 and -50, y 760 and -120. The right margin is
    // a whole width, so a monster placed half a width beyond the edge to fly in is not culled at
    // once.
    const bool off = p.x >= W + size.width || p.x <= -size.width / 2 || p.y >= H + 1.2f * size.height ||
                     p.y <= -1.2f * size.height;
    if (off) monster->setDead();
  }
}

MonsterPtr MonsterLayer::createMonster2(const MapNodeRecord* record, engine::Vec2 start, engine::Vec2 aim) {
  // Checked before the pool is asked, so an absent record takes no monster out of it.
  if (!record) return nullptr;
  MonsterPtr monster = monsterPool->getTargetForPool();
  // A pooled monster may still be attached from an earlier use, so it is added only when it has no
  // parent.
  if (!monster->getParent()) addChild(monster);
  pushMonsterList(monster);
  // Runs before the position is set and the speed is read, so both work on a monster already set
  // up for this record.
  monster->initMonster(record);
  monster->startPos = start;
  monster->setPosition(start);
  // The velocity is fixed here from start to aim. Flying from (1010, 320) to (50, 320) the angle
  // is pi, which gives xSpeed = -speed and ySpeed about 0.
  const engine::Vec2 velocity = getSpeedXY(monster->speed, getRadian(start, aim));
  monster->xSpeed = velocity.x;
  monster->ySpeed = velocity.y;
  return monster;
}

void MonsterLayer::pushMonsterList(const MonsterPtr& monster) {
  if (monster) monsterList.push_back(monster);
}

void MonsterLayer::popMonsterList(const MonsterPtr& monster) {
  auto it = std::find(monsterList.begin(), monsterList.end(), monster);
  // A second call for the same monster ends here. Without this the pool would receive one object
  // twice and could hand it out for two monsters.
  if (it == monsterList.end()) return;
  monsterList.erase(it);
  monsterPool->pushPool(monster);
}

void MonsterLayer::clearLayer() {
  // The monsters are dropped, not returned to the pool.
  monsterList.clear();
  removeAllChildren();
}

double MonsterLayer::getRadian(engine::Vec2 from, engine::Vec2 to) {
  // atan2 copes with a vertical line, where the x difference is 0, and gives 0 when both points
  // coincide.
  return std::atan2(static_cast<double>(to.y) - from.y, static_cast<double>(to.x) - from.x);
}

engine::Vec2 MonsterLayer::getSpeedXY(double value, double radian) {
  return {static_cast<float>(value * std::cos(radian)), static_cast<float>(value * std::sin(radian))};
}

void MonsterLayer::createMonsterBullet(Monster* monster, engine::Vec2 position) {
  if (!monster) return;
  const int t = monster->bulletMonsterData ? monster->bulletMonsterData->type : 0;
  // Types 0 and 1, and a monster without bullet data, do not fire.
  if (t <= 1) return;
  // Types run in groups of five and the place in the group is the number of volleys: type 2 gives
  // 1, type 6 gives 5, type 7 gives 1 again. BulletLayer::burstVolleys yields the same numbers for
  // types 2 to 61.
  const int volleys = ((t - 2) % 5) + 1;
  std::shared_ptr<engine::Node> target = getTargetRole();
  // The aim is taken once, so later volleys still fly at the place the hero had when the burst
  // began. The passed position matters only for the height of the fallback aim.
  const engine::Vec2 aim = target ? target->getWorldPosition() : engine::Vec2(W, position.y);
  auto volley = [monster, aim] {
    // Checked at each volley, so a monster killed in mid-burst stops firing. The gun position is
    // also read per volley and follows the moving monster.
    if (monster->getState() == MonsterDying) return;
    MusicManager.setEffect(1, Config.MusicType.EffectMonstergongji);
    BulletLayer::getInstance()->createBullet2(BulletEnum.MONSTER_BULLET, monster->bulletMonsterData,
                                              monster->getGunPos(), aim, true);
  };
  BulletLayer::getInstance()->createDfnCallBack(volley, volleys, kBurstDelay, monster);
}

void MonsterLayer::speedUpMove(Monster* monster, double f) {
  // In this mode isKeep means "not yet re-aimed": the first frame with a hero picks a new course
  // and clears the flag, and later frames just fly it.
  if (monster->isKeep) {
    // A re-aim needs a hero to aim at; without one the spawn velocity is kept.
    if (std::shared_ptr<engine::Node> target = getTargetRole()) {
      monster->isKeep = false;
      // With a height of 640, cy is 320 and the spread 160, so the aim height falls between 160
      // and 480.
      const int spread = static_cast<int>(cy / 2);
      const engine::Vec2 aim(target->getWorldPosition().x,
                             cy + static_cast<float>(engine::Director::instance().randomInt(-spread, spread)));
      const engine::Vec2 velocity = getSpeedXY(monster->speed, getRadian(monster->getPosition(), aim));
      monster->xSpeed = velocity.x;
      monster->ySpeed = velocity.y;
    }
  }
  moveBy(monster, monster->xSpeed * 0.01 * f, monster->ySpeed * 0.01 * f);
}

void MonsterLayer::startHover(Monster* monster, std::optional<bool>& released) {
  // The optional has three states: empty before the hover, false while hovering, true once the
  // monster may leave.
  released = false;
  // Points at the monster's own field, so the timer callback does not depend on this call's
  // reference parameter.
  std::optional<bool>* flag = &released;
  scheduleOnce(monster, [flag] { *flag = true; }, kHoverSeconds);
}

void MonsterLayer::hoverBursts(Monster* monster) {
  // isAction serves as "ready to fire". Bursts come at about 0, 2 and 4 seconds of a hover and go
  // on while the monster leaves, since the callers keep calling this after the release.
  if (!monster->isAction) return;
  monster->isAction = false;
  createMonsterBullet(monster, monster->getPosition());
  scheduleOnce(monster, [monster] { monster->isAction = true; }, kHoverBurstSeconds);
}

void MonsterLayer::standAndFire(Monster* monster, double line, double u, double f) {
  const engine::Vec2 p = monster->getPosition();
  std::optional<bool>& released = monster->isabc;
  // An empty flag counts as not released. The value is read once, so one frame runs wholly in one
  // phase: advance to the line, stand, or retreat to the right.
  const bool wasReleased = released.value_or(false);
  if (!wasReleased && p.x >= line) {
    moveBy(monster, -1.3 * u, 0);
    return;
  }
  // isKeep marks the first frame at the line, so the opening burst and the release timer start
  // just once.
  if (!wasReleased && monster->isKeep) {
    monster->isKeep = false;
    createMonsterBullet(monster, p);
    scheduleOnce(monster, [monster] {
      if (monster->getState() != MonsterDying) monster->isabc = true;
    }, kHoverSeconds);
  }
  if (wasReleased) moveBy(monster, 1.3 * u, 0);
  if (monster->isAction) {
    monster->isAction = false;
    // The layer can be replaced before the timer runs, hence the weak pointer; isAction is set
    // again either way, so firing is not stuck.
    std::weak_ptr<engine::Node> weakLayer = weak_from_this();
    scheduleOnce(monster, [monster, weakLayer] {
      if (auto layer = weakLayer.lock()) {
        static_cast<MonsterLayer*>(layer.get())->createMonsterBullet(monster, monster->getPosition());
      }
      monster->isAction = true;
    }, 2 / f);
  }
}

void MonsterLayer::setMonsterMove(Monster* monster) {
  if (!monster) return;
  const double f = Config.allMonsterSpeed;
  if (f > 1) {
    speedUpMove(monster, f);
    return;
  }
  const double v = monster->speed;
  // One percent of the speed per frame: a speed of 300 at factor 1 moves 3 pixels.
  const double u = v * 0.01 * f;
  const engine::Vec2 p = monster->getPosition();
  // Taken from the spawn height, not the present one, so the direction does not flip when the
  // monster crosses the centre line.
  const bool upper = monster->startPos.y >= cy;
  const double away = upper ? 1 : -1;  // vertical sign away from the centre line
  std::optional<bool>& hover = upper ? monster->isabc : monster->isback;

  switch (monster->moveType()) {
    case 1:
    case 2: {
      // One burst, fired once the monster is 50 pixels inside the right edge; nothing in this
      // pattern sets isAction again.
      if (monster->isAction && p.x <= W - 50) {
        monster->isAction = false;
        createMonsterBullet(monster, p);
      }
      if (monster->moveType() == 1) {
        moveBy(monster, -u, 0);
      } else {
        moveBy(monster, monster->xSpeed * 0.01 * f, monster->ySpeed * 0.01 * f);
      }
      break;
    }
    case 3:
    case 4: {
      // Flies straight to x 576, then veers away from the centre line with growing vertical speed.
      if (p.x >= 3 * W / 5) {
        moveBy(monster, -u, 0);
        break;
      }
      // Must be read before nextValue fills the accumulator, since it limits the burst to the
      // first veering frame. With speed 100 the accumulator then runs 55, 60, 65.
      const bool first = !monster->speedVariables;
      const double s = nextValue(monster->speedVariables, v / 2 + 5, 5);
      moveBy(monster, -1.5 * u, away * s * 0.01 * f);
      if (first) createMonsterBullet(monster, p);
      break;
    }
    case 5:
    case 6:
    case 7:
    case 8: {
      const bool latched = monster->moveType() >= 7;
      // Types 7 and 8 clear isKeep on passing x 768 and never return to the straight approach.
      // Types 5 and 6 test the position alone, so one that swings back over the line advances
      // again.
      if ((!latched || monster->isKeep) && p.x >= 4 * W / 5) {
        moveBy(monster, latched ? -1.5 * u : -u, 0);
        break;
      }
      if (latched) monster->isKeep = false;
      // The leftward speed shrinks each frame and then turns negative, which bends the path back
      // to the right. For type 7 with speed 315 it reaches 0 after 100 frames.
      const double s = latched ? nextValue(monster->speedVariables, v - 3.15, -3.15)
                               : nextValue(monster->speedVariables, 1.5 * v - 1.85, -1.85);
      // The burst waits until the monster has come in from its edge: at or below about 533 for the
      // upper side, at or above about 107 for the lower.
      const bool inBand = upper ? p.y <= 5 * H / 6 : p.y >= H / 6;
      if (monster->isAction && inBand) {
        monster->isAction = false;
        createMonsterBullet(monster, p);
      }
      moveBy(monster, -s * 0.01 * f, -away * 1.5 * u);
      break;
    }
    case 9:
    case 10: {
      // Advances to x 480, then curves back towards the right until it is past x 768, where it
      // hovers. isKeep latches the turn, as the way back crosses x 480 again.
      if (monster->isKeep && p.x >= W / 2) {
        moveBy(monster, -u, 0);
        break;
      }
      monster->isKeep = false;
      if (!hover && p.x <= 4 * W / 5) {
        const double s = nextValue(monster->speedVariables, v / 2 + 5, 5);
        moveBy(monster, s * 0.01 * f, -away * 1.5 * u);
        break;
      }
      if (!hover) {
        startHover(monster, hover);
      } else if (*hover) {
        moveBy(monster, u, 0);
      }
      hoverBursts(monster);
      break;
    }
    case 11:
    case 12:
    case 13:
    case 14: {
      // Types 11 and 12 turn at x 480 after a faster approach, types 13 and 14 at x 320; both go
      // back to about x 823 before hovering.
      const bool wide = monster->moveType() <= 12;
      const bool firstLeg = wide ? p.x > W / 2 : p.x >= W / 3;
      if (monster->isKeep && firstLeg) {
        moveBy(monster, wide ? -1.5 * u : -u, 0);
        break;
      }
      monster->isKeep = false;
      const bool arcing = wide ? p.x < 6 * W / 7 : p.x <= 6 * W / 7;
      if (!hover && arcing) {
        // The vertical speed starts towards the centre line and loses a fixed amount per frame, so
        // it reverses if the arc lasts long enough. For type 11 with speed 180 that happens after
        // 100 frames.
        const double s = wide ? nextValue(monster->speedVariables, v - 1.8, -1.8)
                              : nextValue(monster->speedVariables, 1.35 * v - 0.75, -0.75);
        moveBy(monster, u, -away * s * 0.01 * f);
        break;
      }
      if (!hover) {
        startHover(monster, hover);
      } else if (*hover) {
        moveBy(monster, u, 0);
      }
      hoverBursts(monster);
      break;
    }
    case 15:
      standAndFire(monster, 3 * W / 5, u, f);
      break;
    case 16:
      standAndFire(monster, 3 * W / 5 + 100, u, f);
      break;
    default:
      break;
  }
}

void MonsterLayer::setBossMove(Monster* monster) {
  if (!monster) return;
  const double f = Config.allMonsterSpeed;
  const double u = monster->speed * 0.01 * f;
  // In speed-up mode the boss flies straight left, without patrol or fire.
  if (f > 1) {
    moveBy(monster, -u, 0);
    return;
  }
  if (monster->moveType() != 1) return;
  const engine::Vec2 p = monster->getPosition();
  if (p.x > 4 * W / 5) {
    moveBy(monster, -u, 0);
    return;
  }
  // Reached on passing x 768. UICombatLayer::updateCollision waits for this flag to be false
  // before it lets the hero's gun effect play again.
  monster->bossGod = false;
  const int state = monster->getState();
  const bool free = state == MonsterIdle || state == MonsterInitial || state == MonsterHurt;
  // In any state but these three the step is 0, so the boss stands still while it attacks.
  const double step = free ? u / 4 : 0;
  // isKeep is the patrol direction, true for upwards; the boss turns at heights 490 and 150.
  // isAction is cleared on the way up and set on the way down, which gives one burst per crossing
  // of the centre line.
  if (monster->isKeep) {
    if (p.y + 150 >= H) monster->isKeep = false;
    if (p.y > cy && monster->isAction) {
      monster->isAction = false;
      createMonsterBullet(monster, p);
    }
    moveBy(monster, 0, step);
  } else {
    if (p.y - 150 <= 0) monster->isKeep = true;
    if (p.y < cy && !monster->isAction) {
      monster->isAction = true;
      createMonsterBullet(monster, p);
    }
    moveBy(monster, 0, -step);
  }
}

}  // namespace kx
