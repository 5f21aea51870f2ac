#pragma once
// Guide helpers: the counted touch lock of the whole game and the guide's dimming layer.
#include <memory>

namespace engine {
class Panel;
}

namespace kx {

class GVutil {
 public:
  static constexpr int kDimOpacity = 178;  // the whole part of 70 % of 255

  // Takes one lock; the first one switches touch dispatch off. Logs "disable touch" and the count.
  static void disableTouch();
  // Gives one lock back; the last one switches touch dispatch on again. Logs "enable touch" and
  // the count. A call without a lock held changes nothing.
  static void enableTouch();
  static int touchLockCount() { return lockCount_; }
  // Forgets the locks this helper holds (a fresh start of the game state).
  static void resetTouchLock();

  // A full-screen, touch-enabled layout with a solid black background at opacity 178.
  static std::shared_ptr<engine::Panel> createUILayer();

 private:
  static inline int lockCount_ = 0;
};

}  // namespace kx
