/*
 * Shows one server's number and state and, on a tap, reports the number to the server box and
 * closes the list. The way there runs over two parent links, from the row to its ServerSelect and
 * from that to the EnterGame box. The list reuses its rows, so servernum is whatever setString()
 * last gave.
 */
#include "app/login/NodeServer.h"

#include <string>

#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "app/login/EnterGame.h"
#include "app/login/ServerSelect.h"
#include "engine/base/Sprite.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace kx {

void NodeServer::onCreate() {
  addCsbFile(kLayout);
  panel = getComponent<engine::Panel>("Panel_1", "Panel", "303");
  green = getComponent<engine::Sprite>("Sprite_1", "Sprite", "304");
  red = getComponent<engine::Sprite>("Sprite_2", "Sprite", "307");
  serverText = getComponent<engine::Text>("Text_1", "Text", "305");
  kongxian = getComponent<engine::Text>("Text_2", "Text", "306");
  baoman = getComponent<engine::Text>("Text_3", "Text", "308");
  if (panel) {
    panel->setTouchEnabled(true);
    panel->setSwallowTouches(false);
    panel->addClickEventListener([this](engine::Widget*) {
      MusicManager.setEffect(1, Config.MusicType.Effectanniu);
      choose();
    });
  }
  layerBg->setVisible(false);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);
}

void NodeServer::setString(int number) {
  servernum = number;
  if (serverText) serverText->setString(std::to_string(number));
}

void NodeServer::setState(int state) {
  // The two pairs of widgets are switched as opposites, so a reused row never keeps the mark of
  // the server it showed before.
  const bool idle = state == 1;
  if (green) green->setVisible(idle);
  if (kongxian) kongxian->setVisible(idle);
  if (red) red->setVisible(!idle);
  if (baoman) baoman->setVisible(!idle);
}

void NodeServer::choose() {
  std::shared_ptr<engine::Node> list = parent.lock();
  auto* select = dynamic_cast<ServerSelect*>(list.get());
  if (!select) return;
  // The choice is reported before the list is removed, since the box is reached through the list's
  // own parent link. If the box has gone, the list still closes.
  if (auto box = std::dynamic_pointer_cast<EnterGame>(select->parent.lock())) box->choseserver(1, servernum);
  // The list goes with this row in it; it is kept alive to the end of this call.
  if (list->getParent()) list->removeFromParent();
}

}  // namespace kx
