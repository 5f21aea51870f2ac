/*
 * Builds an escort pet in two stages, shot data in the constructor and armature in initView, which
 * create runs in that order; its shots then start from the armature's current world position.
 */
#include "app/datas/objects/Pet.h"

#include "app/combat/BulletLayer.h"
#include "app/datas/BulletEnum.h"
#include "app/datas/DataManager.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/anim/ArmatureDataManager.h"

namespace kx {

Pet::Pet() : kxclass("Pet") {
  // Pet damage is fixed from the stats at creation.
  atk = engine::getNumber(DataManager.petData, "attack");
  data = Data{1, 1, atk};
  bulletPetData = std::make_shared<BulletData>();
  bulletPetData->id = 1;
  bulletPetData->type = 2;
  bulletPetData->speed = 2250;
}

std::shared_ptr<Pet> Pet::create() {
  auto pet = std::make_shared<Pet>();
  pet->initView();
  return pet;
}

void Pet::initView() {
  engine::ArmatureDataManager::getInstance().addArmatureFileInfo(kAnimationFile);
  // A repeated call swaps the armature, so the old one must leave the node first or both would
  // stay attached.
  if (armature) armature->removeFromParent();
  armature = engine::Armature::create(kArmatureName);
  armature->setScale(0.7f);
  armature->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  armature->setPosition(0, 0);
  addChild(armature);
  armature->getAnimation()->play(kArmatureName);
  state = 1;
}

void Pet::initAction() {
  // The net shift is 300 - 100 = 200 to the right in 2.7 seconds, with the same steps as the
  // hero's entrance, so the formation holds.
  runAction(engine::Sequence::create(engine::MoveBy::create(2, engine::Vec2(300, 0)),
                                     engine::MoveBy::create(0.7, engine::Vec2(-100, 0))));
}

void Pet::petCreateBueelt(int power) {
  // The end point reuses the muzzle's y, so a shot from (400, 250) is aimed level at (1160, 250).
  engine::Vec2 gun = getGunPos();
  BulletLayer::getInstance()->createBullet2(BulletEnum.PET_BULLET, bulletPetData, gun,
                                            engine::Vec2(960 + 200, gun.y), false, power);
}

engine::Vec2 Pet::getGunPos() const {
  engine::Vec2 centre = armature ? armature->getWorldPosition() : convertToWorldSpaceAR(engine::Vec2());
  return centre + engine::Vec2(30, 0);
}

}  // namespace kx
