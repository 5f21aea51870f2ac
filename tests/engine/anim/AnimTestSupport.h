#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/base/Sprite.h"

namespace animtest {

inline std::string fixture(const std::string& name) {
  return std::string(MORV_SOURCE_DIR) + "/tests/engine/anim/fixtures/" + name;
}

// A fresh director running an empty scene.
inline std::shared_ptr<engine::Scene> freshScene() {
  engine::Director& d = engine::Director::instance();
  d.reset();
  auto scene = engine::Scene::create();
  d.runWithScene(scene);
  return scene;
}

// A test on a fresh running scene, with image-less sprites of a given size.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { scene_ = freshScene(); }
  void TearDown() override { engine::Director::instance().reset(); }
  static std::shared_ptr<engine::Sprite> box(float w, float h) {
    auto s = engine::Sprite::create();
    s->setContentSize(engine::Size(w, h));
    return s;
  }
  std::shared_ptr<engine::Scene> scene_;
};

}  // namespace animtest
