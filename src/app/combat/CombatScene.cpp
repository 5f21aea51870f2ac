#include "app/combat/CombatScene.h"

#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "engine/base/Label.h"

namespace kx {

CombatScene::CombatScene() : engine::Scene(kName) {
  MusicManager.setMusic(1, Config.MusicType.BGMusic1);
  text = engine::Label::create("战斗", "Arial", 40);
  text->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  text->setPosition(480, 320);
  addChild(text);
}

}  // namespace kx
