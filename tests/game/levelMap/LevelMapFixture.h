#pragma once
// The game's own layouts and tables over a fresh state, with a loopback server that answers
// each message with the reply table the test set for it.
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/datas/DataManager.h"
#include "app/datas/ProtoDelegate.h"
#include "engine/base/Director.h"
#include "engine/base/Label.h"
#include "engine/net/HttpClient.h"
#include "engine/proto/ProtoCodec.h"
#include "game/login/LoginFixture.h"
#include "game/net/CannedServer.h"
#include "kxcore/manager/NetManager.h"
#include "support/FrameWaits.h"

namespace leveltest {

using engine::Value;

class LevelMapFixture : public logintest::LoginFixture {
 protected:
  void SetUp() override {
    LoginFixture::SetUp();
    auto bytes = engine::FileUtils::instance().getDataFromFile("ProtoBuf/protobuf.pb");
    ASSERT_TRUE(bytes && codec_.registerDescriptorSet(*bytes));
    for (const char* key : {"mission", "wz_equipment", "material", "user_level", "actor", "pet"}) {
      std::string file = std::string("DesignDatas/") + (std::string(key) == "wz_equipment" ? "equipment" : key) + ".json";
      kx::DataManager.loadFileData(key, file);
    }
    server_ = std::make_unique<nettest::CannedServer>(codec_);
    kx::netManager->setProtoDelegate(kx::ProtoDelegate::getInstance());
    kx::netManager->setHttpUrl(server_->url());
  }

  void TearDown() override {
    engine::HttpClient::instance().cancelAll();
    server_.reset();
    LoginFixture::TearDown();
  }

  void reply(int msgId, const std::string& message, const Value& table) {
    server_->reply(msgId, message, table);
  }

  std::vector<Value> received(int msgId, const std::string& message) const {
    return server_->received(msgId, message);
  }

  template <typename Done>
  static bool stepUntil(Done done, int maxFrames = testsupport::kUntilDone) {
    return testsupport::stepUntil(done, maxFrames);
  }
  // The text of the toast a window shows now; empty when none.
  template <class Owner>
  static std::string toast(Owner& owner) {
    if (!owner.heiKuang) return "";
    for (const auto& c : owner.heiKuang->getChildren()) {
      if (auto* label = dynamic_cast<engine::Label*>(c.get())) return label->getString();
    }
    return "";
  }
  static bool idle() { return kx::netManager->getRequestBuffer().empty(); }

  // A level list of n records; the stars of each given as "111", "010" and so on.
  static Value levels(const std::vector<std::string>& stars) {
    Value list = Value::array();
    for (size_t i = 0; i < stars.size(); ++i) {
      list.push_back({{"missionId", i + 1}, {"star1", stars[i][0] - '0'}, {"star2", stars[i][1] - '0'},
                      {"star3", stars[i][2] - '0'}, {"fightCount", 5}, {"sweepCount", 3}});
    }
    return list;
  }

  engine::ProtoCodec codec_;
  std::unique_ptr<nettest::CannedServer> server_;
};

}  // namespace leveltest
