#include "app/levelMap/LevelMapScene.h"

#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "engine/base/Label.h"

namespace kx {

LevelMapScene::LevelMapScene() : engine::Scene(kName) {
  // After a loading screen this is the paused current track, which op 1 resumes.
  MusicManager.setMusic(1, Config.MusicType.BGMusic2);
  text = engine::Label::create("关卡地图", "Arial", 40);
  text->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  text->setPosition(480, 320);
  addChild(text);
}

}  // namespace kx
