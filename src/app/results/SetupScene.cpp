/*
 * Wires the settings popup and the exit confirmation to their layouts. Each of the three switches
 * changes the shared setting in `MusicManager` or `Config` as soon as it is tapped and then
 * updates the popup's own copy, so there is no separate apply step. The exit button puts the
 * confirmation on top as a child, and only its confirm button ends the program.
 */
#include "app/results/SetupScene.h"

#include <functional>

#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "engine/base/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "kxcore/tools/Timers.h"

namespace kx {
namespace {

// Binds a button that acts when the touch ends, with or without the click sound first.
engine::Button* bindButton(UIBase& window, const char* name, bool click, std::function<void()> action) {
  // A layout without the button gives null and binds nothing, so code that uses the returned
  // pointer later has to check it.
  auto* button = window.getComponent<engine::Button>(name, "Button");
  if (!button) return nullptr;
  button->addTouchEventListener([click, action = std::move(action)](engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    if (click) MusicManager.setEffect(1, Config.MusicType.Effectanniu);
    action();
  });
  return button;
}

}  // namespace

void SetupScene::onCreate() {
  addCsbFile(kLayoutFile);
  layerBg->setVisible(true);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);

  // The current settings are read before the switches are bound, because `bind` shows the value it
  // is handed.
  music = MusicManager.allMusicSwitch;
  musiceffect = MusicManager.allEffectSwitch;
  zhenpingeffect = Config.shezhiZD;
  musicSwitch.bind(*this, "Button_music", "Panel_musicOn", music, [this](bool on) {
    turnMusic(on);
    music = on;
  });
  effectSwitch.bind(*this, "Button_effect", "Panel_effectOn", musiceffect, [this](bool on) {
    turnEffects(on);
    musiceffect = on;
  });
  shakeSwitch.bind(*this, "Button_shake", "Panel_shakeOn", zhenpingeffect, [this](bool on) {
    Config.shezhiZD = on;
    zhenpingeffect = on;
  });

  // The about button plays its click and does nothing else.
  aboutBtn = bindButton(*this, "Button_about", true, [] {});
  exitBtn = bindButton(*this, "Button_exit", false, [this] { onExit(); });
  backBtn = bindButton(*this, "Button_back", true, [this] { onBack(); });
  quality1 = bindButton(*this, "Button_quality1", false, [this] { onQualityFirst(); });
  quality2 = bindButton(*this, "Button_quality2", false, [this] { onQualitySecond(); });
  qualityMark1 = getComponent("Image_quality1", "ImageView");
  qualityMark2 = getComponent("Image_quality2", "ImageView");
  // Starts in the state `onQualityFirst` leaves, with the second button on show. The marks keep
  // the visibility the layout gives them.
  if (quality1) quality1->setVisible(false);
}

// The popup is hidden, not removed, so its nodes and switch states stay.
void SetupScene::onBack() { setVisible(false); }

void SetupScene::onExit() { addChild(TuiChuiGame::create()); }

// A tap on one quality button hides it and shows the other, so the two take turns.
void SetupScene::onQualitySecond() {
  if (quality1) quality1->setVisible(true);
  if (quality2) quality2->setVisible(false);
  if (qualityMark1) qualityMark1->setVisible(true);
  if (qualityMark2) qualityMark2->setVisible(false);
}

void SetupScene::onQualityFirst() {
  if (quality1) quality1->setVisible(false);
  if (quality2) quality2->setVisible(true);
  if (qualityMark1) qualityMark1->setVisible(false);
  if (qualityMark2) qualityMark2->setVisible(true);
}

// ---------------------------------------------------------------------------------------------

void TuiChuiGame::onCreate() {
  addCsbFile(kLayoutFile);
  panel = getComponent<engine::Panel>("Panel_1", "Panel");
  if (panel) {
    // With the anchor in the middle, the position set next places the panel's centre, not its
    // corner, at the screen centre.
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    panel->setPosition(engine::Director::instance().getCenter());
  }
  layerBg->setVisible(true);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);
  // Ends the program at once: nothing is played, sent or saved.
  confirmBtn = bindButton(*this, "Button_confirm", false, [] { engine::Director::instance().end(); });
  cancelBtn = bindButton(*this, "Button_cancel", false, [this] {
    // The short delay lets the touch listener return before the dialog that holds the button is
    // removed.
    scheduleOnce(this, [this] { removeFromParent(); }, kCancelSeconds);
  });
}

}  // namespace kx
