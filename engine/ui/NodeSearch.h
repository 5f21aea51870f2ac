#pragma once
// Searches of a whole subtree, the root included, any kind of node, a parent before its
// children and children in child order.
#include <string>

#include "engine/base/Node.h"

namespace engine {

Node* findByName(Node* root, const std::string& name);
Node* findByTag(Node* root, int tag);

template <class T>
T* findByName(Node* root, const std::string& name) {
  return dynamic_cast<T*>(findByName(root, name));
}

}  // namespace engine
