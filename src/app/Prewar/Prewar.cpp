#include "app/Prewar/Prewar.h"

#include <string>

#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "app/datas/managers/strengthManager.h"
#include "app/loading/LoadingNode.h"
#include "app/tools/HeiKuang.h"
#include "engine/base/Label.h"
#include "engine/base/LayerColor.h"
#include "engine/ui/Button.h"
#include "kxcore/manager/NetManager.h"

namespace kx {
namespace {

constexpr int kFightMsg = 1003;
constexpr int kEndlessFight = 1;
constexpr int kAccepted = 1;
constexpr const char* kNoStaminaText = "体力不足！";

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

  buttonKaiShi = engine::Button::create("res/denglu/kaishi.png");
  buttonKaiShi->setName("buttonKaiShi");
  buttonKaiShi->setTitleText("无尽模式");
  buttonKaiShi->setTitleFontSize(28);
  buttonKaiShi->setPosition(480, 160);
  buttonKaiShi->addClickEventListener([this](engine::Widget*) { startEndless(); });
  // While the first guide runs the hub leads elsewhere; an endless run would be the guided one.
  addChild(buttonKaiShi);
  setOnEnterCallback([this] { buttonKaiShi->setVisible(!Config.isOpenGuide); });
}

void Prewar::startEndless() {
  MusicManager.setEffect(1, Config.MusicType.Effectanniu);
  if (!netManager) return;
  Config.Mode = true;
  std::weak_ptr<engine::Node> self = ptr();
  netManager->postMsg(kFightMsg, engine::Value{{"fightType", kEndlessFight}}, [self](const engine::Value& reply, int) {
    auto hub = std::dynamic_pointer_cast<Prewar>(self.lock());
    if (!hub) return;
    if (engine::getInt(reply, "result") != kAccepted) {
      createHeiKuang(hub.get(), kNoStaminaText);
      return;
    }
    strengthManager.subCurPower(1);
    hub->buttonKaiShi->setTouchEnabled(false);
    auto black = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
    hub->addChild(black, 10);
    auto loading = UIBase::create<LoadingNode>();
    black->addChild(loading);
    loading->loadingData(engine::Value::object(), LoadingMode::Battle);
  });
}

}  // namespace kx
