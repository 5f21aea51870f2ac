/*
 * Queues host input and delivers it to listeners found by walking the running scene's node tree. A
 * touch is a small state machine: Began offers it to listeners and records those that claim it,
 * later phases go to these claimants only, and Ended or Cancelled clears them. Keys and text have
 * no claims and reach each listener on a running node. Callbacks may detach listeners, remove
 * nodes or reset the dispatcher, so delivery works on copies and checks the node again before each
 * call.
 */
#include "engine/base/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/base/Guard.h"
#include "engine/base/KeyListener.h"
#include "engine/base/Node.h"
#include "engine/base/Scene.h"
#include "engine/base/TouchListener.h"

namespace engine {
namespace {

// Draw order: children with negative z, the node, then children with z >= 0.
template <class L, class Get>
void collectInDrawOrder(Node* node, std::vector<std::shared_ptr<L>>& out, Get get) {
  const auto& children = node->getChildren();
  // Needs the children sorted by z, since the first loop stops at the first child that is not
  // negative. With z of -1, 0 and 2 the order is the -1 child, the node's own listeners, then the
  // 0 and 2 children.
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectInDrawOrder(children[i].get(), out, get);
  const auto& own = get(node);
  out.insert(out.end(), own.begin(), own.end());
  for (; i < children.size(); ++i) collectInDrawOrder(children[i].get(), out, get);
}

std::vector<std::shared_ptr<KeyListener>> keyListenersTopmostFirst(Node* root) {
  std::vector<std::shared_ptr<KeyListener>> out;
  if (!root) return out;
  collectInDrawOrder(root, out, [](Node* n) -> const auto& { return n->keyListeners(); });
  std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace

std::vector<std::shared_ptr<TouchListener>> TouchDispatcher::listenersTopmostFirst(Node* root) {
  std::vector<std::shared_ptr<TouchListener>> out;
  if (!root) return out;
  collectInDrawOrder(root, out, [](Node* n) -> const auto& { return n->touchListeners(); });
  std::reverse(out.begin(), out.end());
  return out;
}

void TouchDispatcher::handleTouch(TouchPhase phase, const Vec2& location) {
  queue_.push_back(Queued{Queued::TouchEvent, phase, location, KeyCode::Unknown, false, {}});
}

void TouchDispatcher::handleKey(KeyCode key, bool pressed) {
  // The touch phase and location are only fillers here; flushQueue reads the fields that belong to
  // the event's kind.
  queue_.push_back(Queued{Queued::KeyEvent, TouchPhase::Began, {}, key, pressed, {}});
}

void TouchDispatcher::handleTextInput(const std::string& utf8) {
  queue_.push_back(Queued{Queued::TextEvent, TouchPhase::Began, {}, KeyCode::Unknown, false, utf8});
}

void TouchDispatcher::flushQueue() {
  // Events queued by a handler wait for the next flush. The empty check covers a handler that
  // calls reset().
  size_t n = queue_.size();
  for (size_t i = 0; i < n && !queue_.empty(); ++i) {
    Queued e = std::move(queue_.front());
    queue_.pop_front();
    switch (e.kind) {
      case Queued::TouchEvent: dispatchTouch(e.phase, e.location); break;
      case Queued::KeyEvent: dispatchKey(e.key, e.pressed); break;
      case Queued::TextEvent: dispatchTextInput(e.text); break;
    }
  }
}

void TouchDispatcher::dispatchTouch(TouchPhase phase, const Vec2& location) {
  // The lock is tested at delivery, so an event queued before the lock was taken is dropped as
  // well.
  if (lockCount_ > 0) return;
  if (phase == TouchPhase::Began) {
    // A new Began while a touch is active first cancels the old one, so its claimants get a
    // closing phase. This comes before the fading test, so the old touch ends even when the new
    // one is refused.
    if (active_) {
      touch_.previousLocation = touch_.location;
      deliverToClaims(TouchPhase::Cancelled);
      claims_.clear();
      active_ = false;
    }
    if (Director::instance().isFading()) return;
    touch_ = Touch{};
    touch_.id = 0;
    touch_.phase = phase;
    touch_.location = touch_.previousLocation = touch_.startLocation = location;
    // Set before the callbacks so that they already see an active touch, and withdrawn below when
    // nobody claims it.
    active_ = true;
    began();
    if (claims_.empty()) active_ = false;
    return;
  }
  // Without an active touch, Moved, Ended and Cancelled are ignored, for example after a Began
  // that no listener claimed.
  if (!active_) return;
  touch_.previousLocation = touch_.location;
  touch_.location = location;
  touch_.phase = phase;
  deliverToClaims(phase);
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
    claims_.clear();
    active_ = false;
  }
}

void TouchDispatcher::began() {
  std::shared_ptr<Scene> scene = Director::instance().getRunningScene();
  if (!scene) return;
  std::vector<std::shared_ptr<TouchListener>> listeners = listenersTopmostFirst(scene.get());
  for (const auto& listener : listeners) {
    Node* node = listener->node_;
    // Tested for each listener at its turn, because an earlier callback may have detached or
    // disabled it or stopped its node.
    if (!node || !listener->enabled_ || !node->isRunning()) continue;
    // The strong reference keeps the node alive through the callback, even if the callback removes
    // it from the tree.
    std::shared_ptr<Node> keep = node->weak_from_this().lock();
    if (!keep) continue;
    // Calling a copy lets the callback replace or clear the listener's own handler while it runs.
    TouchListener::BeganFn fn = listener->onBegan;
    bool claimed = false;
    if (fn) guardedCall("touch began", [&] { claimed = fn(touch_); });
    // A listener that detached itself during the callback gets no claim, even if it returned true.
    if (!claimed || !listener->node_) continue;
    claims_.push_back(listener);
    if (listener->swallow_) break;
  }
}

void TouchDispatcher::deliverToClaims(TouchPhase phase) {
  // Callbacks can change the claims, for instance through reset() or a nested dispatch, so the
  // loop runs over a copy.
  std::vector<std::shared_ptr<TouchListener>> targets = claims_;
  Touch touch = touch_;
  // The phase is set on the copy because the cancel path in dispatchTouch leaves touch_.phase as
  // it was.
  touch.phase = phase;
  for (const auto& listener : targets) {
    // Only attachment is tested here: a claimant disabled in the middle of a touch still receives
    // the remaining phases.
    Node* node = listener->node_;
    if (!node) continue;
    std::shared_ptr<Node> keep = node->weak_from_this().lock();
    if (!keep) continue;
    TouchListener::PhaseFn fn;
    switch (phase) {
      case TouchPhase::Moved: fn = listener->onMoved; break;
      case TouchPhase::Ended: fn = listener->onEnded; break;
      case TouchPhase::Cancelled: fn = listener->onCancelled; break;
      case TouchPhase::Began: break;
    }
    if (fn) guardedCall("touch listener", [&] { fn(touch); });
  }
}

void TouchDispatcher::dispatchKey(KeyCode key, bool pressed) {
  std::shared_ptr<Scene> scene = Director::instance().getRunningScene();
  if (!scene) return;
  // The list is built before the first callback runs. Nodes added during delivery miss this event,
  // and nodes stopped during it are skipped.
  for (const auto& listener : keyListenersTopmostFirst(scene.get())) {
    Node* node = listener->node_;
    if (!node || !node->isRunning()) continue;
    std::shared_ptr<Node> keep = node->weak_from_this().lock();
    if (!keep) continue;
    std::function<void(KeyCode)> fn = pressed ? listener->onKeyPressed : listener->onKeyReleased;
    if (fn) guardedCall("key listener", [&] { fn(key); });
  }
}

void TouchDispatcher::dispatchTextInput(const std::string& utf8) {
  std::shared_ptr<Scene> scene = Director::instance().getRunningScene();
  if (!scene) return;
  for (const auto& listener : keyListenersTopmostFirst(scene.get())) {
    Node* node = listener->node_;
    if (!node || !node->isRunning()) continue;
    std::shared_ptr<Node> keep = node->weak_from_this().lock();
    if (!keep) continue;
    std::function<void(const std::string&)> fn = listener->onTextInput;
    if (fn) guardedCall("text input listener", [&] { fn(utf8); });
  }
}

// Claimants get no Cancelled call from this; the touch is simply forgotten.
void TouchDispatcher::reset() {
  queue_.clear();
  lockCount_ = 0;
  active_ = false;
  claims_.clear();
  touch_ = Touch{};
}

}  // namespace engine
