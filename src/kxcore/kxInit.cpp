#include "kxcore/kxInit.h"

#include <vector>

#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/EquipmentManager.h"
#include "app/datas/managers/Material.h"
#include "app/datas/managers/MusicManager.h"
#include "app/datas/managers/buyItemManager.h"
#include "app/datas/managers/strengthManager.h"
#include "app/datas/managers/timerManager.h"
#include "app/Prewar/Prewar.h"
#include "app/Prewar/xkq_Data.h"
#include "app/Prewar/xkq_MainScene.h"
#include "app/Prewar/training/CWTraining.h"
#include "app/Prewar/training/RoleTraining.h"
#include "app/combat/BulletLayer.h"
#include "app/combat/CombatScene.h"
#include "app/combat/MonsterLayer.h"
#include "app/equipment/ShopScreens.h"
#include "app/equipment/xkq_zhuangbei.h"
#include "app/levelMap/ItemCell.h"
#include "app/levelMap/LevelMapScene.h"
#include "app/newbieGuide/GVutil.h"
#include "app/results/LoserLayer.h"
#include "app/results/SetupScene.h"
#include "app/results/IdlevelUp.h"
#include "app/results/StrengthTishi.h"
#include "app/social/SocialClasses.h"
#include "engine/ui/Panel.h"
#include "kxcore/ClassRegistry.h"
#include "kxcore/manager/NetManager.h"
#include "kxcore/manager/UIManager.h"

namespace kx {
namespace {

struct NamedClass {
  const char* name;
  ClassRegistry::Factory factory;
};

// The classes other subsystems reach by name, in registration order. A class's module fills in
// its factory here; a name still without one is left unregistered.
std::vector<NamedClass> namedClasses() {
  return {
      {"GVutil", [] { return std::shared_ptr<engine::Node>(GVutil::createUILayer()); }},
      // A table of functions: registered by name, it makes no instances.
      {"NewGuildeLayer", [] { return std::shared_ptr<engine::Node>(); }},
      {"QuadTree", {}},
      {"BulletLayer", [] { return std::shared_ptr<engine::Node>(BulletLayer::getInstance()); }},
      {"MonsterLayer", [] { return std::shared_ptr<engine::Node>(MonsterLayer::getInstance()); }},
      {"Prewar", [] { return std::shared_ptr<engine::Node>(Prewar::create()); }},
      {"CombatScene", [] { return std::shared_ptr<engine::Node>(CombatScene::create()); }},
      {"LevelMapScene", [] { return std::shared_ptr<engine::Node>(LevelMapScene::create()); }},
      {"xkq_MainScene", [] { return std::shared_ptr<engine::Node>(UIBase::create<xkq_MainScene>()); }},
      {"ItemCell", [] { return std::shared_ptr<engine::Node>(ItemCell::create()); }},
      {"RoleTraining", [] { return std::shared_ptr<engine::Node>(RoleTraining::create()); }},
      {"CWTraining", [] { return std::shared_ptr<engine::Node>(CWTraining::create()); }},
      {"SetupScene", [] { return std::shared_ptr<engine::Node>(SetupScene::create()); }},
      {"LoserLayer", [] { return std::shared_ptr<engine::Node>(LoserLayer::create()); }},
      {"StrengthTishi", [] { return std::shared_ptr<engine::Node>(UIBase::create<StrengthTishi>()); }},
      {"IdlevelUp", [] { return std::shared_ptr<engine::Node>(UIBase::create<IdlevelUp>()); }},
      {"xkq_zhuangbei", [] { return std::shared_ptr<engine::Node>(UIBase::create<xkq_zhuangbei>()); }},
      {"coin", [] { return std::shared_ptr<engine::Node>(UIBase::create<coin>()); }},
      {"diamonds", [] { return std::shared_ptr<engine::Node>(UIBase::create<diamonds>()); }},
      {"physical", [] { return std::shared_ptr<engine::Node>(UIBase::create<physical>()); }},
  };
}

}  // namespace

void kxInit() {
  // A fresh namespace; the common helpers (kxclass, log, timers, byte packers) need no set-up.
  classRegistry.clear();
  USE_PROTOBUF = true;

  // The window stack.
  UIManager::destroyInstance();
  uiManager = &UIManager::getInstance();

  resetNetManager();

  // The global state, in load order.
  resetDataManager();
  resetMusicManager();
  resetStrengthManager();
  EquipmentManager = EquipmentManagerTable();
  resetBuyItemManager();
  Material = MaterialTable();
  resetTimerManager();
  resetXkqData();
  // The bullet kinds and the object pool load here, before the configuration.
  resetConfig();
  GVutil::resetTouchLock();

  // The design tables.
  for (const auto& [key, path] : kDesignTableFiles) DataManager.loadFileData(key, path);

  // The classes reached by name.
  for (auto& entry : namedClasses()) {
    if (entry.factory) classRegistry.add(entry.name, std::move(entry.factory));
  }
  for (auto& [name, factory] : socialClasses()) classRegistry.add(name, std::move(factory));
}

}  // namespace kx
