/*
 * Shows the tips and waits for a touch to end on the button, which switches the hero's firing on,
 * starts the map through the parent and removes the popup.
 */
#include "app/combat/ItemAbout.h"

#include "app/combat/UICombatLayer.h"
#include "app/datas/objects/Role.h"
#include "engine/ui/Button.h"

namespace kx {

void ItemAbout::onCreate() {
  addCsbFile(kLayout);
  PanelJiRong = getComponent("Panel_1", "Panel", "0");
  quedingBtn = getComponent<engine::Button>("Button_1", "Button", "43");
  layerBg->setVisible(true);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeNomal);
  if (!quedingBtn) return;
  quedingBtn->addTouchEventListener([this](engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    auto self = ptr();  // the popup outlives its own removal until the handler returns
    auto opener = std::dynamic_pointer_cast<UICombatLayer>(parent.lock());
    // With another kind of parent, or none, the popup just closes.
    if (opener) {
      if (Role* hero = opener->hero()) hero->isbullet = true;
      opener->mapAction();
    }
    removeFromParent();
  });
}

}  // namespace kx
