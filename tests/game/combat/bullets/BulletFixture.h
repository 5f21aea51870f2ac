#pragma once
// A fresh bullet layer in a running scene, with helpers to place bullets of a given size.
#include <memory>
#include <string>

#include "app/combat/BulletLayer.h"
#include "app/datas/MyConfig.h"
#include "game/kxcore/SceneFixture.h"

namespace kxtest {

class BulletFixture : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    kx::Config.allMonsterSpeed = 1;
    layer_ = kx::BulletLayer::getInstance(true);
    scene_->addChild(layer_, 5);
  }

  void TearDown() override {
    layer_->clearLayer();
    layer_.reset();
    SceneFixture::TearDown();
  }

  static kx::BulletDataPtr table(int id, int type, double speed, double atk = 0) {
    auto data = std::make_shared<kx::BulletData>();
    data->id = id;
    data->type = type;
    data->speed = speed;
    data->atk = atk;
    data->icon = "res/none.png";
    return data;
  }

  // A listed bullet of that kind at (x, y), w × h in size.
  std::shared_ptr<kx::Bullet> place(const std::string& kind, const kx::BulletDataPtr& data, float x, float y,
                                    float w = 20, float h = 10) {
    auto bullet = layer_->createOneBullet2(kind, data, engine::Vec2(x, y), 0, 0, std::nullopt);
    bullet->setContentSize(engine::Size(w, h));
    return bullet;
  }

  void frame() { engine::Director::instance().stepFrame(); }

  std::shared_ptr<kx::BulletLayer> layer_;
};

}  // namespace kxtest
