#pragma once
// The settings popup `SetupScene` (music, sound effects, the battle's screen shake, a
// two-state quality choice that nothing reads) and the exit confirmation `TuiChuiGame` that
// it opens. Neither sends a server message nor stores anything.
#include <memory>

#include "app/results/SoundSwitch.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Button;
class Node;
class Panel;
}  // namespace engine

namespace kx {

class SetupScene : public UIBase {
 public:
  static constexpr const char* kLayoutFile = "res/Set up/set up.csb";

  SetupScene() : UIBase("SetupScene") {}
  static std::shared_ptr<SetupScene> create() { return UIBase::create<SetupScene>(); }

  void onBack();
  void onExit();
  void onQualityFirst();
  void onQualitySecond();

  bool music = true;
  bool musiceffect = true;
  bool zhenpingeffect = true;
  SoundSwitch musicSwitch;
  SoundSwitch effectSwitch;
  SoundSwitch shakeSwitch;
  engine::Button* aboutBtn = nullptr;
  engine::Button* exitBtn = nullptr;
  engine::Button* backBtn = nullptr;
  engine::Button* quality1 = nullptr;
  engine::Button* quality2 = nullptr;
  engine::Node* qualityMark1 = nullptr;
  engine::Node* qualityMark2 = nullptr;

 protected:
  void onCreate() override;
};

class TuiChuiGame : public UIBase {
 public:
  static constexpr const char* kLayoutFile = "res/Public interface/tui chu you xi/tuichuyouxi.csb";
  static constexpr double kCancelSeconds = 0.1;

  TuiChuiGame() : UIBase("TuiChuiGame") {}
  static std::shared_ptr<TuiChuiGame> create() { return UIBase::create<TuiChuiGame>(); }

  engine::Panel* panel = nullptr;
  engine::Button* confirmBtn = nullptr;
  engine::Button* cancelBtn = nullptr;

 protected:
  void onCreate() override;
};

}  // namespace kx
