/*
 * Fades in the server box and keeps its number current. onCreate() applies the default server
 * through choseserver(), which also refreshes the experience table by AddEXPJson(), and a tap on
 * the box goes to openServerList().
 */
#include "app/login/EnterGame.h"

#include <string>

#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "app/login/ServerSelect.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "kxcore/wire/KxLog.h"

namespace kx {

void EnterGame::onCreate() {
  addCsbFile(kLayout);

  panelJiRong = getComponent<engine::Panel>("Panel_1", "Panel", "429");
  panelxuanqu = getComponent<engine::Panel>("Panel_2", "Panel", "439");
  panelbaoman = getComponent<engine::Panel>("Panel_4", "Panel", "411");
  panelkongxian = getComponent<engine::Panel>("Panel_3", "Panel", "440");
  text = getComponent<engine::Text>("Text_3", "Text", "437");
  button = getComponent<engine::Button>("Button_1", "Button", "430");

  if (panelJiRong) panelJiRong->setSwallowTouches(false);
  if (panelbaoman) panelbaoman->setVisible(false);
  if (panelkongxian) panelkongxian->setVisible(false);
  if (button) {
    button->setVisible(false);
    button->setScale(0);
  }
  if (panelxuanqu) {
    panelxuanqu->setTouchEnabled(true);
    panelxuanqu->addClickEventListener([this](engine::Widget*) {
      log("开始按钮");
      MusicManager.setEffect(1, Config.MusicType.Effectanniu);
      openServerList();
    });
  }
  if (panelJiRong) {
    // Cascading makes the panel's children follow its opacity; without it they would be visible
    // from the start. The fade begins after 1 s and ends at 2 s.
    panelJiRong->setCascadeOpacityEnabled(true);
    panelJiRong->setOpacity(0);
    panelJiRong->runAction(engine::Sequence::create(engine::DelayTime::create(kFadeDelay), engine::FadeIn::create(kFadeSeconds)));
  }

  // Fills EXPTab as well as the number, so the table is in place before the player has picked a
  // server.
  choseserver(1, kDefaultServer);

  layerBg->setVisible(false);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);
}

void EnterGame::openServerList() {
  auto list = UIBase::create<ServerSelect>();
  addChild(list);
  list->setParent(ptr());
}

void EnterGame::choseserver(int /*ignored*/, int number) {
  AddEXPJson();
  if (panelkongxian) panelkongxian->setVisible(true);
  if (text) text->setString(std::to_string(number));
}

// Replaces EXPTab with a copy on each call. A missing table leaves an empty array, not the
// previous content, so readers still find a list.
void EnterGame::AddEXPJson() {
  const Value* table = DataManager.getDataForKey("user_level");
  DataManager.EXPTab = table ? *table : Value::array();
}

}  // namespace kx
