#pragma once
#include <memory>
#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

struct Texture;

// A rectangle of a sprite sheet.
struct SpriteFrame {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;            // in the sheet's pixels, y down from the top (as the sheet stores it)
  bool rotated = false; // stored turned 90° clockwise in the sheet
  Vec2 offset;          // of the trimmed rectangle's centre from the original's centre
  Size originalSize;    // the untrimmed size: the sprite's content size
};

}  // namespace engine
