#pragma once
// The server box of the login screen. Its creation also loads the task-list file and the
// experience table; on screen it shows the chosen server's number and opens the server list.
// The choice changes only the number shown.
#include <memory>

#include "kxcore/manager/UIBase.h"

namespace engine {
class Button;
class Panel;
class Text;
}  // namespace engine

namespace kx {

class EnterGame : public UIBase {
 public:
  static constexpr const char* kLayout = "res/Select server/jinruyouxi.csb";
  static constexpr int kDefaultServer = 2;
  static constexpr double kFadeDelay = 1.0;
  static constexpr double kFadeSeconds = 1.0;

  EnterGame() : UIBase("EnterGame") {}

  // Shows the idle marker and the number; the first argument has no effect.
  void choseserver(int ignored, int number);
  // `EXPTab` becomes the design table "user_level".
  void AddEXPJson();

  engine::Panel* panelJiRong = nullptr;
  engine::Panel* panelxuanqu = nullptr;    // the box; a tap opens the server list
  engine::Panel* panelbaoman = nullptr;    // full marker, never shown
  engine::Panel* panelkongxian = nullptr;  // idle marker
  engine::Text* text = nullptr;            // the server number
  engine::Button* button = nullptr;        // never shown

 protected:
  void onCreate() override;

 private:
  void openServerList();
};

}  // namespace kx
