// The run items of an endless battle: the start offers, the automatic shield and the
// death-sprint offer, each confirmed by the game server with message 1008.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/datas/ProtoDelegate.h"
#include "app/datas/managers/buyItemManager.h"
#include "engine/net/HttpClient.h"
#include "engine/proto/ProtoCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/TestTouch.h"
#include "game/combat/laser/LaserFixture.h"
#include "game/net/NetTestServer.h"
#include "kxcore/manager/NetManager.h"
#include "support/FrameWaits.h"

namespace {

// Runs endless battles against a local test server, so that an item use travels the whole way: a
// tap or the start of the battle sends a request, the server answers with result_, and the reply
// changes the record and the battle. SetUp wires the network before the test calls startBattle().
// A test first stocks the record with own(), lets frames pass until the offers show, then calls
// settle() before it checks used(), owns() or the sprint.
class RunItemTest : public kxtest::LaserFixture {
 protected:
  void SetUp() override {
    LaserFixture::SetUp();
    kx::Config.Mode = true;
    kx::DataManager.datas["buyitem"] = engine::Value::parse(R"([
      {"id":11,"type":2,"iconname":"a.png","data":300},
      {"id":12,"type":2,"iconname":"b.png","data":500},
      {"id":21,"type":5,"iconname":"c.png","data":3},
      {"id":31,"type":1,"iconname":"d.png","data":2}])");
    engine::FileUtils::instance().addSearchPath(std::string(MORV_SOURCE_DIR) + "/res");
    kx::resetNetManager();
    kx::netManager->setProtoDelegate(kx::ProtoDelegate::getInstance());
    // The handler below encodes with codec_, so the descriptors are registered before the server
    // exists. If this assertion fails, gtest skips the test body but still runs TearDown, where
    // resetting an empty server_ does nothing.
    auto bytes = engine::FileUtils::instance().getDataFromFile("res/ProtoBuf/protobuf.pb");
    ASSERT_TRUE(bytes && codec_.registerDescriptorSet(*bytes));
    server_ = std::make_unique<nettest::NetTestServer>([this](const kx::RequestFrame& req) {
      return nettest::answer(req, 2, codec_.encode("protoMorv.useItemRes", {{"result", result_.load()}}).value_or(""));
    });
    kx::netManager->setHttpUrl(server_->url());
  }

  void TearDown() override {
    // Requests are cancelled while their server still exists. The server goes next, because its
    // handler captures this and reads codec_ and result_.
    engine::HttpClient::instance().cancelAll();
    server_.reset();
    kx::resetNetManager();
    LaserFixture::TearDown();
  }

  // Sets the record's item list to one of each id.
  void own(std::initializer_list<int> ids) {
    engine::Value list = engine::Value::array();
    for (int id : ids) list.push_back({{"itemId", id}, {"count", 1}});
    setRecord({{"itemList", list}});
  }
  bool owns(int id) const { return kx::buyItemManager.isItem(id); }

  // The item ids of the 1008 requests the server has seen.
  std::vector<long long> used() const {
    std::vector<long long> ids;
    for (const auto& frame : server_->frames()) {
      if (frame.msgId != 1008) continue;
      auto table = codec_.decode("protoMorv.useItemReq", frame.body);
      // A body that does not decode is listed as -1, so it fails a comparison of ids instead of
      // going unnoticed.
      ids.push_back(table ? engine::getInt(*table, "itemId") : -1);
    }
    return ids;
  }
  // Handles the replies to every request; the run does not go on while they come.
  static void settle() {
    // A failed assertion here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(testsupport::answerWithoutFrames());
    ASSERT_TRUE(kx::netManager->getRequestBuffer().empty());
  }
  engine::Button* offer(size_t i) { return static_cast<engine::Button*>(battle_->countble.at(i).get()); }

  engine::ProtoCodec codec_;
  std::unique_ptr<nettest::NetTestServer> server_;
  // The result sent in each reply, loaded when the request is answered, so a test sets it before
  // the tap. 1 confirms the use, and the refusal test stores 2.
  std::atomic<int> result_{1};
};

TEST_F(RunItemTest, TwoDistanceItemsStandSideBySideAndATapUsesOne) {
  own({11, 12});
  startBattle();
  advance(3.1);
  ASSERT_EQ(battle_->countble.size(), 2u);
  // Two offers stand 100 apart around x 480, where a single offer stands: 480 - 50 and 480 + 50.
  EXPECT_FLOAT_EQ(offer(0)->getPositionX(), 430);
  EXPECT_FLOAT_EQ(offer(1)->getPositionX(), 530);
  EXPECT_FLOAT_EQ(offer(0)->getPositionY(), 320);
  engine::Node* first = offer(1);
  ASSERT_TRUE(engine::tapWidget(first));
  EXPECT_TRUE(battle_->countble.empty());
  EXPECT_EQ(first->getParent(), nullptr);
  // Read before the reply starts the sprint, whose target is the metres run plus the item's 500.
  // From 180 m, pra.meter must lie within 2 of 680.
  const long long metres = battle_->killmeter;
  settle();
  EXPECT_EQ(used(), std::vector<long long>{12});
  EXPECT_FALSE(owns(12));
  EXPECT_TRUE(owns(11));
  EXPECT_EQ(battle_->getChongciID(), 2);
  EXPECT_NEAR(battle_->pra.meter, metres + 500, 2);
}

