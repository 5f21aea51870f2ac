#pragma once
// The retry dialog: asks the player to confirm another attempt at the battle just played. On
// confirm it asks the server for a fight of the current mode (1003); when the server agrees it
// spends the stamina, lowers the level's fights left in adventure mode, lets a pause menu clear
// the battle under it and switches straight to a new battle scene. A refusal shows the server's
// reason as a toast and leaves the dialog open.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace kx {

// An opener that has a battle under it (the pause menus): the dialog asks it to clear that
// battle before the new one starts.
class RetryDialogOpener {
 public:
  virtual ~RetryDialogOpener() = default;
  virtual void setcleartData() = 0;
};

class StrengthTishi : public UIBase {
 public:
  static constexpr const char* kLayout = "res/Pause/chongxinkaishi.csb";
  static constexpr const char* kToastImage = "tishi_image_wenzikuang.png";
  static constexpr int kFightMsg = 1003;
  static constexpr double kToastFadeSeconds = 1.5;
  static constexpr double kMarkedCancelSeconds = 0.1;
  static constexpr double kNewBattleFade = 0.5;

  StrengthTishi() : UIBase("StrengthTishi") {}

  void setXIanshiTxt(const std::string& value);
  // Marks the dialog (the openers pass 1).
  void Leixing(int value) { setleixing = value; }
  void setwujin(int value) { wujinmoshi = value; }

  // The confirm button's request for the current mode.
  void confirm();
  // The endless request and the adventure request.
  void netServer();
  void MnetServer();
  // The dialog's own toast at the screen centre, fading out over 1.5 s.
  void TiShiKuang(const std::string& value);
  // True while a fight request of this dialog is out.
  bool isRequestOut() const { return requestOut_; }

  std::optional<int> setleixing;
  std::optional<int> wujinmoshi;
  engine::Text* text = nullptr;
  engine::Button* QuxiaoBtn = nullptr;
  engine::Button* QueDingBtn = nullptr;
  std::vector<std::shared_ptr<engine::Node>> tishiTab;

 protected:
  void onCreate() override;

 private:
  void onEndlessReply(const engine::Value& reply);
  void onAdventureReply(const engine::Value& reply);
  // Clears the battle under a pause menu, resumes the game loop and enters a new battle.
  void startNewBattle(bool clearOpener, bool whiteFade);
  void cancel();

  bool requestOut_ = false;
};

}  // namespace kx
