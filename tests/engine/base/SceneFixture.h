#pragma once
// A fresh director with one running scene; frames are stepped by hand.
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Director.h"
#include "engine/base/Scene.h"

namespace enginetest {

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::instance().reset();
    scene = engine::Scene::create("test");
    engine::Director::instance().runWithScene(scene);
  }
  void TearDown() override {
    scene.reset();
    engine::Director::instance().reset();
  }
  static void step(int frames = 1) { engine::Director::instance().stepFrames(frames); }
  static engine::Director& director() { return engine::Director::instance(); }
  // A plain node added to the running scene.
  std::shared_ptr<engine::Node> addNode(int z = 0) {
    auto node = engine::Node::create();
    scene->addChild(node, z);
    return node;
  }

  std::shared_ptr<engine::Scene> scene;
};

}  // namespace enginetest
