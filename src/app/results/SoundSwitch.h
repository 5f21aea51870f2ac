#pragma once
// One switch of the pause menus and the settings popup: a knob button on a track, beside an
// "on" panel. The track of knob "Button_X" is the image "Image_XTrack"; a tap on either turns it.
// The panel is visible exactly while the switch is on; the knob stands at its layout place
// when on and `kKnobTravel` px to the left of it when off.
#include <functional>

#include "engine/base/Vec2.h"

namespace engine {
class Button;
class Node;
class Widget;
}  // namespace engine

namespace kx {

class UIBase;

class SoundSwitch {
 public:
  static constexpr float kKnobTravel = 56;

  // Binds the knob, its track and the panel of `window` by name (any may be missing: the switch
  // then only keeps its state) and shows `on`. A tap on the knob or the track plays the click and calls
  // `turn(newState)`; the switch shows the new state once `turn` is done.
  void bind(UIBase& window, const char* knobName, const char* panelName, bool on,
            std::function<void(bool on)> turn);
  void show(bool on);
  bool isOn() const { return on_; }
  engine::Button* knob() const { return knob_; }
  engine::Widget* track() const { return track_; }

 private:
  engine::Button* knob_ = nullptr;
  engine::Widget* track_ = nullptr;
  engine::Node* panel_ = nullptr;
  engine::Vec2 onPlace_;
  bool on_ = false;
};

// What the music switch does everywhere: off pauses the track while the switch still lets it,
// then closes the switch; on opens the switch first and then resumes the track.
void turnMusic(bool on);
// The sound-effect switch alone (nothing else changes).
void turnEffects(bool on);

}  // namespace kx
