#pragma once
// The shot table of one shooter, shared by every bullet made from it.
#include <memory>
#include <string>

namespace kx {

struct BulletData {
  int id = 1;          // 1 hero and pet shots, 2 monster shots, 7 a laser beam
  int type = 1;        // pattern: 1 hero, 2 pets, 1-61 monsters, 7 laser
  double speed = 0;    // hundredths of a pixel per frame
  double atk = 0;      // damage of a monster bullet to the hero; the hero's attack for its shots
  std::string icon;    // image path
  bool isRotation = false;
  int bulletState = 0;  // power level of the shot being made (hero and pets)
};

using BulletDataPtr = std::shared_ptr<BulletData>;

}  // namespace kx
