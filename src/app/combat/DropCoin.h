#pragma once
// A crystal or medal dropped by a killed monster.
#include <string>

#include "engine/base/Sprite.h"

namespace kx {

class DropCoin : public engine::Sprite {
 public:
  static constexpr int kBlueCrystal = 1;
  static constexpr int kMedal = 2;
  static constexpr int kPurpleCrystal = 3;

  explicit DropCoin(const std::string& image) : engine::Sprite(image) {}

  int biaoji = kBlueCrystal;
  int indexid = 0;     // links the object to its trail and particle effect
  bool citie = false;  // caught by a magnet: every later magnet pulls it from any distance
};

}  // namespace kx
