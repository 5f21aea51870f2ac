#pragma once
// The social screens over the game's own layouts and tables, a fresh game state and a loopback
// server that answers each message id with the reply the test set for it.
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/datas/DataManager.h"
#include "app/datas/ProtoDelegate.h"
#include "engine/io/FileUtils.h"
#include "engine/net/HttpClient.h"
#include "engine/proto/ProtoCodec.h"
#include "game/kxcore/SceneFixture.h"
#include "game/net/NetTestServer.h"
#include "kxcore/manager/NetManager.h"

namespace socialtest {

using engine::Value;

class SocialFixture : public kxtest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::FileUtils::instance().setRoot(MORV_SOURCE_DIR);
    for (const auto& [key, path] : kx::kDesignTableFiles) kx::DataManager.loadFileData(key, path);
    auto bytes = engine::FileUtils::instance().getDataFromFile("ProtoBuf/protobuf.pb");
    ASSERT_TRUE(bytes && codec_.registerDescriptorSet(*bytes));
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
    SceneFixture::TearDown();
  }

  void reply(int msgId, const std::string& message, const Value& table) {
    std::lock_guard lock(mutex_);
    replies_[msgId] = codec_.encode("protoMorv." + message, table).value_or("");
  }

  // The decoded requests of that message id, oldest first.
  std::vector<Value> received(int msgId, const std::string& message) const {
    std::vector<Value> out;
    for (const auto& frame : server_->frames()) {
      if (frame.msgId == msgId) out.push_back(codec_.decode("protoMorv." + message, frame.body).value_or(Value()));
    }
    return out;
  }
  size_t sent(int msgId) const {
    size_t n = 0;
    for (const auto& frame : server_->frames()) n += frame.msgId == msgId ? 1 : 0;
    return n;
  }

  template <typename Done>
  static bool stepUntil(Done done, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine::Director::instance().stepFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // Steps until every request has its answer.
  static bool settle() {
    return stepUntil([] { return kx::netManager->getRequestBuffer().empty(); });
  }

  // A player record with the fields the screens read.
  Value& player() {
    return setRecord(Value::parse(R"({"userId":777,"level":1,"exp":0,"gold":100,"diamond":10,"credit":0,
      "strength":15,"restTime":600,"curActorID":1,"actorinfo":[{"actorId":1,"actorLevel":3}],
      "itemList":[],"equipments":[],"materials":[],"landAwardCount":1})"));
  }

  engine::ProtoCodec codec_;
  std::mutex mutex_;
  std::map<int, std::string> replies_;
  std::unique_ptr<nettest::NetTestServer> server_;
};

}  // namespace socialtest
