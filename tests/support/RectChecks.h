#pragma once
// Checks of where laid-out boxes stand to one another.
#include "engine/base/Rect.h"

namespace testsupport {

// No pixel shared: one ends where or before the other starts, on either axis.
inline bool apart(const engine::Rect& a, const engine::Rect& b) {
  return a.getMaxX() <= b.getMinX() || b.getMaxX() <= a.getMinX() || a.getMaxY() <= b.getMinY() ||
         b.getMaxY() <= a.getMinY();
}

}  // namespace testsupport
