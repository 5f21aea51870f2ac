/*
 * Puts the hub's global state into a known start and carries requests between the client and an
 * in-process server. A request leaves netManager for server_, whose handler finds the table in
 * replies_, encodes it with codec_ and answers; received() decodes the captured frames afterwards.
 * Tests set their replies before the screen sends, then run play() for delays and idle() for
 * answers. The codec has to know the descriptors before a request is answered.
 */
#pragma once
// The game's own resources and a player record, with a loopback game server that answers each
// message with the reply table the test sets for it (an empty table by default).
#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Prewar/Prewar.h"
#include "app/Prewar/xkq_Data.h"
#include "app/datas/ProtoDelegate.h"
#include "app/newbieGuide/GVutil.h"
#include "engine/net/HttpClient.h"
#include "engine/proto/ProtoCodec.h"
#include "game/login/LoginFixture.h"
#include "game/net/NetTestServer.h"
#include "kxcore/ClassRegistry.h"
#include "support/FrameWaits.h"

namespace hubtest {

using engine::Value;

class HubFixture : public logintest::LoginFixture {
 protected:
  void SetUp() override {
    LoginFixture::SetUp();
    for (const char* key : {"buyitem", "actor", "pet"}) {
      kx::DataManager.loadFileData(key, std::string("DesignDatas/") + key + ".json");
    }
    kx::DataManager.EXPTab = *kx::DataManager.getDataForKey("user_level");
    kx::DataManager.curMissonID = kx::defaultTaskProgress();
    kx::resetXkqData();
    kx::GVutil::resetTouchLock();
    // The registry is global, so classes added by one test are dropped before the next.
    kx::classRegistry.clear();
    kx::classRegistry.add("Prewar", [] { return kx::Prewar::create(); });

    std::ifstream in(std::string(MORV_SOURCE_DIR) + "/res/ProtoBuf/protobuf.pb", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // A fatal failure in SetUp keeps the test body from running with a codec that knows no
    // messages.
    ASSERT_TRUE(codec_.registerDescriptorSet(bytes.str()));
    server_ = std::make_unique<nettest::NetTestServer>([this](const kx::RequestFrame& request) {
      std::lock_guard lock(mutex_);
      const auto name = kx::ProtoDelegate::getInstance().getMessageName(request.msgId, true);
      auto it = replies_.find(request.msgId);
      // A message without a table still gets an answer; an unknown name or a failed encoding gives
      // an empty body.
      const Value table = it == replies_.end() ? Value::object() : it->second;
      return nettest::answer(request, 2, name ? codec_.encode(*name, table).value_or("") : "");
    });
    kx::netManager->setProtoDelegate(kx::ProtoDelegate::getInstance());
    kx::netManager->setHttpUrl(server_->url());

    kx::Config.isOpenGuide = false;
    kx::Config.isOpenGuideTwo = false;
    kx::Config.isGuideOneLogin = false;
    // Pet 1 is owned but curPetId is 0, so none is deployed.
    setRecord(Value::parse(R"({"userName":"测试员","headId":2,"level":3,"exp":50,"gold":1000,"diamond":60,
      "credit":7,"strength":3,"restTime":30,"curActorID":1,"curPetId":0,"actorinfo":[{"actorId":1,"actorLevel":2}],
      "petinfo":[{"petId":1,"petLevel":1}],"itemList":[],"landAwardCount":0})"));
    kx::strengthManager.curTime = clock_;
    kx::timerManager.mailTime = clock_;
    kx::buyItemManager.curtime = clock_;
  }

  void TearDown() override {
    // Open requests are cancelled before their server goes, and both before the base fixture is
    // taken down.
    engine::HttpClient::instance().cancelAll();
    server_.reset();
    kx::GVutil::resetTouchLock();
    kx::classRegistry.clear();
    LoginFixture::TearDown();
  }

  void reply(int msgId, const Value& table) {
    std::lock_guard lock(mutex_);
    // The table stays in force for every later request of that message until it is replaced.
    replies_[msgId] = table;
  }

  // The decoded bodies of the requests of that message the server received.
  std::vector<Value> received(int msgId) const {
    std::vector<Value> out;
    const auto name = kx::ProtoDelegate::getInstance().getMessageName(msgId, false);
    for (const auto& frame : server_->frames()) {
      if (frame.msgId != msgId) continue;
      // A body that cannot be decoded still adds an empty value, so the size equals the number of
      // requests.
      out.push_back(name ? codec_.decode(*name, frame.body).value_or(Value()) : Value());
    }
    return out;
  }

  // Steps frames with short pauses so the loopback server can answer.
  template <typename Done>
  static bool stepUntil(Done done, int maxFrames = testsupport::kUntilDone) {
    return testsupport::stepUntil(done, maxFrames);
  }
  static bool idle() {
    // An empty buffer is also true before anything was sent, so play past a request's delay first.
    return stepUntil([] { return kx::netManager->getRequestBuffer().empty(); });
  }
  // Steps about `seconds` of game time, moving the clock along.
  void play(double seconds) {
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
      // The clock gains a second on each 60th frame of one call; shorter calls do not add up.
      if (i % 60 == 59) ++clock_;
      engine::Director::instance().stepFrame();
    }
  }

  engine::ProtoCodec codec_;
  mutable std::mutex mutex_;
  std::map<int, Value> replies_;
  // Declared last and so destroyed first, before the codec, mutex and table its handler uses.
  std::unique_ptr<nettest::NetTestServer> server_;
};

}  // namespace hubtest
