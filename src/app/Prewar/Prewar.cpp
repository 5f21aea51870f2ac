/*
 * Starts the hub music and adds the main menu, which hubMenu() lends out while the scene keeps
 * ownership.
 */
#include "app/Prewar/Prewar.h"

#include "app/Prewar/beginScene.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"

namespace kx {

Prewar::Prewar() : engine::Scene(kName) {
  MusicManager.setMusic(1, Config.MusicType.BGMusic2);
  begin = UIBase::create<beginScene>();
  addChild(begin);
}

HubMenuLinks* Prewar::hubMenu() { return begin.get(); }

}  // namespace kx
