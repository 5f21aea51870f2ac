#pragma once
// The one-button notice window: a text and an OK button over the dimmed screen. The button
// hides the window 0.1 s after it is released; the window stays in place to be shown again.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "kxcore/manager/UIBase.h"

namespace kx {

class TiShiLayer : public UIBase {
 public:
  static constexpr const char* kLayout = "res/Public interface/tishi/tishi.csb";

  TiShiLayer() : UIBase("TiShiLayer") {}

  void setStringTxt(const std::string& text);

  engine::Panel* panel = nullptr;
  engine::Text* text = nullptr;
  engine::Button* button = nullptr;

 protected:
  void onCreate() override;
};

}  // namespace kx
