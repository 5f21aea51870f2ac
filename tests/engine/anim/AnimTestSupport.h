#pragma once
#include <string>

#include "engine/base/Director.h"
#include "engine/base/Scene.h"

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

}  // namespace animtest
