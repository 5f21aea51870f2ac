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
#include "game/net/CannedServer.h"
#include "kxcore/manager/NetManager.h"
#include "support/FrameWaits.h"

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
    server_ = std::make_unique<nettest::CannedServer>(codec_);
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
    server_->reply(msgId, message, table);
  }

  // The decoded requests of that message id, oldest first.
  std::vector<Value> received(int msgId, const std::string& message) const {
    return server_->received(msgId, message);
  }
  size_t sent(int msgId) const {
    return server_->sent(msgId);
  }

  template <typename Done>
  static bool stepUntil(Done done, int maxFrames = testsupport::kUntilDone) {
    return testsupport::stepUntil(done, maxFrames);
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
  std::unique_ptr<nettest::CannedServer> server_;
};

}  // namespace socialtest
