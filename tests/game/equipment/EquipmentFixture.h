#pragma once
// The equipment and shop screens over the game's own layouts, with small design tables of
// their own, a player record, and a loopback server that answers each message with the result
// the test sets and records what it received.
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
#include "engine/base/Label.h"
#include "engine/base/Sprite.h"
#include "engine/io/FileUtils.h"
#include "engine/net/HttpClient.h"
#include "engine/proto/ProtoCodec.h"
#include "engine/ui/NodeSearch.h"
#include "game/kxcore/SceneFixture.h"
#include "game/net/NetTestServer.h"
#include "app/views/HubLinks.h"
#include "kxcore/manager/NetManager.h"
#include "support/FrameWaits.h"

namespace equiptest {

using engine::Value;

// A top bar over the hub's status panel that records the calls of the screens it hosts.
class FakeTopBar : public engine::Node, public kx::TopBarLinks, public kx::HubStatusLinks {
 public:
  void setCoinFunc() override { ++coinRefreshes; }
  void setjifen() override {}
  void zhandouli() override {}
  void setBtnType(int) override {}
  void setStringGold(double gold) override { golds.push_back(gold); }
  void setStringDimand(double) override {}
  void upData() override { ++updates; }
  void HaoyouScene() override {}
  void CLoseCallBack1() override {}
  engine::Node* backButtonNode() override { return nullptr; }

  std::vector<double> golds;
  int updates = 0;
  int coinRefreshes = 0;  // as the hub's status panel
};

class EquipmentFixture : public kxtest::SceneFixture {
 protected:
  // Bands of 2 and 3 levels with factors 10 and 20, gold base 100, energy base 5: energy
  // prices 15, 25, 65, 105, 145 for levels 1 to 5.
  static Value equipmentTable() {
    return Value::parse(R"([
      {"id":1,"type":1,"name":"甲","icon":"zhuangbei_1_1_1.png","quality":1,"maxLevel":10,
       "property":"4|1|2","value":"1.1|1|1","span":"2|3","spanPra":"10|20","goldBase":100,"energyBase":5},
      {"id":2,"type":1,"name":"乙","icon":"zhuangbei_1_2_1.png","quality":2,"maxLevel":10,
       "property":"4|1|2","value":"1|1|1","span":"2|3","spanPra":"10|20","goldBase":100,"energyBase":5},
      {"id":7,"type":2,"name":"丙","icon":"zhuangbei_2_1_1.png","quality":3,"maxLevel":10,
       "property":"5|2|4","value":"2|1|1","span":"2|3","spanPra":"10|20","goldBase":100,"energyBase":5},
      {"id":13,"type":3,"name":"丁","icon":"zhuangbei_3_1_1.png","quality":1,"maxLevel":3,
       "property":"2|3|1","value":"1|1|1","span":"2|3","spanPra":"10|20","goldBase":100,"energyBase":5}])");
  }

