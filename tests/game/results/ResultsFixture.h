#pragma once
// A running scene with the game's message table and a loopback server that answers each
// message with the reply the test set for it; the run-end screens' own layouts; stand-in
// scenes for the hub, the level map and the battle. On a scene, or on the battle world.
#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/ProtoDelegate.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/net/HttpClient.h"
#include "engine/proto/ProtoCodec.h"
#include "game/kxcore/SceneFixture.h"
#include "game/net/CannedServer.h"
#include "kxcore/ClassRegistry.h"
#include "kxcore/manager/NetManager.h"
#include "support/FrameWaits.h"

namespace kxtest {

template <class Base>
class ResultsFixtureOn : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    for (const char* file : {"res/ProtoBuf/protobuf.pb", "res/Pause/chongxinkaishi.csb",
                             "res/Public interface/ID level up/ID LEVEL UP.csb",
                             "res/Racing modes and settlement/Racing modes and settlement.csb",
                             "res/Racing modes and settlement/Racing modes and settlement_1.csb",
                             "res/Racing modes and settlement/M Racing modes and settlement.csb",
                             "res/Revive/Revive E.csb", "res/Revive/Revive M.csb"}) {
      this->put(file, sourceFile(file));
    }
    ASSERT_TRUE(codec_.registerDescriptorSet(sourceFile("res/ProtoBuf/protobuf.pb")));
    kx::classRegistry.clear();
    for (const char* name : {"Prewar", "LevelMapScene", "CombatScene"}) {
      kx::classRegistry.add(name, [name] { return engine::Scene::create(name); });
    }
    server_ = std::make_unique<nettest::CannedServer>(codec_);
    kx::resetNetManager();
    kx::netManager->setProtoDelegate(kx::ProtoDelegate::getInstance());
    kx::netManager->setHttpUrl(server_->url());
  }

  void TearDown() override {
    engine::HttpClient::instance().cancelAll();
    server_.reset();
    kx::resetNetManager();
    kx::classRegistry.clear();
    Base::TearDown();
  }

  static std::string sourceFile(const std::string& rel) {
    std::ifstream in(std::string(MORV_SOURCE_DIR) + "/" + rel, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The reply the server gives to `msgId` from now on.
  void reply(int msgId, const std::string& message, const engine::Value& table) {
    server_->reply(msgId, message, table);
  }

  // The decoded bodies of the requests the server received with that message.
  std::vector<engine::Value> received(int msgId, const std::string& message) const {
    return server_->received(msgId, message);
  }
  size_t sent(int msgId) const {
    return server_->sent(msgId);
  }

  // Steps frames with short pauses so the loopback server can answer.
  template <typename Done>
  static bool stepUntil(Done done, int maxFrames = testsupport::kUntilDone) {
    return testsupport::stepUntil(done, maxFrames);
  }
  static bool idle() { return kx::netManager->getRequestBuffer().empty(); }
  // Steps until every request has its answer.
  static bool settle() { return stepUntil(idle); }

  static std::string runningScene() {
    auto scene = engine::Director::instance().getRunningScene();
    return scene ? scene->getName() : "";
  }

  engine::Value& player(const engine::Value& record) {
    kx::DataManager.userData["userBaseData"] = record;
    return kx::DataManager.userData["userBaseData"];
  }

  engine::ProtoCodec codec_;
  std::unique_ptr<nettest::CannedServer> server_;
};

using ResultsFixture = ResultsFixtureOn<SceneFixture>;

}  // namespace kxtest
