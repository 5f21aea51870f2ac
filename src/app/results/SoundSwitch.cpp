/*
 * Turns one tap on a knob or its track into a state change: the caller's `turn` acts first, then
 * `show` stores the state and moves the knob. The listeners keep a pointer to the switch, so it
 * must stay at its address for as long as the buttons can be tapped.
 */
#include "app/results/SoundSwitch.h"

#include <string>
#include <utility>

#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "engine/ui/Button.h"
#include "kxcore/manager/UIBase.h"

namespace kx {

void SoundSwitch::bind(UIBase& window, const char* knobName, const char* panelName, bool on,
                       std::function<void(bool on)> turn) {
  knob_ = window.getComponent<engine::Button>(knobName, "Button");
  panel_ = window.getComponent(panelName, "Panel");
  const std::string name = knobName;
  // "Button_music" becomes "Image_musicTrack". A name without an underscore is used whole, since
  // `npos + 1` wraps to 0.
  const std::string trackName = "Image_" + name.substr(name.find('_') + 1) + "Track";
  track_ = window.getComponent<engine::Widget>(trackName, "ImageView");
  auto flip = [this, turn = std::move(turn)](engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    MusicManager.setEffect(1, Config.MusicType.Effectanniu);
    const bool next = !on_;
    if (turn) turn(next);
    show(next);
  };
  if (knob_) {
    // Taken before the first `show`, which may move the knob. A layout x of 100 gives 44 when off.
    onPlace_ = knob_->getPosition();
    knob_->addTouchEventListener(flip);
  }
  if (track_) {
    track_->setTouchEnabled(true);
    track_->addTouchEventListener(flip);
  }
  show(on);
}

void SoundSwitch::show(bool on) {
  on_ = on;
  if (knob_) knob_->setPosition(on ? onPlace_ : engine::Vec2(onPlace_.x - kKnobTravel, onPlace_.y));
  if (panel_) panel_->setVisible(on);
}

void turnMusic(bool on) {
  if (on) {
    MusicManager.allMusicSwitch = true;
    MusicManager.setMusic(4);
  } else {
    MusicManager.setMusic(3);
    MusicManager.allMusicSwitch = false;
  }
}

void turnEffects(bool on) { MusicManager.allEffectSwitch = on; }

}  // namespace kx
