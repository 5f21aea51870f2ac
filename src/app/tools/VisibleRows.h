#pragma once
// The rows of a vertical list made as they come into view: a list of thousands makes only the
// rows that the view shows and a view's height above and below them, and the others when
// scrolling brings them that near. Rows once made stay until the list is filled again.
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/base/Node.h"

namespace engine {
class ScrollView;
}

namespace kx {

class VisibleRows {
 public:
  // Makes row `index` (0 is the top row); it is placed by fill.
  using MakeRow = std::function<engine::Node::Ptr(size_t index)>;

  // Empties the list, sizes its inner container for `count` rows of `pitch`, shows its top and
  // makes the rows near the view; the others follow as the list scrolls. Row `index` stands
  // with its lower-left corner at (`left`, top − pitch × (index + 1)).
  static void fill(engine::ScrollView& list, size_t count, float pitch, float left, MakeRow make);
};

}  // namespace kx
