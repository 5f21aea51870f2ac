/*
 * Binds the dialog's pieces once at creation and leaves text, placing and visibility to the
 * caller, which checks the pointers for null before using them.
 */
#include "app/newbieGuide/GuideNode.h"

#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "engine/base/Sprite.h"
#include "kxcore/wire/KxLog.h"

namespace kx {

void GuideNode::onCreate() {
  addCsbFile(kLayout);
  panelJiRong = getComponent<engine::Panel>("Panel_1", "Panel", "71");
  text = getComponent<engine::Text>("Text_1", "Text", "17");
  sprite = getComponent<engine::Sprite>("Sprite_1", "Sprite", "288");
  button = getComponent<engine::Button>("Button_1", "Button", "743");
  if (button) {
    button->setVisible(false);
    // Acting on Ended alone gives one sound per tap; the step itself is completed by the overlay's
    // touch area, not here.
    button->addTouchEventListener([](engine::Widget*, engine::TouchEventType type) {
      if (type != engine::TouchEventType::Ended) return;
      log("下一步按钮");
      MusicManager.setEffect(1, Config.MusicType.Effectanniu);
    });
  }
  layerBg->setVisible(false);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);
}

}  // namespace kx
