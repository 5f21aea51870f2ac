/*
 * Finds a node's drawer by exact type first, then by dynamic_cast, and remembers the answer.
 */
#include "engine/render/DrawRegistry.h"

#include "engine/base/Node.h"

namespace engine {

const KindDrawer* DrawRegistry::find(Node& node) {
  std::type_index type(typeid(node));
  if (auto it = resolved_.find(type); it != resolved_.end()) return it->second;
  const KindDrawer* found = nullptr;
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (it->type == type) {
      found = &it->drawer;
      break;
    }
  }
  if (!found) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (it->matches(node)) {
        found = &it->drawer;
        break;
      }
    }
  }
  // A miss is stored as null too, so the search runs once per type until add clears the map.
  resolved_[type] = found;
  return found;
}

}  // namespace engine
