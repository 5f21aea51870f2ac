/*
 * Runs a retry from the tap to the new battle. `confirm` picks the request for the mode, the reply
 * handler either shows a refusal or books the cost, and `startNewBattle` changes the scene.
 * `requestOut_` spans the time between request and reply, and the optional mark `setleixing`
 * decides both whether the opener is cleared and how a cancel behaves.
 */
#include "app/results/StrengthTishi.h"

#include <algorithm>

#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "app/datas/managers/strengthManager.h"
#include "app/results/Pause.h"
#include "app/results/SettleShared.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "kxcore/ClassRegistry.h"
#include "kxcore/manager/NetManager.h"
#include "kxcore/tools/Timers.h"

namespace kx {
namespace {

constexpr int kAccepted = 1;
constexpr long long kEndlessStamina = 1;

// Called for results other than 1. Codes without a text of their own end in the timeout message.
const char* endlessRefusal(long long result) {
  switch (result) {
    case 2: return "关卡未开启！";
    case 3: return "体力不足！";
    case 4: return "扫荡次数不足！";
    case 5: return "只有获得3颗星星才能进行扫荡哦！";
    default: return "请求超时！";
  }
}

// Code 4 speaks of challenge attempts here, and code 5 has no case, so it gives the timeout
// message.
const char* adventureRefusal(long long result) {
  switch (result) {
    case 2: return "关卡未开启！";
    case 3: return "体力不足！";
    case 4: return "挑战次数不足！";
    default: return "请求超时！";
  }
}

}  // namespace

void StrengthTishi::onCreate() {
  addCsbFile(kLayout);
  text = getComponent<engine::Text>("Text_1", "Text", "21");
  QuxiaoBtn = getComponent<engine::Button>("QuxiaoBtn", "Button", "22");
  QueDingBtn = getComponent<engine::Button>("QueDingBtn", "Button", "23");
  onTouchEnd(QueDingBtn, [this] {
    clickEffect();
    confirm();
  });
  onTouchEnd(QuxiaoBtn, [this] {
    clickEffect();
    cancel();
  });
  layerBg->setVisible(true);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);
}

void StrengthTishi::setXIanshiTxt(const std::string& value) {
  if (text) text->setString(value);
}

void StrengthTishi::confirm() {
  // One request at a time: a tap while the answer is awaited sends nothing more.
  if (requestOut_) return;
  // A pause menu's game loop stays paused while the server is asked: the battle under the menu
  // must not run on. It runs again only for the new battle.
  if (Config.Mode) {
    netServer();
  } else {
    MnetServer();
  }
}

// The endless request. The flag goes up before the message is posted and comes down before the
// reply is handled, so after a refusal the player can confirm again.
void StrengthTishi::netServer() {
  requestOut_ = true;
  std::weak_ptr<engine::Node> self = weak_from_this();
  netManager->postMsg(kFightMsg, engine::Value{{"fightType", 1}}, [self](const engine::Value& reply, int) {
    // The dialog may have been cancelled while the server was asked; then the reply changes
    // nothing, neither stamina nor scene.
    auto dialog = std::static_pointer_cast<StrengthTishi>(self.lock());
    if (!dialog) return;
    dialog->requestOut_ = false;
    dialog->onEndlessReply(reply);
  });
}

void StrengthTishi::MnetServer() {
  requestOut_ = true;
  std::weak_ptr<engine::Node> self = weak_from_this();
  engine::Value request{{"fightType", 2}, {"missionId", Config.currentLevel}};
  netManager->postMsg(kFightMsg, request, [self](const engine::Value& reply, int) {
    auto dialog = std::static_pointer_cast<StrengthTishi>(self.lock());
    if (!dialog) return;
    dialog->requestOut_ = false;
    dialog->onAdventureReply(reply);
  });
}

void StrengthTishi::onEndlessReply(const engine::Value& reply) {
  const long long result = engine::getInt(reply, "result");
  if (result != kAccepted) {
    TiShiKuang(endlessRefusal(result));
    return;
  }
  strengthManager.subCurPower(kEndlessStamina);
  // In endless mode an unmarked dialog clears its opener; in adventure mode a marked one does.
  // After `Leixing(1)` the first argument is therefore false here and true there.
  startNewBattle(!setleixing.has_value(), true);
}

void StrengthTishi::onAdventureReply(const engine::Value& reply) {
  const long long result = engine::getInt(reply, "result");
  if (result != kAccepted) {
    TiShiKuang(adventureRefusal(result));
    return;
  }
  strengthManager.subCurPower(Config.currentLevelConsumeStrength);
  // Three fights left become 2, and 0 stays 0. The mission record below gets the same number so
  // that the two agree.
  Config.currentLevelfightCount = std::max(0, Config.currentLevelfightCount - 1);
  if (engine::Value* record = missionRecord(Config.currentLevel)) {
    (*record)["fightCount"] = Config.currentLevelfightCount;
  }
  startNewBattle(setleixing.has_value(), false);
}

// The order counts: the opener is cleared while it can still be reached, then the loop is resumed,
// then the scene is replaced.
void StrengthTishi::startNewBattle(bool clearOpener, bool whiteFade) {
  engine::Director& director = engine::Director::instance();
  // The opener and this dialog may go with the battle they clear.
  auto keep = shared_from_this();
  if (clearOpener) {
    engine::Node* opener = parent.lock().get();
    // Two kinds of opener can clear a battle. With the opener gone, or of another kind, both casts
    // give null and the step is skipped.
    if (auto* menu = dynamic_cast<RetryDialogOpener*>(opener)) {
      menu->setcleartData();
    } else if (auto* pause = dynamic_cast<Pause*>(opener)) {
      pause->setcleartData();
    }
  }
  director.resume();
  auto scene = std::dynamic_pointer_cast<engine::Scene>(classRegistry.create("CombatScene"));
  if (!scene) return;
  // Endless battles fade in through white, adventure battles through black.
  director.replaceScene(scene, kNewBattleFade, whiteFade ? engine::Color3B::white() : engine::Color3B::black());
}

void StrengthTishi::cancel() {
  if (setleixing) {
    // Gone from sight at once: under a paused battle the removal waits for the game to run.
    setVisible(false);
    // The callback is handed the node and captures nothing. An unmarked dialog is removed directly
    // instead.
    scheduleOnce(this, [](engine::Node* dialog) { dialog->removeFromParent(); }, kMarkedCancelSeconds);
  } else {
    removeFromParent();
  }
}

void StrengthTishi::TiShiKuang(const std::string& value) {
  const engine::Vec2 centre = engine::Director::instance().getCenter();
  // The list keeps a reference to each toast for as long as the dialog lives.
  tishiTab.push_back(fadingToast(*this, centre, value, kToastFadeSeconds));
}

}  // namespace kx
