#pragma once
#include <string>

#include "engine/base/Size.h"

namespace engine {

// An image known to the engine: its path and pixel size. The front end loads the pixels.
struct Texture {
  std::string path;      // as asked for
  std::string fullPath;  // resolved through the search paths; empty when missing
  Size size;             // from the PNG header; the default box size when missing
  bool missing = false;
};

}  // namespace engine
