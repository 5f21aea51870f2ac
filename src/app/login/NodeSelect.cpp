/*
 * Turns a tap on a range row into two calls on the owning ServerSelect, which fills the server
 * rows and the heading from the same servernum. The list must have set itself as parent and called
 * setString() before a tap can show the right range.
 */
#include "app/login/NodeSelect.h"

#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "app/login/ServerSelect.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace kx {

void NodeSelect::onCreate() {
  addCsbFile(kLayout);
  panel = getComponent<engine::Panel>("Panel_1", "Panel", "310");
  serverText = getComponent<engine::Text>("Text_1", "Text", "312");
  if (panel) {
    panel->setTouchEnabled(true);
    panel->setSwallowTouches(false);
    panel->addClickEventListener([this](engine::Widget*) {
      MusicManager.setEffect(1, Config.MusicType.Effectanniu);
      auto list = std::dynamic_pointer_cast<ServerSelect>(parent.lock());
      if (!list) return;
      list->showServer(servernum);
      list->rightlisttext(servernum);
    });
  }
  layerBg->setVisible(false);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);
}

void NodeSelect::setString(const std::string& label, int index) {
  if (serverText) serverText->setString(label);
  // Range 1 starts at server 1 and range 4 at (4 - 1) * 10 + 1 = 31.
  servernum = (index - 1) * ServerSelect::kRowsPerRange + 1;
}

}  // namespace kx
