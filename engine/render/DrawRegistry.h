#pragma once
// Per-kind drawing. A node kind registers what it draws of itself (between its children with
// z < 0 and those with z >= 0) and, optionally, a wrapper around its whole subtree (clipping,
// offscreen layers). A node whose exact kind is not registered uses the nearest registered
// base kind, found by dynamic_cast (the latest registration wins among matches); a node with
// no match draws only its children.
#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/Affine.h"

namespace engine {

class Node;
class Renderer;

struct KindDrawer {
  using DrawFn = std::function<void(Renderer&, Node&, const Affine& world)>;
  using AroundFn =
      std::function<void(Renderer&, Node&, const Affine& world, const std::function<void()>& drawSubtree)>;
  DrawFn draw;
  AroundFn around;
};

class DrawRegistry {
 public:
  template <class T>
  void add(KindDrawer drawer) {
    entries_.push_back(Entry{std::type_index(typeid(T)), [](Node& n) { return dynamic_cast<T*>(&n) != nullptr; },
                             std::move(drawer)});
    resolved_.clear();
  }
  // The drawer for `node`'s kind, or null.
  const KindDrawer* find(Node& node);
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::type_index type;
    bool (*matches)(Node&);
    KindDrawer drawer;
  };
  std::vector<Entry> entries_;
  std::unordered_map<std::type_index, const KindDrawer*> resolved_;
};

// Registers the drawers of every kind the engine has. Each module's drawer file adds its
// registration here (engine/render/Drawers.cpp).
void registerEngineDrawers(DrawRegistry& registry);

}  // namespace engine
