#include "app/results/Pause.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/combat/UICombatLayer.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "app/loading/LoadingNode.h"
#include "app/results/RetryDialog.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/base/SpriteFrameCache.h"
#include "engine/base/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "kxcore/ClassRegistry.h"

namespace kx {
namespace {

constexpr const char* kAssetRoot = "res/ziyuan/";

// A star threshold as the menu writes it: whole numbers without a fraction; nothing when unset.
std::string thresholdText(const std::optional<double>& value) {
  if (!value) return "";
  const double v = *value;
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  return engine::Value(v).dump();
}

void enterScene(const char* name, double fade) {
  auto scene = std::dynamic_pointer_cast<engine::Scene>(classRegistry.create(name));
  if (scene) engine::Director::instance().replaceScene(scene, fade);
}

}  // namespace

void Pause::setParent(const std::shared_ptr<engine::Node>& controller) { UIBase::setParent(controller); }

UICombatLayer* Pause::controller() const { return dynamic_cast<UICombatLayer*>(parent.lock().get()); }

void Pause::onCreate() {
  addCsbFile(layoutFile());
  layerBg->setVisible(true);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);

  music = MusicManager.allMusicSwitch;
  musiceffect = MusicManager.allEffectSwitch;
  musicSwitch.bind(*this, "Button_music", "Panel_musicOn", music, [this](bool on) {
    turnMusic(on);
    music = on;
  });
  effectSwitch.bind(*this, "Button_effect", "Panel_effectOn", musiceffect, [this](bool on) {
    turnEffects(on);
    effectsTurned(on);
    musiceffect = on;
  });
  bindButton(continueBtn, "Button_continue", &Pause::onContinue);
  bindButton(restartBtn, "Button_restart", &Pause::onRestart);
  bindButton(leaveBtn, "Button_leave", &Pause::onLeave);
}

void Pause::bindButton(engine::Button*& field, const char* name, void (Pause::*action)()) {
  field = getComponent<engine::Button>(name, "Button");
  if (!field) return;
  field->addTouchEventListener([this, action](engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    MusicManager.setEffect(1, Config.MusicType.Effectanniu);
    (this->*action)();
  });
}

void Pause::setcleartData() {
  if (UICombatLayer* battle = controller()) battle->clearData();
}

void Pause::onContinue() {
  engine::Director::instance().resume();
  setVisible(false);
}

void Pause::onRestart() {
  // The game loop stays paused; the dialog resumes it when the player confirms.
  openRetryDialog(*this, marksRetry());
}

void Pause::onLeave() {
  // The menu goes with the battle's children; this call keeps it alive to the end.
  auto self = ptr();
  setcleartData();
  engine::Director::instance().resume();
  leaveBattle();
}

void Pause::leaveBattle() {
  dropBattleCaches();
  enterScene("Prewar", kLeaveFade);
}

void Pause::dropBattleCaches() {
  engine::TextureCache::instance().removeAllTextures();
  auto& armatures = engine::ArmatureDataManager::getInstance();
  auto& frames = engine::SpriteFrameCache::instance();
  // The hub preloads its animation files once, and the screens after the battle (the hub, the
  // level map and what they open) go on using them: those stay.
  const std::vector<std::string>& kept = LoadingNode::hubList();
  for (const std::string& name : Config.MusicType.ImageNames) {
    if (std::find(kept.begin(), kept.end(), name) != kept.end()) continue;
    const std::string stem = kAssetRoot + name;
    // The data is registered under the file it was loaded from.
    armatures.removeArmatureFileInfo(stem + ".ExportJson");
    frames.removeSpriteFrameByName(stem + ".png");
  }
}

// ---------------------------------------------------------------------------------------------

void Mpause::onCreate() {
  Pause::onCreate();
  starText1 = getComponent<engine::Text>("Text_star1", "Text");
  starText2 = getComponent<engine::Text>("Text_star2", "Text");
  starText3 = getComponent<engine::Text>("Text_star3", "Text");
  start1 = getComponent("start1", "Sprite");
  start2 = getComponent("start2", "Sprite");
  start3 = getComponent("start3", "Sprite");
  setData();
}

void Mpause::setData() {
  if (starText1) starText1->setString("获得分数达到" + thresholdText(Config.start1));
  if (starText2) starText2->setString("最大combo值达到" + thresholdText(Config.start2));
  if (starText3) starText3->setString("击毁敌机个数达到" + thresholdText(Config.start3));
  for (engine::Node* mark : {start1, start2, start3}) {
    if (mark) mark->setVisible(false);
  }
}

void Mpause::effectsTurned(bool on) {
  // The switchboard is already closed when effects go off, so the engine is told directly.
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  if (on) {
    audio.resumeAllEffects();
  } else {
    audio.stopAllEffects();
  }
}

void Mpause::leaveBattle() {
  enterScene("LevelMapScene", kLeaveFade);
  dropBattleCaches();
}

}  // namespace kx
