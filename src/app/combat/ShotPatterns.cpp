// The shot patterns of the bullet layer: hero and pet shots by power level, the monster
// patterns, the burst runner and the laser's beams.
#include <cmath>
#include <numbers>

#include "app/combat/BulletLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "kxcore/tools/Timers.h"

namespace kx {
namespace {

using engine::Vec2;

constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180;
const std::string kHeroImages = "res/ziyuan/zhujuezidan/";

// Monster states the burst runner enters.
constexpr int kIdle = 1;
constexpr int kAttacking = 4;
constexpr int kBossAttackStart = 6;
constexpr int kBossAttackEnd = 7;

// One sprite of a hero volley: an image name under kHeroImages and its offset from the shot's
// origin.
struct Placed {
  const char* image;
  float dx, dy;
};

// Levels 1, 2 and 3 give three, four and five sprites. Any other level, 0 included, falls back to
// the pair in the default case.
std::vector<Placed> heroShot(int level) {
  switch (level) {
    case 1:
      return {{"chaifen_zidan1.png", 0, 0}, {"chaifen_zidan2.png", 0, -13}, {"chaifen_zidan2.png", 0, 15}};
    case 2:
      return {{"chaifen_zidan2.png", 30, -7},
              {"chaifen_zidan2.png", 30, 7},
              {"chaifen_zidan3.png", 0, -21},
              {"chaifen_zidan3.png", 0, 21}};
    case 3:
      return {{"zhujue_zidan_chaifen5.png", 5, 0},
              {"zhujue_zidan_chaifen3.png", -25, -20},
              {"zhujue_zidan_chaifen3.png", -25, 20},
              {"zhujue_zidan_chaifen4.png", 0, -35},
              {"zhujue_zidan_chaifen4.png", 0, 35}};
    default:
      return {{"chaifen_zidan1.png", 0, -10}, {"chaifen_zidan1.png", 0, 10}};
  }
}

// As with the hero, a level outside 1 to 3 takes the default image.
const char* petImage(int level) {
  switch (level) {
    case 1: return "chongwuzidan2.png";
    case 2: return "chongwuzidan3.png";
    case 3: return "chongwuzidan4.png";
    default: return "chongwuzidan1.png";
  }
}

// Turns a requested count into a number of pairs, rounding up: 1 and 2 give 1, 3 and 4 give 2.
int halfUp(int n) { return (n + 1) / 2; }

}  // namespace

// Gives a monster type's volleys per burst, 0 for types that do not shoot. Type 4 gives 3; type 7
// gives 6 % 5 = 1; type 11 gives 10 % 5 = 0, which stands for the fifth place and becomes 5.
int BulletLayer::burstVolleys(int type) {
  if (type >= 2 && type <= 6) return type - 1;
  if (type >= 7 && type <= 61) {
    int r = (type - 1) % 5;
    return r == 0 ? 5 : r;
  }
  return 0;
}

double BulletLayer::getRadian(Vec2 origin, Vec2 aim) { return std::atan2(aim.y - origin.y, aim.x - origin.x); }

double BulletLayer::getRadian2(Vec2 origin, Vec2 aim) { return getRadian(origin, aim) / kDegree; }

Vec2 BulletLayer::getSpeedXY(double speed, double radian) {
  return Vec2(static_cast<float>(speed * std::cos(radian)), static_cast<float>(speed * std::sin(radian)));
}

// Both angles are in radians, unlike the degree spreads of the sector functions; the first
// velocity is turned by +angle, the second by -angle.
std::pair<Vec2, Vec2> BulletLayer::getAdjacentDeuceSpeedXY(double speed, double radian, double angle) {
  return {getSpeedXY(speed, radian + angle), getSpeedXY(speed, radian - angle)};
}

std::shared_ptr<Bullet> BulletLayer::createOneBullet2(const std::string& kind, const BulletDataPtr& bulletData,
                                                      Vec2 position, double xSpeed, double ySpeed,
                                                      std::optional<float> rotation) {
  std::shared_ptr<Bullet> bullet = bulletPool->getTargetForPool();
  if (!bullet->getParent()) addChild(bullet);
  // Initialised before speed, kind and position are written, so values left from a pooled bullet's
  // earlier use, or set by the initialisation, cannot win over them.
  bullet->initBullet(bulletData);
  bullet->xSpeed = xSpeed;
  bullet->ySpeed = ySpeed;
  // Written before pushBullet, so the bullet already carries its kind when it is listed.
  bullet->bulletType = kind;
  pushBullet(bullet);
  bullet->setPosition(position);
  if (rotation) bullet->setRotation(*rotation);
  return bullet;
}

// Fires a fan with one shot on the aim line and pairs on both sides, s degrees apart. The total is
// 1 + 2 * halfUp(n), so n 1 and 2 both give three shots and n 3 gives five.
void BulletLayer::createSectorPellet(const std::string& kind, const BulletDataPtr& bulletData,
                                     std::optional<Vec2> origin, Vec2 aim, int n, double s, bool noFlip) {
  if (!origin || !bulletData) return;
  double theta = getRadian(*origin, aim);
  // Sprite rotation runs against the flight angle, hence the minus. A shot flying left has theta
  // 180 degrees, and -180 + 180 leaves the image unturned; with noFlip the unturned image belongs
  // to a shot flying right.
  double r0 = -theta / kDegree + (noFlip ? 0 : 180);
  auto shoot = [&](double directionDegrees, double rotation) {
    Vec2 v = getSpeedXY(bulletData->speed, theta + directionDegrees * kDegree);
    createOneBullet2(kind, bulletData, *origin, v.x, v.y, static_cast<float>(rotation));
  };
  shoot(0, r0);
  for (int i = 1; i <= halfUp(n); ++i) {
    shoot(i * s, r0 - i * s);
    shoot(-i * s, r0 + i * s);
  }
}

// Fires a fan without a centre shot, so the aim line itself stays open. With s 10, n 2 gives shots
// at +5 and -5 degrees, and n 4 adds +15 and -15.
void BulletLayer::createSectorPellet2(const std::string& kind, const BulletDataPtr& bulletData,
                                      std::optional<Vec2> origin, Vec2 aim, int n, double s) {
  if (!origin || !bulletData) return;
  double theta = getRadian(*origin, aim);
  double r0 = -theta / kDegree + 180;
  for (int i = 1; i <= halfUp(n); ++i) {
    double spread = (i - 0.5) * s;
    // The sprite turn lags the flight angle by half a step: the inner pair keeps the aim line's
    // rotation, the next is turned by s.
    double turn = (i - 1) * s;
    Vec2 up = getSpeedXY(bulletData->speed, theta + spread * kDegree);
    createOneBullet2(kind, bulletData, *origin, up.x, up.y, static_cast<float>(r0 - turn));
    Vec2 down = getSpeedXY(bulletData->speed, theta - spread * kDegree);
    createOneBullet2(kind, bulletData, *origin, down.x, down.y, static_cast<float>(r0 + turn));
  }
}

void BulletLayer::createCirclePellet(const std::string& kind, const BulletDataPtr& bulletData,
                                     std::optional<Vec2> origin, Vec2 aim, int n) {
  // The test for n also protects the division of 360 by n below.
  if (!origin || !bulletData || n <= 0) return;
  double theta = getRadian(*origin, aim);
  double r0 = -theta / kDegree + 180;
  double step = 360.0 / n;
  for (int i = 1; i <= n; ++i) {
    // Steps round from the aim line: n 4 gives turns of 90, 180, 270 and 360 degrees, so the last
    // shot flies at the aim.
    Vec2 v = getSpeedXY(bulletData->speed, theta - i * step * kDegree);
    createOneBullet2(kind, bulletData, *origin, v.x, v.y, static_cast<float>(r0 + i * step));
  }
}

// The direction is computed once at launch towards the aim; nothing here steers the bullet later.
void BulletLayer::createTrackOneBullet(const std::string& kind, const BulletDataPtr& bulletData,
                                       std::optional<Vec2> origin, Vec2 aim) {
  if (!origin || !bulletData) return;
  double theta = getRadian(*origin, aim);
  Vec2 v = getSpeedXY(bulletData->speed, theta);
  createOneBullet2(kind, bulletData, *origin, v.x, v.y, static_cast<float>(-theta / kDegree + 180));
}

// Kind and isMonster must agree, otherwise nothing is fired. The aim matters just for monster
// shots, the level just for hero and pet shots.
void BulletLayer::createBullet2(const std::string& kind, const BulletDataPtr& bulletData, std::optional<Vec2> origin,
                                Vec2 aim, bool isMonster, int level) {
  if (!origin || !bulletData) return;
  if (kind == BulletEnum.MONSTER_BULLET && isMonster) {
    createMonsterShot(bulletData, *origin, aim);
  } else if (kind == BulletEnum.HERO_BULLET && !isMonster) {
    createHeroShot(bulletData, *origin, level);
  } else if (kind == BulletEnum.PET_BULLET && !isMonster) {
    createPetShot(bulletData, *origin, level);
  }
}

void BulletLayer::createHeroShot(const BulletDataPtr& bulletData, Vec2 origin, int level) {
  bulletData->bulletState = level;
  for (const Placed& p : heroShot(level)) {
    // One shared record serves the whole volley, so its icon has to be set before each bullet is
    // initialised from it.
    bulletData->icon = kHeroImages + p.image;
    createOneBullet2(BulletEnum.HERO_BULLET, bulletData, origin + Vec2(p.dx, p.dy), 0, 0, std::nullopt);
  }
}

void BulletLayer::createPetShot(const BulletDataPtr& bulletData, Vec2 origin, int level) {
  bulletData->bulletState = level;
  bulletData->icon = kHeroImages + petImage(level);
  // These two levels fire a fan of three at 0, +3 and -3 degrees, aimed at a point beyond the
  // right edge at the same height; the others fire a single shot.
  if (level == 2 || level == 3) {
    Vec2 aim(kScreenWidth + 200, origin.y);
    createSectorPellet(BulletEnum.PET_BULLET, bulletData, origin, aim, 2, 3, true);
  } else {
    createOneBullet2(BulletEnum.PET_BULLET, bulletData, origin, 0, 0, std::nullopt);
  }
}

// Picks the shape of one volley. The types of a group of five share a shape and differ in the
// volleys per burst, so types 12 and 16 look alike but fire 1 and 5 times. Types outside 2 to 61
// fire nothing.
void BulletLayer::createMonsterShot(const BulletDataPtr& bulletData, Vec2 origin, Vec2 hero) {
  const std::string& kind = BulletEnum.MONSTER_BULLET;
  const int type = bulletData->type;
  // An aim at the left edge at the gun's own height, so these fans open round a level leftward
  // line whatever the hero does.
  const Vec2 left(0, origin.y);
  if (type >= 2 && type <= 6) {
    createOneBullet2(kind, bulletData, origin, 0, 0, std::nullopt);
  } else if (type >= 7 && type <= 11) {
    createOneBullet2(kind, bulletData, origin + Vec2(0, -15), 0, 0, std::nullopt);
    createOneBullet2(kind, bulletData, origin + Vec2(0, 15), 0, 0, std::nullopt);
  } else if (type >= 12 && type <= 16) {
    createSectorPellet2(kind, bulletData, origin, left, 2, 10);
  } else if (type >= 17 && type <= 21) {
    createSectorPellet(kind, bulletData, origin, left, 2, 10, false);
  } else if (type >= 22 && type <= 26) {
    createSectorPellet2(kind, bulletData, origin, left, 4, 10);
  } else if (type >= 27 && type <= 31) {
    createSectorPellet(kind, bulletData, origin, left, 3, 10, false);
  } else if (type >= 32 && type <= 36) {
    createCirclePellet(kind, bulletData, origin, hero, 4);
  } else if (type >= 37 && type <= 41) {
    createTrackOneBullet(kind, bulletData, origin, hero);
  } else if (type >= 42 && type <= 46) {
    createSectorPellet2(kind, bulletData, origin, hero, 2, 10);
  } else if (type >= 47 && type <= 51) {
    // A count of 1 still gives a fan of three, because the centre shot is followed by at least one
    // pair.
    createSectorPellet(kind, bulletData, origin, hero, 1, 10, false);
  } else if (type >= 52 && type <= 56) {
    createSectorPellet2(kind, bulletData, origin, hero, 4, 10);
  } else if (type >= 57 && type <= 61) {
    createSectorPellet(kind, bulletData, origin, hero, 3, 10, false);
  }
}

// Queues the volleys as one action sequence on the monster, framed for a big boss by attack
// states. With 3 volleys and a delay of 0.2 a boss fires at 1.0, 1.2 and 1.4 seconds, enters the
// closing state at 1.6 and idles at 2.6. isDying must be callable when there is an action or a big
// boss, setState for a big boss.
void BulletLayer::runBurst(std::function<void()> action, int count, float delay, engine::Node* monster,
                           bool bigBoss, std::function<bool()> isDying, std::function<void(int)> setState) {
  if (!monster) return;
  const bool framed = bigBoss && !isDying();
  std::vector<engine::ActionPtr> steps;
  if (framed) {
    setState(kBossAttackStart);
    steps.push_back(engine::DelayTime::create(1.0));
    steps.push_back(engine::CallFunc::create(std::function<void()>([isDying, setState] {
      // Each step asks again, because the monster may die while the sequence runs and its dying
      // state must not be overwritten.
      if (!isDying()) setState(kAttacking);
    })));
  }
  for (int i = 0; i < count; ++i) {
    steps.push_back(engine::CallFunc::create(std::function<void()>([action, isDying] {
      if (action && !isDying()) action();
    })));
    steps.push_back(engine::DelayTime::create(delay));
  }
  if (framed) {
    steps.push_back(engine::CallFunc::create(std::function<void()>([monster, isDying, setState] {
      if (isDying()) return;
      setState(kBossAttackEnd);
      scheduleOnce(monster, std::function<void()>([isDying, setState] {
        if (!isDying()) setState(kIdle);
      }), 1.0);
    })));
  }
  // A count of 0 without the boss frame leaves nothing to run.
  if (steps.empty()) return;
  monster->runAction(engine::Sequence::create(std::move(steps)));
}

void BulletLayer::createBullet(const std::string& kind, const BulletDataPtr& bulletData, std::optional<Vec2>, Vec2,
                               bool isMonster, int) {
  if (kind != kHeroJGKind || isMonster || !bulletData) return;
  for (int beam = 0; beam < 3; ++beam) {
    // The id moves on between beams but not after the last: a start of 1 gives beams 1, 2 and 3
    // and leaves id at 3. UICombatLayer::setBeamId sets the start.
    if (beam > 0) ++id;
    createJiGuangpao(bulletData);
  }
}

std::shared_ptr<Bullet> BulletLayer::createJiGuangpao(const BulletDataPtr& bulletData) {
  std::shared_ptr<Bullet> beam = bulletPool->getTargetForPool();
  if (!beam->getParent()) addChild(beam);
  beam->initBullet(bulletData);
  beam->bulletType = kHeroJGKind;
  pushBullet(beam);
  // The beam gets its id here, once it is initialised, attached and listed.
  beam->move(id);
  return beam;
}

}  // namespace kx
