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
#include "game/combat/BattleFixture.h"

namespace kxtest {

class LaserFixture : public BattleFixture {
 protected:
  // The laser's sustain part with two collision boxes, beside the battle world's armatures.
  static constexpr const char* kLaserArmatures = R"({"format":"armature","frameRate":60,"armatures":{
    "jiguangchixu":{"bones":[
      {"name":"lvkuang1","x":470,"display":{"width":900,"height":60}},
      {"name":"lvkuang2","x":120,"display":{"width":200,"height":200}}],
     "animations":[{"name":"xuli","length":10,"loop":true}]}}})";
  static constexpr const char* kLaserArmatureFile = "res/fixture/laser.ExportJson";

  static std::string stage(const char* tag) {
    return std::string(R"({"format":"morv-layout","version":1,"root":{"kind":"Node","children":[
      {"kind":"Panel","name":"Panel_1","tag":)") +
           tag + R"(,"size":[200000,640],"children":[]}]}})";
  }

  void SetUp() override {
    BattleFixture::SetUp();
    // The HUD's layout comes from the repository; the stages and armatures are the fixture's.
    engine::FileUtils::instance().addSearchPath(MORV_SOURCE_DIR);
    put(kLaserArmatureFile, kLaserArmatures);
    engine::ArmatureDataManager::getInstance().addArmatureFileInfo(kLaserArmatureFile);
    put("res/juqingmoshi/fixture.csb", stage("0"));
    put("res/wujinmoshi/awujin1.csb", stage("0"));
    put("res/jiangliguanqia/1jiangli1.csb", stage("684"));
  }

  void TearDown() override {
    BattleFixture::TearDown();
    engine::ArmatureDataManager::getInstance().removeArmatureFileInfo(kLaserArmatureFile);
  }

  kx::StageMapLayer& map() { return *battle_->currentMap(); }

  kx::MonsterPtr monsterAt(engine::Vec2 at) {
    kx::MapNodeRecord record = kx::findNodeData("t_1_1_0_0");
    return battle_->monsterLayer->createMonster2(&record, at, at);
  }

};

}  // namespace kxtest
