#pragma once
// A running scene, a fresh client with the game's message table, and frame stepping that
// gives the loopback server time to answer.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/datas/ProtoDelegate.h"
#include "app/loading/LodingLayer.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/io/FileUtils.h"
#include "engine/net/HttpClient.h"
#include "engine/proto/ProtoCodec.h"
#include "kxcore/manager/NetManager.h"
#include "kxcore/manager/RetryPrompt.h"
#include "support/FrameWaits.h"

namespace nettest {

class NetFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    savedFiles_ = engine::FileUtils::instance();
    auto& files = engine::FileUtils::instance();
    files.setRoot(MORV_SOURCE_DIR);
    files.clearSearchPaths();
    files.addSearchPath("res/");
    engine::Director::instance().reset();
    scene_ = engine::Scene::create("NetTestScene");
    engine::Director::instance().runWithScene(scene_);
    kx::resetNetManager();
    net().setProtoDelegate(kx::ProtoDelegate::getInstance());
    auto bytes = files.getDataFromFile("ProtoBuf/protobuf.pb");
    ASSERT_TRUE(bytes && serverCodec_.registerDescriptorSet(*bytes));
  }

  void TearDown() override {
    engine::HttpClient::instance().cancelAll();
    kx::resetNetManager();
    engine::Director::instance().reset();
    engine::FileUtils::instance() = savedFiles_;
  }

  static kx::NetManager& net() { return kx::NetManager::getInstance(); }

  // Steps frames until `done` holds; false when `maxFrames` pass first.
  template <typename Done>
  static bool stepUntil(Done done, int maxFrames = testsupport::kUntilDone) {
    return testsupport::stepUntil(done, maxFrames);
  }
  // Steps frames with the same pauses, for checks that nothing more happens.
  static void stepFor(int frames) { testsupport::stepFrames(frames); }

  template <class T>
  std::vector<T*> childrenOf() const {
    std::vector<T*> out;
    for (const auto& child : scene_->getChildren()) {
      if (auto* node = dynamic_cast<T*>(child.get())) out.push_back(node);
    }
    return out;
  }
  size_t overlays() const { return childrenOf<kx::LodingLayer>().size(); }
  size_t prompts() const { return childrenOf<kx::RetryPrompt>().size(); }

  // Encodes a response body the way the server would.
  std::string body(const std::string& message, const engine::Value& table) const {
    return serverCodec_.encode("protoMorv." + message, table).value_or("");
  }
  engine::Value decoded(const std::string& message, const std::string& bytes) const {
    return serverCodec_.decode("protoMorv." + message, bytes).value_or(engine::Value());
  }

  std::shared_ptr<engine::Scene> scene_;
  engine::ProtoCodec serverCodec_;  // used by the server threads only once they run

 private:
  engine::FileUtils savedFiles_;
};

}  // namespace nettest
