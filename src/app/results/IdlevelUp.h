#pragma once
// The player level-up popup: the new level with the gold and stamina it grants, after a one
// second build-up. The opener grants the rewards itself; the popup changes no data. Its OK
// button runs the opener's function; a touch on the dim background closes it.
#include <functional>
#include <memory>
#include <vector>

#include "kxcore/manager/UIBase.h"

namespace engine {
class Button;
class LabelAtlas;
class Node;
class TouchListener;
}  // namespace engine

namespace kx {

class IdlevelUp : public UIBase {
 public:
  static constexpr const char* kLayout = "res/Public interface/ID level up/ID LEVEL UP.csb";
  static constexpr const char* kLevelDigits = "res/Public interface/ID level up/shengji_num_dengji.png";
  static constexpr const char* kAmountDigits = "res/Public interface/ID level up/shengji_num_jinbi.png";
  static constexpr const char* kSparkle = "SJ_jm_sg";
  static constexpr double kRemoveSeconds = 0.1;
  static constexpr double kShowAllSeconds = 1.0;

  IdlevelUp() : UIBase("IdlevelUp") {}

  // Sets the figures; a callback given replaces the stored one, none keeps it.
  void setCYtxt(long long gold, long long strength, long long level, std::function<void()> closeCallback = {});

  long long shengjiGold = 0;
  long long zuanshinum = 0;
  std::function<void()> callback;

  engine::Button* konwBtn = nullptr;
  std::shared_ptr<engine::LabelAtlas> levelLabel;
  std::shared_ptr<engine::LabelAtlas> goldLabel;
  std::shared_ptr<engine::LabelAtlas> strengthLabel;

 protected:
  void onCreate() override;

 private:
  void buildUp();
  void onOk();
  void closeByBackground();
  // Runs the opener's function once, whichever way the popup goes.
  void runCallback();

  std::vector<engine::Node*> lateParts_;  // shown together with the OK button
  std::shared_ptr<engine::TouchListener> bgClose_;
  bool leaving_ = false;
  bool callbackRun_ = false;
};

}  // namespace kx
