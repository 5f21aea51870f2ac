// The run controller's end of a run: the adventure win, the level result report, the death
// path's offers and the hand-over to the result screens; and the task-progress hooks.
#include <cmath>
#include <string>

#include "app/combat/BulletLayer.h"
#include "app/combat/Combat.h"
#include "app/combat/InfiniteBG.h"
#include "app/combat/MonsterLayer.h"
#include "app/combat/UICombatLayer.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "app/datas/objects/Role.h"
#include "app/results/MRevive.h"
#include "app/results/Msettle.h"
#include "app/results/Revive.h"
#include "app/results/Settle.h"
#include "app/results/SettleFigures.h"
#include "app/tools/Common.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/base/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "kxcore/ClassRegistry.h"
#include "kxcore/manager/NetManager.h"
#include "kxcore/tools/Timers.h"

namespace kx {
namespace {

constexpr int kLevelResultMsg = 1011;
constexpr int kResultAccepted = 1;
constexpr int kLastLevel = 30;
constexpr double kHubFade = 0.1;
constexpr long long kMaxBossSeconds = 5;
constexpr int kNoReviveLevel = 25;
constexpr int kReviveZ = 6;
constexpr double kLoserFade = 0.05;

// A number of a task row's `value`, or none when it is a text.
std::optional<double> numberValue(const engine::Value& row) {
  auto it = row.find("value");
  if (it == row.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

// The text of a task row's `value`, or none when it is a number.
std::optional<std::string> textValue(const engine::Value& row) {
  auto it = row.find("value");
  if (it == row.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// The two numbers of a "a|b" value, or none for any other form.
std::optional<std::pair<double, double>> pairValue(const engine::Value& row) {
  auto text = textValue(row);
  if (!text) return std::nullopt;
  const std::vector<std::string> parts = getString3(*text, '|');
  if (parts.size() != 2) return std::nullopt;
  try {
    size_t used = 0;
    const double first = std::stod(parts[0], &used);
    if (used != parts[0].size()) return std::nullopt;
    const double second = std::stod(parts[1], &used);
    if (used != parts[1].size()) return std::nullopt;
    return std::pair{first, second};
  } catch (...) {
    return std::nullopt;
  }
}

// The level of the hero in use, 0 when the player record does not list it.
long long heroLevel() {
  const Value* base = DataManager.baseData();
  if (!base) return 0;
  const long long actorId = engine::getInt(*base, "curActorID");
  auto list = base->find("actorinfo");
  if (list == base->end() || !list->is_array()) return 0;
  for (const auto& entry : *list) {
    if (entry.is_object() && engine::getInt(entry, "actorId", -1) == actorId) return engine::getInt(entry, "actorLevel");
  }
  return 0;
}

void enterHub() {
  auto scene = std::dynamic_pointer_cast<engine::Scene>(classRegistry.create("Prewar"));
  if (!scene) return;
  engine::Director::instance().replaceScene(scene, kHubFade);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Adventure win

void UICombatLayer::levelWon() {
  clearAllMonsterBullet();
  if (!bulletstate || !heroAlive()) return;
  if (combat->skillBtn) combat->skillBtn->setEnabled(false);
  if (cc) stopAction(cc);
  hero()->winAction();

  const StageMapLayer* map = currentMap();
  const bool boss = map && map->isBoss;
  scheduleOnce(this, [this] {
    if (Config.currentLevel == 1) {
      Config.TongguanState = true;
      FirstGuanQia();
    }
    ++Config.TongguanNum;
    TongGuanNumState();
    NotUseJineng();
    DataManager.StartNum = count;
    DataManager.Distance = static_cast<long long>(std::ceil(currentPosX / runLenghtScale));
    levelBanner(Config.currentLevel);
    MusicManager.setMusic(1, Config.MusicType.BGMusic5, false);
  }, boss ? 2 : 3);
  scheduleOnce(this, [this] {
    // A refused result would leave the player on a finished field: the run ends on the hub.
    ResNetLevelData([this](const engine::Value& request, const engine::Value& reply) { Msettle(request, reply); },
                    [this] { backToHub(); });
  }, boss ? 5 : 8);
}

void UICombatLayer::mbattleWin(int id) {
  // The level-clear banner itself is made and played by `levelBanner`.
  (void)id;
  if (mbattle) mbattle->setVisible(true);
  if (Config.Mode) return;
  setBossTime();
  forTasks(18, [this](const engine::Value& row) {
    auto pair = pairValue(row);
    return pair && pair->first == Config.currentLevel && bosstime <= kMaxBossSeconds;
  });
}

UICombatLayer::StarFlags UICombatLayer::starFlags() const {
  StarFlags flags;
  flags.star1 = combat && combat->isOpenStar1 ? 1 : 0;
  flags.star2 = combat && combat->isOpenStar2 ? 1 : 0;
  flags.star3 = combat && combat->isOpenStar3 ? 1 : 0;
  return flags;
}

void UICombatLayer::ResNetLevelData(LevelResultCallback callback, std::function<void()> refused) {
  const StarFlags flags = starFlags();
  setstar(flags.star1 + flags.star2 + flags.star3);

  engine::Value request = engine::Value::object();
  request["star1"] = flags.star1;
  request["star2"] = flags.star2;
  request["star3"] = flags.star3;
  request["point"] = score + maxCombo * 20 + count * 7;
  request["gold"] = SettleFigures::goldForMedals();

  std::weak_ptr<engine::Node> weak = ptr();
  netManager->postMsg(kLevelResultMsg, request, [weak, request, callback, refused](const engine::Value& reply, int) {
    if (engine::getInt(reply, "result") != kResultAccepted) {
      if (!weak.expired() && refused) refused();
      return;
    }
    const int level = Config.currentLevel;
    Value& missions = DataManager.userData["missionsData"];
    if (!missions.is_array()) missions = Value::array();
    if (level >= 1 && static_cast<size_t>(level) <= missions.size()) {
      Value& record = missions[static_cast<size_t>(level - 1)];
      if (record.is_object() && engine::getInt(record, "missionId", -1) == level) {
        record["star1"] = request["star1"];
        record["star2"] = request["star2"];
        record["star3"] = request["star3"];
      }
    }
    if (Config.openLevel < kLastLevel && Config.openLevel < level + 1) {
      Config.openLevel = level + 1;
      Value record = {{"missionId", Config.openLevel}, {"star1", 0}, {"star2", 0}, {"star3", 0},
                      {"fightCount", 0}, {"sweepCount", 0}};
      const Value* table = DataManager.getDataForKey("mission");
      if (table && table->is_array() && static_cast<size_t>(Config.openLevel) <= table->size()) {
        const Value& row = (*table)[static_cast<size_t>(Config.openLevel - 1)];
        record["fightCount"] = engine::getInt(row, "fightCount");
        record["sweepCount"] = engine::getInt(row, "sweepCount");
      }
      missions.push_back(std::move(record));
    }
    // The battle may have been left (pause menu) while the report was under way.
    if (weak.expired()) return;
    if (callback) callback(request, reply);
  });
}

void UICombatLayer::Msettle(const engine::Value& request, const engine::Value& reply) {
  auto scene = engine::Scene::create();
  auto settle = UIBase::create<kx::Msettle>();
  scene->addChild(settle);
  settle->setData(&request, reply);
  settle->setStarShow(&request);
  settle->setScore(static_cast<double>(score), static_cast<double>(maxCombo), static_cast<double>(count));
  engine::Director::instance().replaceScene(scene);
  clearData();
}

// ---------------------------------------------------------------------------------------------
// Death path

void UICombatLayer::siwangChongci() {
  // The offer's button, its 1008 request and its lapse stand with the run items.
  deathSprintOffer();
}

void UICombatLayer::reviveFunc() {
  if (bulletLayer) bulletLayer->unscheduleUpdate();
  if (monsterLayer) monsterLayer->unscheduleUpdate();
  if (infiniteBg && infiniteBg->schedule) infiniteBg->stopAction(infiniteBg->schedule);
  if (combat->HpBlackBg) combat->HpBlackBg->setColor(engine::Color3B::white());
  if (auto* offer = dynamic_cast<ReviveOffer*>(revive.get())) {
    // A later death: the same offer again while it has revives, else the end of the run.
    if (offer->fuhuo != 0) {
      revive->setVisible(true);
      offer->daojishibool = true;
    } else if (Config.Mode) {
      Settle();
    } else {
      Comeinloserlayer();
    }
    return;
  }
  std::shared_ptr<ReviveOffer> offer;
  if (Config.Mode) {
    offer = UIBase::create<kx::Revive>();
  } else {
    auto adventure = UIBase::create<MRevive>();
    adventure->setStartNum(starFlags());
    offer = adventure;
  }
  offer->setParent(ptr());
  addChild(offer, kReviveZ);
  revive = offer;
}

void UICombatLayer::updateRoleHp(double hp, double maxHp) {
  if (revive) revive->setVisible(false);
  combat->updateHp(hp, maxHp);
  if (infiniteBg) infiniteBg->startSchedule();
  combat->JNcd();
}

void UICombatLayer::Comeinloserlayer() {
  // The defeat window comes with its own module; until it is there the run ends on the hub.
  if (!classRegistry.has("LoserLayer")) {
    enterHub();
    return;
  }
  auto scene = engine::Scene::create("LoserScene");
  if (auto window = classRegistry.create("LoserLayer")) scene->addChild(window);
  // The controller is not cleared: it ends with the old scene.
  engine::Director::instance().replaceScene(scene, kLoserFade);
}

void UICombatLayer::Settle() {
  // The settlement shows the medal count beside the medal score: both are this run's, also
  // when the run ended without a death (the teaching battle).
  DataManager.StartNum = count;
  auto scene = engine::Scene::create();
  auto settle = UIBase::create<kx::Settle>();
  scene->addChild(settle);
  settle->setParent(ptr());
  settle->updateCoinText(0);
  settle->updateScorePlus(0);
  settle->updateCoinPlus(0);
  settle->updateRankingText(1);
  settle->updateCombatScore(static_cast<double>(score));
  settle->updateComboScore(static_cast<double>(maxCombo) * 20);
  settle->updateFlayMeter(static_cast<double>(killmeter));
  settle->updateGradePlus(0);
  settle->updateStarScore(static_cast<double>(count) * 7);
  engine::Director::instance().replaceScene(scene);
  clearData();
}

void UICombatLayer::backToHub() {
  enterHub();
  clearData();
}

// ---------------------------------------------------------------------------------------------
// Task-progress hooks

void UICombatLayer::forTasks(int missionType, const std::function<bool(const engine::Value& row)>& check) {
  if (!DataManager.curMissonID.is_array()) return;
  for (auto& entry : DataManager.curMissonID) {
    if (!entry.is_object()) continue;
    const Value* row = DataManager.taskFind(engine::getInt(entry, "id", -1));
    if (!row || engine::getInt(*row, "missionType", -1) != missionType) continue;
    if (check(*row)) entry["state"] = true;
  }
}

void UICombatLayer::WujinMoshi() {
  if (!Config.Mode) return;
  levelNow = heroLevel();
  forTasks(7, [this](const engine::Value& row) {
    auto pair = pairValue(row);
    if (!pair || levelNow < pair->first || Config.wujinCishu < pair->second) return false;
    Config.wujinCishu = 0;
    return true;
  });
}

void UICombatLayer::EatDaoJu() {
  ++Config.DaojuTabnum;
  forTasks(8, [](const engine::Value& row) {
    if (textValue(row) != "1|" + std::to_string(Config.DaojuTabnum)) return false;
    Config.DaojuTabnum = 0;
    return true;
  });
}

void UICombatLayer::ChongciFeiXing() {
  if (!Config.Mode) return;
  Config.FeiXIngMeter += static_cast<int>(std::ceil(currentPosX / runLenghtScale));
  forTasks(9, [](const engine::Value& row) {
    auto goal = numberValue(row);
    if (!goal || Config.FeiXIngMeter < *goal) return false;
    Config.FeiXIngMeter = 0;
    return true;
  });
}

void UICombatLayer::DanjuChongciFeiXing() {
  Config.DanJuFeiXIngMeter = 0;
  if (!Config.Mode) return;
  Config.DanJuFeiXIngMeter = static_cast<int>(std::ceil(currentPosX / runLenghtScale));
  forTasks(10, [](const engine::Value& row) {
    auto goal = numberValue(row);
    return goal && Config.DanJuFeiXIngMeter >= *goal;
  });
}

void UICombatLayer::TongGuanNumState() {
  if (Config.Mode) return;
  forTasks(11, [](const engine::Value& row) {
    auto goal = numberValue(row);
    return goal && Config.TongguanNum >= *goal;
  });
}

void UICombatLayer::DanJuShiquDaoju() {
  forTasks(12, [this](const engine::Value& row) {
    auto pair = pairValue(row);
    if (!pair || pair->first != 2) return false;
    const int* counters[] = {&Zidan1, &chhongci1, &citie1, &lengque, &baohuzhao1, &Huixue1};
    const int kind = static_cast<int>(pair->second);
    if (pair->second != kind || kind < 1 || kind > 6) return false;
    return *counters[kind - 1] >= 2;
  });
}

void UICombatLayer::setstar(int stars) {
  if (Config.Mode) return;
  const std::string wanted = std::to_string(Config.currentLevel) + "|" + std::to_string(stars);
  forTasks(13, [&wanted](const engine::Value& row) { return textValue(row) == wanted; });
}

void UICombatLayer::JIhuiDiJiNum() {
  forTasks(14, [](const engine::Value& row) {
    auto goal = numberValue(row);
    if (!goal || Config.Dijinum < *goal) return false;
    Config.Dijinum = 0;
    return true;
  });
}

void UICombatLayer::NotUseJineng() {
  forTasks(15, [](const engine::Value& row) {
    auto level = numberValue(row);
    if (!level || *level != Config.currentLevel) return false;
    return Config.jinengNum == 0 || (Config.currentLevel == kNoReviveLevel && Config.ReviveNum == 0);
  });
}

void UICombatLayer::GetShuiJingNum() {
  forTasks(16, [](const engine::Value& row) {
    auto goal = numberValue(row);
    return goal && *goal <= static_cast<double>(Config.ShuijingTab.size());
  });
}

void UICombatLayer::CombatNum() {
  forTasks(17, [this](const engine::Value& row) {
    auto goal = numberValue(row);
    return goal && *goal <= static_cast<double>(MaxCombnum);
  });
}

void UICombatLayer::FirstGuanQia() {
  forTasks(19, [](const engine::Value&) { return Config.TongguanState; });
}

}  // namespace kx
