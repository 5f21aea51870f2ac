/*
 * Both searches share one recursive depth-first walk, which stops at the first match and gives
 * null when nothing matches.
 */
#include "engine/ui/NodeSearch.h"

namespace engine {
namespace {

template <class Pred>
Node* findFirst(Node* node, const Pred& pred) {
  // A null root passed to either search ends here.
  if (!node) return nullptr;
  if (pred(*node)) return node;
  for (const auto& child : node->getChildren())
    if (Node* hit = findFirst(child.get(), pred)) return hit;
  return nullptr;
}

}  // namespace

Node* findByName(Node* root, const std::string& name) {
  return findFirst(root, [&](const Node& n) { return n.getName() == name; });
}

Node* findByTag(Node* root, int tag) {
  return findFirst(root, [&](const Node& n) { return n.getTag() == tag; });
}

}  // namespace engine
