#pragma once
// Delivers the single touch to the touch listeners of the running scene, topmost first (the
// reverse of draw order), and key and text events to its key listeners.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/KeyCode.h"
#include "engine/base/Touch.h"

namespace engine {

class Node;
class TouchListener;
class KeyListener;

class TouchDispatcher {
 public:
  // Host side: queue events; they are delivered at the start of the next frame.
  void handleTouch(TouchPhase phase, const Vec2& location);
  void handleKey(KeyCode key, bool pressed);
  void handleTextInput(const std::string& utf8);
  // Deliver at once (tests, and the frame's input step).
  void dispatchTouch(TouchPhase phase, const Vec2& location);
  void dispatchKey(KeyCode key, bool pressed);
  void dispatchTextInput(const std::string& utf8);
  // Delivers the queued events in arrival order.
  void flushQueue();

  // The global touch switch, counted: touches are dropped while any lock is held.
  void lockTouches() { ++lockCount_; }
  void unlockTouches() {
    if (lockCount_ > 0) --lockCount_;
  }
  // setEnabled(false) takes a lock, setEnabled(true) gives one back.
  void setEnabled(bool enabled) { enabled ? unlockTouches() : lockTouches(); }
  bool isEnabled() const { return lockCount_ == 0; }
  int lockCount() const { return lockCount_; }

  bool isTouchActive() const { return active_; }
  const Touch& currentTouch() const { return touch_; }
  // The listeners that claimed the current touch.
  size_t claimCount() const { return claims_.size(); }

  // Touch listeners of `root`'s tree, topmost first.
  static std::vector<std::shared_ptr<TouchListener>> listenersTopmostFirst(Node* root);
  // Forgets the queue, the claims and the locks (the director's reset).
  void reset();

 private:
  struct Queued {
    enum Kind { TouchEvent, KeyEvent, TextEvent } kind;
    TouchPhase phase;
    Vec2 location;
    KeyCode key;
    bool pressed;
    std::string text;
  };
  void deliverToClaims(TouchPhase phase);
  void began();

  std::deque<Queued> queue_;
  int lockCount_ = 0;
  bool active_ = false;
  Touch touch_;
  std::vector<std::shared_ptr<TouchListener>> claims_;
};

}  // namespace engine