  void SetUp() override {
    SceneFixture::SetUp();
    auto& files = engine::FileUtils::instance();
    files.setRoot(MORV_SOURCE_DIR);
    kx::DataManager.datas["wz_equipment"] = equipmentTable();
    kx::DataManager.datas["material"] = Value::parse(R"([
      {"id":1,"name":"小型能量包","dec":"五颗","icon_name":"jingyanxiao.png","value":5},
      {"id":2,"name":"中型能量包","dec":"二十颗","icon_name":"jingyanzhong.png","value":20},
      {"id":6,"name":"晶核","dec":"百颗","icon_name":"nengliangjinghe.png","value":100}])");
    kx::DataManager.datas["exchange"] = Value::parse(R"([
      {"id":1,"type":1,"value":5,"useType":1,"useValue":10},{"id":2,"type":1,"value":10,"useType":1,"useValue":18},
      {"id":3,"type":1,"value":20,"useType":1,"useValue":32},{"id":4,"type":1,"value":30,"useType":1,"useValue":45},
      {"id":5,"type":2,"value":1000,"useType":1,"useValue":10},{"id":6,"type":2,"value":5500,"useType":1,"useValue":50},
      {"id":7,"type":2,"value":12000,"useType":1,"useValue":100},{"id":8,"type":2,"value":800,"useType":2,"useValue":5}])");
    kx::Config.isOpenGuide = false;
    kx::Config.isOpenGuideTwo = false;
    kx::Config.isPet = false;
    setRecord(Value::parse(R"({"gold":1000,"diamond":100,"energy":500,"strength":15,"restTime":600,
      "emitterId":0,"armorId":0,"shoeId":0,
      "equipments":[{"uid":11,"equipId":1,"level":3,"star":0},{"uid":12,"equipId":2,"level":1,"star":2},
                    {"uid":21,"equipId":7,"level":2,"star":6}],
      "materials":[{"materialId":1,"count":4},{"materialId":2,"count":5}]})"));

    ASSERT_TRUE(codec_.registerDescriptorSet(*files.getDataFromFile("ProtoBuf/protobuf.pb")));
    server_ = std::make_unique<nettest::NetTestServer>([this](const kx::RequestFrame& request) {
      std::lock_guard lock(mutex_);
      const auto it = replies_.find(request.msgId);
      return nettest::answer(request, 2, it == replies_.end() ? "" : it->second);
    });
    kx::resetNetManager();
    kx::netManager->setProtoDelegate(kx::ProtoDelegate::getInstance());
    kx::netManager->setHttpUrl(server_->url());
    for (const auto& [id, message] : kMessages) reply(id, 1);
  }

  void TearDown() override {
    engine::HttpClient::instance().cancelAll();
    server_.reset();
    kx::resetNetManager();
    SceneFixture::TearDown();
  }

  // The reply to a message: its response with that result.
  void reply(int msgId, int result) {
    std::lock_guard lock(mutex_);
    replies_[msgId] = *codec_.encode("protoMorv." + responseOf(msgId), {{"result", result}});
  }
  // A reply body as it stands (a broken or partial reply).
  void replyRaw(int msgId, const std::string& body) {
    std::lock_guard lock(mutex_);
    replies_[msgId] = body;
  }

  // The decoded requests of that message that the server received.
  std::vector<Value> received(int msgId) const {
    std::vector<Value> out;
    for (const auto& frame : server_->frames()) {
      if (frame.msgId == msgId) {
        out.push_back(codec_.decode("protoMorv." + requestOf(msgId), frame.body).value_or(Value::object()));
      }
    }
    return out;
  }

  // Steps frames until every request is answered.
  static bool settle(int maxFrames = testsupport::kUntilDone) {
    return testsupport::stepUntil([] { return kx::netManager->getRequestBuffer().empty(); }, maxFrames);
  }

  // Hosts a screen on a top bar in the scene, as the bar does.
  template <class T>
  std::shared_ptr<T> hosted() {
    bar_ = std::make_shared<FakeTopBar>();
    scene_->addChild(bar_);
    auto screen = kx::UIBase::create<T>();
    bar_->addChild(screen);
    screen->setParent(bar_);
    return screen;
  }

  template <class T>
  static T* widget(engine::Node* root, const std::string& name) {
    return engine::findByName<T>(root, name);
  }

  // The text of the toast shown on `on` (the last sprite holding a label), or empty.
  static std::string toastOn(engine::Node* on) {
    std::string text;
    if (!on) return text;
    for (const auto& child : on->getChildren()) {
      auto* box = dynamic_cast<engine::Sprite*>(child.get());
      if (!box || box->getChildrenCount() != 1) continue;
      if (auto* label = dynamic_cast<engine::Label*>(box->getChildren().front().get())) text = label->getString();
    }
    return text;
  }

  engine::ProtoCodec codec_;
  std::unique_ptr<nettest::NetTestServer> server_;
  std::shared_ptr<FakeTopBar> bar_;

 private:
  static constexpr std::pair<int, const char*> kMessages[] = {
      {1012, "equipWear"}, {1013, "equipLvUp"}, {1014, "equipDestory"}, {1028, "exchange"}, {1029, "updateGuide"}};
  static std::string base(int msgId) {
    for (const auto& [id, name] : kMessages) {
      if (id == msgId) return name;
    }
    return "";
  }
  static std::string responseOf(int msgId) { return base(msgId) + "Res"; }
  static std::string requestOf(int msgId) { return base(msgId) + "Req"; }

  std::mutex mutex_;
  std::map<int, std::string> replies_;
};

}  // namespace equiptest
