#pragma once
// A power-up item dropped by a killed monster; it drifts and bounces inside the screen.
#include <string>

#include "engine/base/Sprite.h"

namespace kx {

class DropItem : public engine::Sprite {
 public:
  explicit DropItem(const std::string& image) : engine::Sprite(image) {}

  int id = 0;       // 1 to 6
  int indexid = 0;  // links the item to its particle effect and bubble armature
  int time = 0;     // frame updates spent on screen
  float tx = 5;     // drift in px per frame update
  float ty = 5;
  bool citie = false;
  bool isVisible1 = true;
};

}  // namespace kx
