#pragma once
// A small battle world for the run controller's tests: a hero with one 100 × 60 collision box
// and a gun bone, the monster body "wanxingren" with one 80 × 80 box, one monster row, one item
// row, the hero's stats and an adventure level "fixture" (its stage is the test's own).
#include <memory>
#include <string>

#include "app/combat/UICombatLayer.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/objects/Role.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Director.h"
#include "game/kxcore/SceneFixture.h"

namespace kxtest {

class BattleFixture : public SceneFixture {
 protected:
  static constexpr const char* kBattleArmatures = R"({"format":"armature","frameRate":60,"armatures":{
    "ZJ_donghua":{"bones":[
      {"name":"body","display":{"width":120,"height":80}},
      {"name":"lvkuang1","display":{"width":100,"height":60}},
      {"name":"hongkuang1","x":60,"display":{"width":4,"height":4}}],
     "animations":[{"name":"daiji","length":10,"loop":true}]},
    "wanxingren":{"bones":[
      {"name":"body","display":{"width":90,"height":90}},
      {"name":"lvkuang1","display":{"width":80,"height":80}}],
     "animations":[{"name":"gongji","length":10,"loop":true}]}}})";
  static constexpr const char* kBattleArmatureFile = "res/fixture/battle.ExportJson";

  // An empty stage layout of the given length, whose "Panel_1" carries `tag`.
  static std::string emptyStage(int length, int tag = 0) {
    return R"({"format":"morv-layout","version":1,"root":{"kind":"Node","children":[
      {"kind":"Panel","name":"Panel_1","tag":)" +
           std::to_string(tag) + R"(,"size":[)" + std::to_string(length) + R"(,640],"children":[]}]}})";
  }

  void SetUp() override {
    SceneFixture::SetUp();
    put(kBattleArmatureFile, kBattleArmatures);
    engine::ArmatureDataManager::getInstance().addArmatureFileInfo(kBattleArmatureFile);
    kx::DataManager.datas["monster"] = engine::Value::parse(
        R"([{"id":1,"hp":100,"atk":10,"speedCoefficient":1,"animateName":"wanxingren","point":20,"dropgroupid":1}])");
    kx::DataManager.datas["item"] = engine::Value::parse(R"([{"id":1,"itemtime":5}])");
    kx::DataManager.actorData = engine::Value::parse(R"({"attack":60,"hp":100})");
    kx::DataManager.petData = engine::Value::parse(R"({"attack":0,"hp":0})");
    kx::Config.Mode = false;
    kx::Config.isOpenGuide = false;
    kx::Config.isPet = false;
    kx::Config.currentName = "fixture";
  }

  void TearDown() override {
    if (battle_) battle_->clearData();
    battle_.reset();
    engine::ArmatureDataManager::getInstance().removeArmatureFileInfo(kBattleArmatureFile);
    SceneFixture::TearDown();
  }

  void startBattle() {
    battle_ = kx::UICombatLayer::create();
    scene_->addChild(battle_);
  }

  kx::Role& hero() { return *battle_->roleTab.front(); }
  static void frames(int n) { engine::Director::instance().stepFrames(n); }

  std::shared_ptr<kx::UICombatLayer> battle_;
};

}  // namespace kxtest
