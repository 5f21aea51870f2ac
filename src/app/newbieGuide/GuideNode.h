#pragma once
// The guide's dialog: a panel with a portrait, the step's text and a next button (hidden
// unless a step shows it). It lets touches through to what lies below.
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Sprite;
}

namespace kx {

class GuideNode : public UIBase {
 public:
  static constexpr const char* kLayout = "res/jiaoxue/Node jiaoxue.csb";

  GuideNode() : UIBase("GuideNode") {}

  engine::Panel* panelJiRong = nullptr;
  engine::Text* text = nullptr;
  engine::Sprite* sprite = nullptr;
  engine::Button* button = nullptr;  // the next button

 protected:
  void onCreate() override;
};

}  // namespace kx
