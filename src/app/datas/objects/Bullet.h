#pragma once
// One projectile on the battle field: a node showing one image, moved one step a frame by the
// bullet layer; or, built from the laser's shot table, one laser beam made of skeletal
// animations running a fixed timeline. Recycled through the bullet layer's pool.
#include <memory>
#include <string>
#include <vector>

#include "app/datas/BulletData.h"
#include "app/tools/CollisionRect.h"
#include "engine/anim/Armature.h"
#include "engine/base/Node.h"
#include "engine/base/Sprite.h"

namespace kx {

class BulletLayer;

class Bullet : public engine::Node {
 public:
  Bullet();
  static std::shared_ptr<Bullet> create() { return std::make_shared<Bullet>(); }

  // Builds the bullet from its shooter's table. A laser table (`id` 7) builds a beam
  // numbered by the owning bullet layer's `id`.
  void initBullet(const BulletDataPtr& bulletData);
  // Starts the beam timeline of a laser beam.
  void move(int beamNumber);

  // The kinds the bullet layer keeps a list of.
  enum class Kind { Other, Hero, Pet, Monster };
  static Kind kindOf(const std::string& bulletType);

  // One frame's movement (f: `allMonsterSpeed`), then the rectangle is rebuilt. `stepAs` is the
  // same for a bullet whose `bulletType` is known to be of that kind.
  void step(double f);
  void stepAs(Kind kind, double f);
  void updateRect();

  // The bounding box in the layer with the centre at the bullet's world position.
  CollisionRect getRect() const;
  // A laser beam's collision rectangles (its current sustain part's collision bones).
  std::vector<CollisionRect> getRects() const;

  // Leaves its kind's list and goes back to the pool.
  void setDead();

  // Pool hooks.
  void resert();
  void myRemoveFromParent();

  BulletDataPtr data;
  double speed = 0;
  double atk = 0;
  double xSpeed = 0;
  double ySpeed = 0;
  std::string bulletType;
  int bulletState = 0;  // the power level of the shot it was fired in
  bool isDead = false;
  CollisionRect rect;   // of the latest frame update
  unsigned life = 0;    // raised at each reset: tells one use of a pooled bullet from the next
  size_t listIndex = 0;   // its place in its kind's list as the bullet layer last wrote it,
  unsigned listEpoch = 0;  // after that many closings of the list this frame

  // Laser beam parts.
  int beamNumber = 0;
  std::shared_ptr<engine::Armature> shanguang;
  std::shared_ptr<engine::Armature> dianci;
  std::shared_ptr<engine::Armature> paoshen;
  std::shared_ptr<engine::Armature> xuli;
  std::shared_ptr<engine::Armature> chixu;
  std::vector<std::string> collisionRects;

 private:
  BulletLayer* owningLayer() const;
  std::shared_ptr<engine::Sprite> image_;  // the image, kept through resets for the next use
  void buildBeam();
};

}  // namespace kx
