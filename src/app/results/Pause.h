#pragma once
// The battle's pause menus: `Pause` for endless runs, `Mpause` for adventure levels. The HUD
// pauses the game loop and opens a new menu at every tap on its pause button. A menu switches
// music and sound effects, continues the battle (and stays attached, hidden), restarts it
// through the retry dialog, or leaves it for the hub (endless) or the level map (adventure).
#include <memory>
#include <string>

#include "app/results/SoundSwitch.h"
#include "app/results/StrengthTishi.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace kx {

class UICombatLayer;

class Pause : public UIBase, public RetryDialogOpener {
 public:
  static constexpr const char* kLayoutFile = "res/Pause/Pause endless mode.csb";
  static constexpr int kZOrder = 22;
  static constexpr double kLeaveFade = 0.5;

  Pause() : UIBase("Pause") {}
  static std::shared_ptr<Pause> create() { return UIBase::create<Pause>(); }

  // Stores the battle controller, which the menu clears when the battle is left or restarted.
  void setParent(const std::shared_ptr<engine::Node>& controller) override;
  // Clears the battle under the menu (the retry dialog calls it when a restart succeeds).
  void setcleartData() override;

  void onContinue();
  void onRestart();
  void onLeave();

  bool music = true;
  bool musiceffect = true;
  SoundSwitch musicSwitch;
  SoundSwitch effectSwitch;
  engine::Button* continueBtn = nullptr;
  engine::Button* restartBtn = nullptr;
  engine::Button* leaveBtn = nullptr;

 protected:
  explicit Pause(std::string className) : UIBase(std::move(className)) {}
  void onCreate() override;
  virtual const char* layoutFile() const { return kLayoutFile; }
  // What the sound-effect switch does besides the switch itself.
  virtual void effectsTurned(bool /*on*/) {}
  // Whether the retry dialog is marked (`Leixing` 1).
  virtual bool marksRetry() const { return false; }
  // Ends the battle and enters the next scene.
  virtual void leaveBattle();
  // The battle's textures, animation data and sprite frames are dropped, but for what the hub
  // preloaded.
  static void dropBattleCaches();
  UICombatLayer* controller() const;

 private:
  void bindButton(engine::Button*& field, const char* name, void (Pause::*action)());
};

class Mpause : public Pause {
 public:
  static constexpr const char* kLayoutFile = "res/Pause/Pause adventure.csb";

  Mpause() : Pause("Mpause") {}
  static std::shared_ptr<Mpause> create() { return UIBase::create<Mpause>(); }

  // The three star-task texts from the level's thresholds; the star marks hidden.
  void setData();

  engine::Text* starText1 = nullptr;
  engine::Text* starText2 = nullptr;
  engine::Text* starText3 = nullptr;
  engine::Node* start1 = nullptr;
  engine::Node* start2 = nullptr;
  engine::Node* start3 = nullptr;

 protected:
  void onCreate() override;
  const char* layoutFile() const override { return kLayoutFile; }
  void effectsTurned(bool on) override;
  bool marksRetry() const override { return true; }
  void leaveBattle() override;
};

}  // namespace kx