TEST_F(RunItemTest, UntappedOffersLapseAndARefusalChangesNothing) {
  own({11});
  startBattle();
  advance(3.1);
  ASSERT_EQ(battle_->countble.size(), 1u);
  EXPECT_FLOAT_EQ(offer(0)->getPositionX(), 480);
  advance(3.1);
  EXPECT_TRUE(battle_->countble.empty());
  EXPECT_TRUE(used().empty());

  // A refused use: the offer is gone and the item kept.
  result_ = 2;
  // Puts the offer up again at once, without a new battle or the start wait.
  battle_->additem();
  ASSERT_TRUE(engine::tapWidget(offer(0)));
  settle();
  EXPECT_EQ(used(), std::vector<long long>{11});
  EXPECT_TRUE(owns(11));
  EXPECT_EQ(battle_->getChongciID(), 0);
}

TEST_F(RunItemTest, AnOwnedShieldIsUsedAtTheStartWithoutAButton) {
  own({21});
  startBattle();
  advance(3.1);
  EXPECT_TRUE(battle_->countble.empty());
  settle();
  EXPECT_EQ(used(), std::vector<long long>{21});
  EXPECT_FALSE(owns(21));
  // The count comes from the item's data field, 3 for id 21.
  EXPECT_EQ(battle_->pra.count, 3);
  EXPECT_TRUE(hero().Hundun);
  ASSERT_TRUE(battle_->armHudun);
  EXPECT_EQ(battle_->armHudun->getParent(), &hero());
}

TEST_F(RunItemTest, NoStartOffersInAdventureOrGuidedBattles) {
  own({11, 21});
  // Each pass rules the offers out by a different setting: the first has Mode off, the second has
  // Mode on but the guide open.
  for (bool guided : {false, true}) {
    SCOPED_TRACE(guided ? "guided" : "adventure");
    kx::Config.Mode = guided;
    kx::Config.isOpenGuide = guided;
    put("res/jiaoxueguanqia/jiaoxueguanqia.csb", stage("0"));
    startBattle();
    advance(3.1);
    EXPECT_TRUE(battle_->countble.empty());
    // The battle is taken down fully so that the next pass starts its own.
    battle_->clearData();
    battle_->removeFromParent();
    battle_.reset();
  }
  EXPECT_TRUE(used().empty());
}

TEST_F(RunItemTest, AStageSkipStartOffersTheItemsHalfASecondAfterItsSprint) {
  put("res/jiangliguanqia/1jiangli4.csb", stage("684"));
  // Set before startBattle(), and cleared at the end because DataManager outlives the test.
  kx::DataManager.guanqiachongci = true;
  own({11});
  startBattle();
  advance(6);
  // At 6 s the usual offer time, about 3 s, is long past, so the sprint is what holds the offers
  // back. They come between 0.45 s and 0.55 s after its end.
  EXPECT_TRUE(battle_->countble.empty());
  battle_->guanqiaChongciEnd();
  advance(0.45);
  EXPECT_TRUE(battle_->countble.empty());
  advance(0.1);
  EXPECT_EQ(battle_->countble.size(), 1u);
  kx::DataManager.guanqiachongci = false;
}

TEST_F(RunItemTest, TheDeathOfferStartsADeathSprintOncePerBattle) {
  own({31});
  startBattle();
  advance(3.1);
  battle_->deathSprintOffer();
  ASSERT_EQ(battle_->countble.size(), 1u);
  EXPECT_FLOAT_EQ(offer(0)->getPositionX(), 480);
  ASSERT_TRUE(engine::tapWidget(offer(0)));
  settle();
  EXPECT_EQ(used(), std::vector<long long>{31});
  EXPECT_EQ(battle_->siwangchongci, 1);
  EXPECT_EQ(battle_->getChongciID(), 1);
  EXPECT_TRUE(hero().isVisible());
  EXPECT_EQ(hero().getState(), kx::RoleActionState::SprintHold);

  // Owned again, but one death sprint per battle: no second offer.
  own({31});
  battle_->deathSprintOffer();
  EXPECT_TRUE(battle_->countble.empty());
}

}  // namespace
