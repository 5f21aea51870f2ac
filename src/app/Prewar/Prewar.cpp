#include "app/Prewar/Prewar.h"

#include <string>

#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "engine/base/Label.h"

namespace kx {
namespace {

std::shared_ptr<engine::Label> addLine(engine::Node& scene, const std::string& text, float y, float size) {
  auto label = engine::Label::create(text, "Arial", size);
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  label->setPosition(480, y);
  scene.addChild(label);
  return label;
}

}  // namespace

Prewar::Prewar() : engine::Scene(kName) {
  MusicManager.setMusic(1, Config.MusicType.BGMusic2);

  const engine::Value* record = DataManager.baseData();
  const engine::Value none = engine::Value::object();
  const engine::Value& user = record ? *record : none;
  title = addLine(*this, kTitle, 520, 40);
  playerName = addLine(*this, engine::getString(user, "userName"), 400, 24);
  playerLevel = addLine(*this, "Lv." + std::to_string(engine::getInt(user, "level")), 360, 24);
  playerGold = addLine(*this, std::to_string(engine::getInt(user, "gold")), 320, 24);
}

}  // namespace kx
