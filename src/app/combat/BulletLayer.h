#pragma once
// The battle's bullet layer: holds every bullet as a child, makes bullets for the shooters
// (the shot patterns), keeps one list per kind, culls, moves and files hero, pet and monster
// bullets into one quadtree per kind every frame, and answers the run controller's hit tests.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/datas/BulletData.h"
#include "app/datas/BulletEnum.h"
#include "app/datas/ObjectPool.h"
#include "app/datas/objects/Bullet.h"
#include "app/tools/CollisionRect.h"
#include "app/tools/QuadTree.h"
#include "engine/base/Layer.h"
#include "engine/base/Vec2.h"
#include "kxcore/kxclass.h"

namespace kx {

// The answer of `isCollision`: the hit flag and, when set, the extra value: the position of
// the hero or pet bullet that hit, or the `atk` of the monster bullet removed.
struct CollisionResult {
  bool hit = false;
  bool hasExtra = false;
  engine::Vec2 position;
  double atk = 0;
  explicit operator bool() const { return hit; }
};

class BulletLayer : public engine::Layer, public kxclass {
 public:
  using BulletList = std::vector<std::shared_ptr<Bullet>>;
  static constexpr size_t kPoolCapacity = 300;
  static constexpr size_t kFirstPoolCapacity = 100;
  static constexpr float kScreenWidth = 960;
  static constexpr float kScreenHeight = 640;

  explicit BulletLayer(size_t poolCapacity = kPoolCapacity);
  ~BulletLayer() override;

  // The shared layer: made on first use (pool of 100); with reset a fresh layer (pool of 300)
  // replaces it. The layer replaced is left to its owner.
  static std::shared_ptr<BulletLayer> getInstance(bool reset = false);

  // Starts the per-frame update; starting it again keeps one update a frame.
  void startSchedule();
  void update(float dt) override;

  // Lists the bullet under its kind.
  void pushBullet(const std::shared_ptr<Bullet>& bullet);
  // Unlists the bullet and gives it to the pool; a bullet not listed is left alone.
  void popBullet(Bullet* bullet);

  // Takes a laser beam whose timeline has ended out of the laser list and gives it to the pool.
  void unlistBeam(Bullet* beam);

  // The hit test of a target's rectangles against the bullets of one kind ("HERO_BULLET",
  // "PET_BULLET" or "MONSTER_BULLET"); overlapping bullets are removed.
  CollisionResult isCollision(const std::vector<CollisionRect>& rects, const std::string& kind);

  // Stops the update and removes every child (bullets listed and pooled).
  void clearLayer();

  // One frame's cull, step and filing of one kind.
  void setRoleBulletMove();
  void setPetBulletMove();
  void setMonsterBulletMove();

  // --- shot patterns ---
  // One shot: monster patterns for "MONSTER_BULLET" with isMonster, the hero's pattern for
  // "HERO_BULLET" and the pets' for "PET_BULLET" without it, by power level; else nothing.
  void createBullet2(const std::string& kind, const BulletDataPtr& bulletData, std::optional<engine::Vec2> origin,
                     engine::Vec2 aim, bool isMonster, int level = 0);
  // The laser: three beams for "HERO_JG", numbered from `id`.
  void createBullet(const std::string& kind, const BulletDataPtr& bulletData, std::optional<engine::Vec2> origin,
                    engine::Vec2 aim, bool isMonster, int extra = 0);
  // A burst of `count` volleys `delay` seconds apart as one timed sequence on the monster,
  // framed by the boss attack states for a big boss. M needs `isBoss`, `getState()` and
  // `setState(int)`, and is a node.
  template <class M>
  void createDfnCallBack(std::function<void()> action, int count, float delay, M* monster) {
    if (!monster) return;
    runBurst(std::move(action), count, delay, monster, monster->isBoss,
             [monster] { return monster->getState() == kMonsterDying; },
             [monster](int state) { monster->setState(state); });
  }

  // Volleys in one burst of a monster bullet pattern type (0: the type fires none).
  static int burstVolleys(int type);

