/*
 * Builds small armatures as JSON, stores them as one file, loads that into the shared armature
 * manager, and puts new bullet and monster layers into the base fixture's scene. Tests then spawn
 * monsters through the layer's own createMonster2 with handmade records, and observe the outcome
 * through the layer's list and the recorded audio calls. After SetUp the bullet layer is already
 * updating but the monster layer is not, so a test that needs movement must start it first.
 */
#pragma once
// A running scene holding fresh monster and bullet layers, with small monster armatures:
// "wanxingren" (100 × 80 body; collision bones lvkuang1-3 and lvkuang5, no lvkuang4; gun bone;
// its "gongji" slides lvkuang1 from x -20 to +10 over 30 frames), "xiaoboss1", "boss1", and
// the explosion and hurt-flash armatures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/combat/BulletLayer.h"
#include "app/combat/MonsterLayer.h"
#include "app/datas/MyConfig.h"
#include "app/datas/objects/Monster.h"
#include "app/tools/Common.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/io/Json.h"
#include "game/kxcore/SceneFixture.h"

namespace kxtest {

inline engine::Value monsterArmature(int width, int height, bool withGun = true) {
  using engine::Value;
  Value bones = Value::array();
  bones.push_back({{"name", "body"}, {"display", {{"width", width}, {"height", height}}}});
  // Columns are the bone number, then x and y relative to the body. The gap at 4 lets a test show
  // that the search for collision bones ends at the first missing number.
  const int boxes[][3] = {{1, -20, 0}, {2, 20, 10}, {3, 0, -20}, {5, 30, 30}};
  for (const auto& box : boxes) {
    bones.push_back({{"name", "lvkuang" + std::to_string(box[0])},
                     {"parent", "body"},
                     {"x", box[1]},
                     {"y", box[2]},
                     {"visible", false},
                     {"display", {{"width", 40}, {"height", 30}}}});
  }
  // The gun bone sits on the body's left edge: a 300 px wide body puts it at x -150. Leaving it
  // out gives a monster with no muzzle position.
  if (withGun) {
    bones.push_back({{"name", "hongkuang1"},
                     {"parent", "body"},
                     {"x", -width / 2},
                     {"visible", false},
                     {"display", {{"width", 8}, {"height", 8}}}});
  }
  Value anims = Value::array();
  for (const char* name : {"daiji", "gongjikaishi", "gongjijieshu", "siwang"}) {
    // Wrapping the name in std::string compares the text; two const char* would compare addresses.
    anims.push_back({{"name", name}, {"length", 30}, {"loop", std::string(name) == "daiji"}});
  }
  // Only lvkuang1 has keyframes, so the other boxes keep their offsets while this animation plays.
  // Halfway, at frame 15, lvkuang1 is at x -20 + 15 = -5.
  anims.push_back({{"name", "gongji"},
                   {"length", 30},
                   {"loop", true},
                   {"frames", {{"lvkuang1", Value::array({Value{{"frame", 0}, {"x", -20}}, Value{{"frame", 30}, {"x", 10}}})}}}});
  return {{"bones", bones}, {"animations", anims}};
}

inline engine::Value effectArmature(const std::string& animation) {
  using engine::Value;
  return {{"bones", Value::array({Value{{"name", "body"}, {"display", {{"width", 50}, {"height", 50}}}}})},
          {"animations", Value::array({Value{{"name", animation}, {"length", 20}}})}};
}

class MonsterFixture : public SceneFixture {
 protected:
  static constexpr const char* kArmatureFile = "res/ziyuan/mtest/mtest.ExportJson";

  // The base SetUp must run first because scene_ is used below. The armatures must be loaded
  // before any spawn, since monsters look up their body by name.
  void SetUp() override {
    SceneFixture::SetUp();
    engine::ArmatureDataManager::getInstance().clear();
    engine::Value file = {{"format", "armature"}, {"frameRate", 60}, {"armatures", engine::Value::object()}};
    file["armatures"]["wanxingren"] = monsterArmature(100, 80);
    file["armatures"]["xiaoboss1"] = monsterArmature(200, 160);
    file["armatures"]["boss1"] = monsterArmature(300, 280);
    // The one body without a gun bone, for the case where no muzzle can be found.
    file["armatures"]["santi"] = monsterArmature(100, 80, false);
    file["armatures"]["siwangbaozha"] = effectArmature("zhengti");
    file["armatures"]["BOSSsiwang"] = effectArmature("BOSSsiwangbaozha");
    file["armatures"]["guaiwushouchuang"] = effectArmature("Animation1");
    put(kArmatureFile, file.dump());
    ASSERT_TRUE(engine::ArmatureDataManager::getInstance().addArmatureFileInfo(kArmatureFile));

    bullets_ = kx::BulletLayer::getInstance(true);
    scene_->addChild(bullets_, 5);
    bullets_->startSchedule();
    layer_ = kx::MonsterLayer::getInstance(true);
    scene_->addChild(layer_);
  }

  // The layer and the armature manager are shared across tests, so both are emptied here. Asking
  // for the layer with true replaces the shared instance, which drops the old one's hold on this
  // test's monsters.
  void TearDown() override {
    layer_.reset();
    bullets_.reset();
    kx::MonsterLayer::getInstance(true);
    engine::ArmatureDataManager::getInstance().clear();
    SceneFixture::TearDown();
  }

  // A design row; `hp` and the others as the monster tables have them.
  static engine::Value enemyRow(const std::string& animateName, double hp = 200, double speedCoefficient = 1,
                                double atk = 10) {
    return {{"id", 1},     {"hp", hp},       {"atk", atk},        {"speedCoefficient", speedCoefficient},
            {"point", 20}, {"dropgroupid", 1}, {"animateName", animateName}};
  }

  // A placeholder record "m_<kind>_<rowId>_<moveType>_<bulletType>" with that design row.
  static kx::MapNodeRecord record(int kind, int moveType, int bulletType, engine::Value row, int rowId = 1) {
    kx::MapNodeRecord r;
    // The pieces keep the order of the name: kind at index 1, row at 2, move type at 3, bullet
    // type at 4.
    r.pieces = {"m", std::to_string(kind), std::to_string(rowId), std::to_string(moveType), std::to_string(bulletType)};
    r.data = std::move(row);
    return r;
  }

  // An empty animateName picks a body that suits the kind; passing a name overrides this, even
  // with one that no armature has. The record is a local, so the pointer given to the layer is
  // valid only during the call.
  kx::MonsterPtr spawn(int kind, int moveType, int bulletType, engine::Vec2 start, engine::Vec2 aim = {0, 0},
                       const std::string& animateName = "") {
    const std::string name = !animateName.empty() ? animateName
                             : kind == 5           ? "boss1"
                             : kind == 4           ? "xiaoboss1"
                                                   : "wanxingren";
    kx::MapNodeRecord r = record(kind, moveType, bulletType, enemyRow(name));
    return layer_->createMonster2(&r, start, aim);
  }

  // Compares pointers, so a pooled monster that has been spawned again counts as listed.
  bool listed(const kx::MonsterPtr& monster) const {
    for (const auto& m : layer_->monsterList) {
      if (m == monster) return true;
    }
    return false;
  }

  // Counts since the last clearCalls, so a test that loops over cases has to clear the calls
  // between them.
  size_t effectCount(const std::string& path) const {
    size_t n = 0;
    for (const auto& call : audio_->callsOf("playEffect")) n += call.path == path ? 1 : 0;
    return n;
  }

  std::shared_ptr<kx::BulletLayer> bullets_;
  std::shared_ptr<kx::MonsterLayer> layer_;
};

}  // namespace kxtest
