#pragma once
// Key and text-input events for a node. Every listener of a node in the running scene gets
// them, hidden or not; the touch switch does not block them.
#include <functional>
#include <memory>
#include <string>

#include "engine/base/KeyCode.h"

namespace engine {

class Node;

class KeyListener {
 public:
  static std::shared_ptr<KeyListener> create() { return std::make_shared<KeyListener>(); }

  std::function<void(KeyCode)> onKeyPressed;
  std::function<void(KeyCode)> onKeyReleased;
  std::function<void(const std::string& utf8)> onTextInput;

  Node* getNode() const { return node_; }
  bool isAttached() const { return node_ != nullptr; }

 private:
  friend class Node;
  friend class TouchDispatcher;
  Node* node_ = nullptr;
};

}  // namespace engine
