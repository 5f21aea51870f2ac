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
#include "game/net/NetTestServer.h"
#include "kxcore/ClassRegistry.h"
#include "kxcore/manager/NetManager.h"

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
    server_ = std::make_unique<nettest::NetTestServer>([this](const kx::RequestFrame& request) {
      std::lock_guard lock(mutex_);
      auto it = replies_.find(request.msgId);
      return nettest::answer(request, 2, it == replies_.end() ? std::string() : it->second);
    });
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
    std::lock_guard lock(mutex_);
    replies_[msgId] = codec_.encode("protoMorv." + message, table).value_or("");
  }

  // The decoded bodies of the requests the server received with that message.
  std::vector<engine::Value> received(int msgId, const std::string& message) const {
    std::vector<engine::Value> out;
    for (const auto& frame : server_->frames()) {
      if (frame.msgId == msgId) out.push_back(codec_.decode("protoMorv." + message, frame.body).value_or(engine::Value()));
    }
    return out;
  }
  size_t sent(int msgId) const {
    size_t n = 0;
    for (const auto& frame : server_->frames()) n += frame.msgId == msgId ? 1 : 0;
    return n;
  }

  // Steps frames with short pauses so the loopback server can answer.
  template <typename Done>
  static bool stepUntil(Done done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine::Director::instance().stepFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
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
  std::mutex mutex_;
  std::map<int, std::string> replies_;
  std::unique_ptr<nettest::NetTestServer> server_;
};

using ResultsFixture = ResultsFixtureOn<SceneFixture>;

}  // namespace kxtest
