#pragma once
// Image-backed widgets take the size of their image while they have no size of their own.
#include <string>

#include "engine/base/Node.h"
#include "engine/base/TextureCache.h"

namespace engine {

inline void adaptSizeToImage(Node& node, const std::string& path) {
  if (path.empty()) return;
  const Size& size = node.getContentSize();
  if (size.width == 0 && size.height == 0) node.setContentSize(TextureCache::instance().imageSize(path));
}

}  // namespace engine
