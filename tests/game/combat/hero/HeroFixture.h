#pragma once
// A running scene with the hero-side animation files loaded from the repository and a fresh
// bullet layer, plus touch helpers that go through the director's dispatcher.
#include <memory>
#include <string>

#include "app/combat/BulletLayer.h"
#include "app/datas/objects/Pet.h"
#include "app/datas/objects/Role.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Director.h"
#include "engine/io/FileUtils.h"
#include "game/kxcore/SceneFixture.h"

namespace kxtest {

class HeroFixture : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::FileUtils::instance().addSearchPath(MORV_SOURCE_DIR);
    auto& files = engine::ArmatureDataManager::getInstance();
    files.clear();
    for (const char* stem : {"ZJ_donghua/ZJ_donghua", "zhujuechongci2/zhujuechongci2", "zhujuechongci3/zhujuechongci3",
                             "qiangkoupenshe_lan/qiangkoupenshe", "wuqishengji/wuqishengji", "baozou/baozou",
                             "chijinbi/chijinbi", "xkq_hudun/hudunxin"}) {
      ASSERT_TRUE(files.addArmatureFileInfo(std::string("res/ziyuan/") + stem + ".ExportJson")) << stem;
    }
    layer_ = kx::BulletLayer::getInstance(true);
    scene_->addChild(layer_, 5);
  }

  void TearDown() override {
    engine::ArmatureDataManager::getInstance().clear();
    layer_.reset();
    SceneFixture::TearDown();
  }

  // A hero as the run controller makes it, in the scene at `at`.
  std::shared_ptr<kx::Role> makeHero(engine::Vec2 at = engine::Vec2(480, 320)) {
    auto hero = kx::Role::create();
    hero->initView({150, 1, 1});
    scene_->addChild(hero);
    hero->setPosition(at);
    return hero;
  }

  // Two pets created at the hero's point and handed to it.
  void givePets(kx::Role& hero) {
    auto a = kx::Pet::create();
    auto b = kx::Pet::create();
    scene_->addChild(a);
    scene_->addChild(b);
    a->setPosition(hero.getPosition());
    b->setPosition(hero.getPosition());
    hero.setPet(a, b);
  }

  static engine::TouchDispatcher& touch() { return engine::Director::instance().touchDispatcher(); }
  static void began(engine::Vec2 p) { touch().dispatchTouch(engine::TouchPhase::Began, p); }
  static void moved(engine::Vec2 p) { touch().dispatchTouch(engine::TouchPhase::Moved, p); }
  static void ended(engine::Vec2 p) { touch().dispatchTouch(engine::TouchPhase::Ended, p); }
  static void cancelled(engine::Vec2 p) { touch().dispatchTouch(engine::TouchPhase::Cancelled, p); }
  // One drag by `delta` from an arbitrary start point, finger kept down.
  static void dragBy(engine::Vec2 delta, engine::Vec2 from = engine::Vec2(700, 100)) {
    began(from);
    moved(from + delta);
  }

  static std::string movement(const std::shared_ptr<engine::Armature>& a) {
    return a->getAnimation()->getCurrentMovementID();
  }

  std::shared_ptr<kx::BulletLayer> layer_;
};

}  // namespace kxtest
