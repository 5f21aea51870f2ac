#pragma once
// Merging material stacks into `materials` of the player record.
#include "engine/io/Json.h"

namespace kx {

struct MaterialTable {
  // Adds the stack's count to every stack of the same material, or appends the stack.
  void addMaterial(const engine::Value& stack) const;
};

inline MaterialTable Material;

}  // namespace kx