  // Building blocks.
  std::shared_ptr<Bullet> createOneBullet2(const std::string& kind, const BulletDataPtr& bulletData,
                                           engine::Vec2 position, double xSpeed, double ySpeed,
                                           std::optional<float> rotation);
  void createSectorPellet(const std::string& kind, const BulletDataPtr& bulletData, std::optional<engine::Vec2> origin,
                          engine::Vec2 aim, int n, double s, bool noFlip);
  void createSectorPellet2(const std::string& kind, const BulletDataPtr& bulletData,
                           std::optional<engine::Vec2> origin, engine::Vec2 aim, int n, double s);
  void createCirclePellet(const std::string& kind, const BulletDataPtr& bulletData, std::optional<engine::Vec2> origin,
                          engine::Vec2 aim, int n);
  void createTrackOneBullet(const std::string& kind, const BulletDataPtr& bulletData,
                            std::optional<engine::Vec2> origin, engine::Vec2 aim);
  // One laser beam, numbered by `id`.
  std::shared_ptr<Bullet> createJiGuangpao(const BulletDataPtr& bulletData);

  // Velocity (hundredths of a pixel a frame) for a direction in radians.
  static engine::Vec2 getSpeedXY(double speed, double radian);
  // The velocities for radian + angle and radian − angle.
  static std::pair<engine::Vec2, engine::Vec2> getAdjacentDeuceSpeedXY(double speed, double radian, double angle);
  // The direction of aim − origin, in radians and in degrees.
  static double getRadian(engine::Vec2 origin, engine::Vec2 aim);
  static double getRadian2(engine::Vec2 origin, engine::Vec2 aim);

  BulletList bulletList;
  BulletList petBulletList;
  BulletList monsterBulletList;
  BulletList jiguangbulletList;
  std::shared_ptr<ObjectPool<Bullet>> bulletPool;
  int id = 1;
  std::unique_ptr<kx::QuadTree> QuadTree;
  std::unique_ptr<kx::QuadTree> QuadTree2;
  std::unique_ptr<kx::QuadTree> QuadTree3;

  static constexpr int kMonsterDying = 5;

 private:
  // A bullet's rectangle as filed this frame. The bullet stays alive until the next filing:
  // it is listed, pooled or, when dropped by a full pool, held in `dropped_`.
  struct FiledRect : CollisionRect {
    Bullet* bullet = nullptr;
    unsigned life = 0;
  };

  void cullStepAndFile(BulletList& list, std::vector<FiledRect>& filed, kx::QuadTree& tree, Bullet::Kind kind,
                       double f);
  // Gives an unlisted bullet to the pool; with `batch` a bullet the full pool drops is
  // detached by the next detachDropped, with the others of the same pass.
  void recycle(std::shared_ptr<Bullet> bullet, bool batch = false);
  void detachDropped();
  // Hit tests close a list up without telling the bullets that move: each closing notes the
  // places it took, and a bullet's place is its written index moved down by the closings since
  // it was written. A frame's first pass writes every index again and forgets the closings.
  struct Closings {
    std::vector<size_t> places;  // every closing's places taken, ascending within a closing
    std::vector<size_t> ends;    // where each closing's places end in `places`
  };
  Closings& closingsOf(const BulletList& list);
  void writePlace(BulletList& list, size_t at);
  // The bullet's place in the list; the list's size when it is not there.
  size_t placeOf(BulletList& list, const Bullet* bullet);
  // Takes the bullet out of its list, keeping the order; the listed position is found through
  // the index the bullet keeps, a search only when the list was changed behind the layer.
  std::shared_ptr<Bullet> unlist(BulletList& list, Bullet* bullet);
  BulletList* listFor(const std::string& kind);
  void createHeroShot(const BulletDataPtr& bulletData, engine::Vec2 origin, int level);
  void createPetShot(const BulletDataPtr& bulletData, engine::Vec2 origin, int level);
  void createMonsterShot(const BulletDataPtr& bulletData, engine::Vec2 origin, engine::Vec2 aim);
  void runBurst(std::function<void()> action, int count, float delay, engine::Node* monster, bool bigBoss,
                std::function<bool()> isDying, std::function<void(int)> setState);

  std::vector<FiledRect> filedHero_;
  std::vector<FiledRect> filedPet_;
  std::vector<FiledRect> filedMonster_;
  std::vector<std::shared_ptr<Bullet>> dropped_;
  std::vector<engine::Node*> detaching_;
  std::vector<std::pair<size_t, Bullet*>> hitNow_;  // one hit test's removals: listed index, bullet
  std::vector<std::pair<size_t, Bullet*>> byPlace_;
  std::vector<std::shared_ptr<Bullet>> taken_;
  Closings closings_[4];  // of bulletList, petBulletList, monsterBulletList, jiguangbulletList
};

}  // namespace kx
