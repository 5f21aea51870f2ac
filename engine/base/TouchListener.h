#pragma once
// A one-by-one touch listener bound to a node. onBegan claims the touch by returning true; the
// claimant gets the later phases. A swallowing claim keeps the touch from listeners below.
// Plain listeners are not filtered by visibility: they see touches anywhere on the screen.
#include <functional>
#include <memory>

#include "engine/base/Touch.h"

namespace engine {

class Node;

class TouchListener {
 public:
  using BeganFn = std::function<bool(const Touch&)>;
  using PhaseFn = std::function<void(const Touch&)>;

  static std::shared_ptr<TouchListener> create() { return std::make_shared<TouchListener>(); }

  BeganFn onBegan;
  PhaseFn onMoved;
  PhaseFn onEnded;
  PhaseFn onCancelled;

  void setSwallowTouches(bool swallow) { swallow_ = swallow; }
  bool isSwallowTouches() const { return swallow_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  // The node it is attached to, or null.
  Node* getNode() const { return node_; }
  bool isAttached() const { return node_ != nullptr; }

 private:
  friend class Node;
  friend class TouchDispatcher;
  bool swallow_ = false;
  bool enabled_ = true;
  Node* node_ = nullptr;
};

}  // namespace engine
