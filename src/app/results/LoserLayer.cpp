/*
 * Builds the defeat window and turns its five buttons into scene changes, an overlay or a dialog.
 * onCreate binds each button to a handler through bindButton. The hero and pet handlers share
 * toHub, and the equipment screen is added on top of this window. Scenes and the top bar come from
 * the class registry by name and are checked by a cast before use.
 */
#include "app/results/LoserLayer.h"

#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "app/results/RetryDialog.h"
#include "app/views/HubLinks.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "kxcore/ClassRegistry.h"

namespace kx {

std::shared_ptr<engine::Scene> LoserLayer::enterScene() {
  auto scene = engine::Scene::create(kSceneName);
  scene->addChild(create());
  engine::Director::instance().replaceScene(scene, kSceneFade);
  return scene;
}

void LoserLayer::onCreate() {
  addCsbFile(kLayoutFile);
  panel = getComponent<engine::Panel>("Panel_1", "Panel");
  // The main panel lets touches through.
  if (panel) panel->setSwallowTouches(false);
  layerBg->setVisible(false);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);
  bindButton(heroBtn, "Button_hero", &LoserLayer::onHeroUpgrade);
  bindButton(petBtn, "Button_pet", &LoserLayer::onPetUpgrade);
  bindButton(equipBtn, "Button_equip", &LoserLayer::onEquipment);
  bindButton(returnBtn, "Button_return", &LoserLayer::onReturn);
  bindButton(retryBtn, "Button_retry", &LoserLayer::onRetry);
}

// Takes the field by reference so one call both stores the button and wires it. A name absent from
// the layout leaves the field null with no listener. Only Ended runs the action, so a press that
// is cancelled does nothing.
void LoserLayer::bindButton(engine::Button*& field, const char* name, void (LoserLayer::*action)()) {
  field = getComponent<engine::Button>(name, "Button");
  if (!field) return;
  field->addTouchEventListener([this, action](engine::Widget*, engine::TouchEventType type) {
    if (type == engine::TouchEventType::Ended) (this->*action)();
  });
}

void LoserLayer::toHub(bool hero) {
  MusicManager.setEffect(1, Config.MusicType.Effectanniu);
  auto scene = std::dynamic_pointer_cast<engine::Scene>(classRegistry.create("Prewar"));
  // With no scene the defeat window simply stays, and its buttons still work.
  if (!scene) return;
  engine::Director::instance().replaceScene(scene, kHubFade, engine::Color3B::white());
  // The local scene pointer keeps the hub alive while its menu is used. The switch has already
  // started here, so a missing menu still leaves the player in the hub, only without an upgrade
  // screen.
  auto* hub = dynamic_cast<HubSceneLinks*>(scene.get());
  HubMenuLinks* menu = hub ? hub->hubMenu() : nullptr;
  if (!menu) {
    say("the hub has no main menu");
    return;
  }
  if (hero) {
    menu->RoleShengji();
  } else {
    menu->CWshengji();
  }
}

void LoserLayer::onHeroUpgrade() { toHub(true); }

void LoserLayer::onPetUpgrade() { toHub(false); }

void LoserLayer::onEquipment() {
  MusicManager.setEffect(1, Config.MusicType.Effectanniu);
  auto bar = classRegistry.create("xkq_MainScene");
  auto* links = dynamic_cast<TopBarLinks*>(bar.get());
  // The cast is checked before addChild, so an object that is no top bar is never attached.
  if (!links) {
    say("no top bar");
    return;
  }
  addChild(bar);
  links->setBtnType(kEquipmentCode);
}

void LoserLayer::onReturn() {
  MusicManager.setEffect(1, Config.MusicType.Effectfanhui);
  auto scene = std::dynamic_pointer_cast<engine::Scene>(classRegistry.create("LevelMapScene"));
  if (!scene) return;
  engine::Director::instance().replaceScene(scene, kMapFade);
  // The music changes only once a map scene exists; otherwise the current track goes on.
  MusicManager.setMusic(1, Config.MusicType.BGMusic2);
}

void LoserLayer::onRetry() {
  MusicManager.setEffect(1, Config.MusicType.Effectanniu);
  openRetryDialog(*this, false, kRetryText);
}

}  // namespace kx
