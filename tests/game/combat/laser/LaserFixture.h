#pragma once
// A battle on a long empty stage with a hero, a monster kind and a laser beam whose sustain
// part has two collision boxes: a 900 × 60 band right of the gun and a 200 × 200 box on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/combat/BulletLayer.h"
#include "app/combat/Combat.h"
#include "app/combat/MonsterLayer.h"
#include "app/combat/UICombatLayer.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/objects/Monster.h"
#include "app/datas/objects/Role.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/io/FileUtils.h"
#include "game/kxcore/SceneFixture.h"

namespace kxtest {

class LaserFixture : public SceneFixture {
 protected:
  static constexpr const char* kArmatures = R"({"format":"armature","frameRate":60,"armatures":{
    "ZJ_donghua":{"bones":[
      {"name":"body","display":{"width":120,"height":80}},
      {"name":"lvkuang1","display":{"width":100,"height":60}},
      {"name":"hongkuang1","x":60,"display":{"width":4,"height":4}}],
     "animations":[{"name":"daiji","length":10,"loop":true}]},
    "wanxingren":{"bones":[
      {"name":"body","display":{"width":90,"height":90}},
      {"name":"lvkuang1","display":{"width":80,"height":80}}],
     "animations":[{"name":"gongji","length":10,"loop":true}]},
    "jiguangchixu":{"bones":[
      {"name":"lvkuang1","x":470,"display":{"width":900,"height":60}},
      {"name":"lvkuang2","x":120,"display":{"width":200,"height":200}}],
     "animations":[{"name":"xuli","length":10,"loop":true}]}}})";

  static std::string stage(const char* tag) {
    return std::string(R"({"format":"morv-layout","version":1,"root":{"kind":"Node","children":[
      {"kind":"Panel","name":"Panel_1","tag":)") +
           tag + R"(,"size":[200000,640],"children":[]}]}})";
  }

  void SetUp() override {
    SceneFixture::SetUp();
    // The HUD's layout comes from the repository; the stages and armatures are the fixture's.
    engine::FileUtils::instance().addSearchPath(MORV_SOURCE_DIR);
    put("res/fixture/battle.ExportJson", kArmatures);
    put("res/juqingmoshi/fixture.csb", stage("0"));
    put("res/wujinmoshi/awujin1.csb", stage("0"));
    put("res/jiangliguanqia/1jiangli1.csb", stage("684"));
    engine::ArmatureDataManager::getInstance().addArmatureFileInfo("res/fixture/battle.ExportJson");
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
    engine::ArmatureDataManager::getInstance().removeArmatureFileInfo("res/fixture/battle.ExportJson");
    SceneFixture::TearDown();
  }

  void startBattle() {
    battle_ = kx::UICombatLayer::create();
    scene_->addChild(battle_);
  }

  kx::Role& hero() { return *battle_->roleTab.front(); }
  kx::StageMapLayer& map() { return *battle_->currentMap(); }
  static void frames(int n) { engine::Director::instance().stepFrames(n); }

  kx::MonsterPtr monsterAt(engine::Vec2 at) {
    kx::MapNodeRecord record = kx::findNodeData("t_1_1_0_0");
    return battle_->monsterLayer->createMonster2(&record, at, at);
  }

  std::shared_ptr<kx::UICombatLayer> battle_;
};

}  // namespace kxtest
