/*
 * Shows a level's button with its earned stars and passes a tap on to the level map scene. The
 * cell keeps a plain pointer to the level record, so the record must outlive the cell or be set
 * again. Until setData has supplied one, taps do nothing.
 */
#include "app/levelMap/LevelCell.h"

#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "app/levelMap/LevelMapScene.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "kxcore/manager/NetManager.h"

namespace kx {

void LevelCell::onCreate() {
  addCsbFile(layout_);
  panelJiRong = getComponent("Panel_guanka", "Panel", "200");
  button = getComponent<engine::Button>("Button_guanka", "Button", "201");
  star1 = getComponent("Image_xing1", "Sprite", "202");
  star2 = getComponent("Image_xing2", "Sprite", "203");
  star3 = getComponent("Image_xing3", "Sprite", "204");
  for (engine::Node* star : {star1, star2, star3}) {
    if (star) star->setVisible(false);
  }
  if (button) {
    // Touches are not swallowed, so nodes below the button can receive them too.
    button->setSwallowTouches(false);
    button->addClickEventListener([this](engine::Widget*) { onTap(); });
  }
  layerBg->setVisible(false);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);
}

void LevelCell::setData(engine::Value* record, const std::vector<std::string>& nameParts) {
  if (!record) return;
  data = record;
  name = nameParts;
  setShowView(record);
}

void LevelCell::setShowView(const engine::Value* record) {
  int earned = 0;
  if (record) {
    // The stars are counted, not matched by position: fields 0, 1, 1 give two, and the first two
    // images light up.
    for (const char* key : {"star1", "star2", "star3"}) earned += engine::getInt(*record, key) == 1 ? 1 : 0;
  }
  engine::Node* shown[3] = {star1, star2, star3};
  for (int k = 0; k < 3; ++k) {
    if (shown[k]) shown[k]->setVisible(k < earned);
  }
}

void LevelCell::onTap() {
  if (!data) return;
  // This must come before the details are created, because LevelDetails picks its drop lists by
  // Config.currentLevel while it is being built.
  Config.currentLevel = static_cast<int>(engine::getInt(*data, "missionId"));
  MusicManager.setEffect(1, Config.MusicType.Effectanniu);
  auto opener = std::dynamic_pointer_cast<LevelMapScene>(parent.lock());
  if (opener) opener->createLevelDetails(data, name);
}

void LevelCell::qingqiuServer() {
  if (!netManager) return;
  engine::Value request{{"fightType", 2}, {"missionId", Config.currentLevel}};
  netManager->postMsg(1003, request, [](const engine::Value& reply, int) {
    engine::Log::info("LevelCell fight result " + std::to_string(engine::getInt(reply, "result")));
  });
}

}  // namespace kx
