/*
 * Starts the battle music, then creates the run controller and adds it as the scene's child.
 */
#include "app/combat/CombatScene.h"

#include "app/combat/UICombatLayer.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"

namespace kx {

CombatScene::CombatScene() : engine::Scene(kName) {
  MusicManager.setMusic(1, Config.MusicType.BGMusic1);
  combatLayer = UICombatLayer::create();
  addChild(combatLayer);
}

}  // namespace kx
