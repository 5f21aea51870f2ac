#pragma once
// Button wiring shared by the hub's windows: a button acts when its touch ends, or when it
// begins while `early` answers true (a guide chapter that points at it runs). A touch that
// acted on its beginning does not act again when it ends.
#include <functional>
#include <memory>

#include "engine/ui/Widget.h"

namespace kx {

inline void onButtonTouch(engine::Widget* button, std::function<bool()> early, std::function<void()> act) {
  if (!button) return;
  auto actedOnBegan = std::make_shared<bool>(false);
  button->addTouchEventListener([early = std::move(early), act = std::move(act), actedOnBegan](
                                    engine::Widget*, engine::TouchEventType type) {
    if (type == engine::TouchEventType::Began) {
      *actedOnBegan = early && early();
      if (*actedOnBegan) act();
    } else if (type == engine::TouchEventType::Ended && !*actedOnBegan) {
      act();
    }
  });
}

inline void onButtonEnd(engine::Widget* button, std::function<void()> act) {
  onButtonTouch(button, {}, std::move(act));
}

}  // namespace kx
