#pragma once
// An escort pet: a plain node with one skeletal armature and its own shot table. The hero
// moves it and makes it fire; it has no HP and no collision boxes of its own.
#include <memory>

#include "app/datas/BulletData.h"
#include "engine/anim/Armature.h"
#include "engine/base/Node.h"
#include "engine/base/Vec2.h"
#include "kxcore/kxclass.h"

namespace kx {

class Pet : public engine::Node, public kxclass {
 public:
  static constexpr const char* kAnimationFile = "res/ziyuan/jm_zhujuechongwu/jm_zhujuechongwu.ExportJson";
  static constexpr const char* kArmatureName = "jm_zhujuechongwu";

  struct Data {
    int bulletId = 1;
    int id = 1;
    double atk = 0;
  };

  Pet();
  // Builds the pet and its view.
  static std::shared_ptr<Pet> create();

  // Loads the animation file and creates the armature.
  void initView();
  // The entrance flight.
  void initAction();
  // One shot at the power level 0 to 3 through the battle's bullet layer.
  void petCreateBueelt(int power);
  // The world position of the armature's centre plus (30, 0).
  engine::Vec2 getGunPos() const;

  double atk = 0;
  Data data;
  int state = 1;
  BulletDataPtr bulletPetData;
  std::shared_ptr<engine::Armature> armature;
};

}  // namespace kx
