// The gold and stamina exchanges with exact and short funds and the server's refusals, and the
// diamond packs, which sell nothing.
#include <gtest/gtest.h>

#include "app/datas/managers/strengthManager.h"
#include "app/equipment/ShopScreens.h"
#include "engine/ui/Button.h"
#include "engine/ui/TestTouch.h"
#include "engine/ui/TextAtlas.h"
#include "game/equipment/EquipmentFixture.h"

namespace {

using engine::Value;

// Each test opens one screen, taps its offers and then checks three things: the requests the
// server got, the player record and the toast. A test that sets no reply counts on the fixture
// answering an exchange with success. The figures rest on the fixture's starting record of 1000
// gold, 100 diamonds and 15 stamina.
class ShopScreensTest : public equiptest::EquipmentFixture {
 protected:
  template <class T>
  T& open() {
    // The screen goes straight onto the scene, without the host bar that hosted() brings. screen_
    // shares ownership, so the returned reference stays good until the next open().
    auto screen = kx::UIBase::create<T>();
    scene_->addChild(screen);
    screen_ = screen;
    return *screen;
  }
  // Reads the record afresh on each call, so a value taken after buy() includes what the reply
  // changed.
  long long field(const char* name) { return engine::getInt(record(), name); }
  // Taps offer k and waits for any reply.
  void buy(kx::ShopScreen& screen, int k) {
    // k counts from 1 as the offers do, while offerButtons counts from 0. A failed ASSERT leaves
    // only this helper; the test itself goes on.
    ASSERT_TRUE(engine::tapWidget(screen.offerButtons[k - 1]));
    ASSERT_TRUE(settle());
  }
  std::shared_ptr<kx::ShopScreen> screen_;
};

TEST_F(ShopScreensTest, GoldOffersShowTheirRowsAndExactFundsBuy) {
  // Ten diamonds are exactly the first offer's price, so this is the lowest balance that buys: 10
  // − 10 = 0 diamonds and 1000 + 1000 = 2000 gold.
  record()["diamond"] = 10;
  auto& shop = open<kx::coin>();
  EXPECT_EQ(shop.coinJson.size(), 4u);
  EXPECT_EQ(shop.amountLabels[0]->getString(), "1000");
  EXPECT_EQ(shop.priceLabels[0]->getString(), "10");
  EXPECT_EQ(shop.amountLabels[2]->getString(), "12000");
  buy(shop, 1);
  const auto sent = received(1028);
  ASSERT_EQ(sent.size(), 1u);
  // The request carries the id of the exchange row, not the button's position: the first gold
  // offer is row 5.
  EXPECT_EQ(engine::getInt(sent[0], "exchangeId"), 5);
  EXPECT_EQ(field("diamond"), 0);
  EXPECT_EQ(field("gold"), 2000);
  EXPECT_EQ(toastOn(&shop), "兑换成功");
}

TEST_F(ShopScreensTest, TheHostBarIsRefreshedAfterAPurchaseOnly) {
  auto shop = hosted<kx::coin>();
  // Result 3 is a refusal, so the bar must not be told; the same tap with result 1 then counts one
  // update.
  reply(1028, 3);
  buy(*shop, 1);
  EXPECT_EQ(bar_->updates, 0);
  reply(1028, 1);
  buy(*shop, 1);
  EXPECT_EQ(bar_->updates, 1);
  EXPECT_EQ(bar_->coinRefreshes, 1);
  auto packs = hosted<kx::diamonds>();
  buy(*packs, 1);
  // The count is 0 again after the second hosted(), so it covers the diamond screen alone.
  EXPECT_EQ(bar_->updates, 0);
}

TEST_F(ShopScreensTest, OneDiamondShortSendsNothing) {
  record()["diamond"] = 9;
  auto& shop = open<kx::coin>();
  buy(shop, 1);
  EXPECT_TRUE(received(1028).empty());
  EXPECT_EQ(field("diamond"), 9);
  EXPECT_EQ(field("gold"), 1000);
  EXPECT_EQ(toastOn(&shop), kx::ExchangeScreen::kNoDiamondsText);
  // The next press takes the toast still fading away at once.
  buy(shop, 2);
  EXPECT_EQ(shop.tishiTab.size(), 1u);
}

TEST_F(ShopScreensTest, RefusedOrEmptyRepliesChangeNothingAndSayNothing) {
  auto& shop = open<kx::coin>();
  for (int result : {3, 2}) {
    reply(1028, result);
    buy(shop, 2);
  }
  replyRaw(1028, "");  // a reply without fields
  buy(shop, 2);
  // All three requests did go out, so the unchanged record comes from how the replies are handled
  // and not from a local check.
  EXPECT_EQ(received(1028).size(), 3u);
  EXPECT_EQ(field("diamond"), 100);
  EXPECT_EQ(field("gold"), 1000);
  EXPECT_TRUE(shop.tishiTab.empty());
}

TEST_F(ShopScreensTest, AnOfferInAnotherCurrencyIsNotChargedInDiamonds) {
  auto& shop = open<kx::coin>();
  buy(shop, 4);  // row 8: 800 gold, charged in currency 2
  EXPECT_EQ(engine::getInt(received(1028).at(0), "exchangeId"), 8);
  EXPECT_EQ(field("gold"), 1800);
  EXPECT_EQ(field("diamond"), 100);
}

TEST_F(ShopScreensTest, StaminaGoesAboveTheCapAndIsAskedForWithoutTheDiamondTest) {
  auto& shop = open<kx::physical>();
  EXPECT_EQ(shop.amountLabels[3]->getString(), "30");
  buy(shop, 1);
  EXPECT_EQ(field("strength"), 20);
  EXPECT_EQ(field("diamond"), 90);
  // The text ends in an exclamation mark here, while the gold screen's does not; the two are not
  // interchangeable.
  EXPECT_EQ(toastOn(&shop), "兑换成功！");

  // With no diamonds left the stamina screen still sends, unlike the gold screen, and leaves the
  // refusal to the server.
  record()["diamond"] = 0;
  reply(1028, 3);
  buy(shop, 4);
  EXPECT_EQ(received(1028).size(), 2u);
  EXPECT_EQ(field("strength"), 20);
  EXPECT_EQ(field("diamond"), 0);
  EXPECT_TRUE(shop.tishiTab.empty());
}

TEST_F(ShopScreensTest, ASecondPressWhileTheRequestIsOutSendsNothing) {
  auto& shop = open<kx::coin>();
  // The handler is called directly, with no frame between the calls, so the second one surely
  // comes before the first reply.
  shop.buyServerMes(shop.coinJson[0]);
  shop.buyServerMes(shop.coinJson[1]);
  EXPECT_TRUE(shop.isBuying());
  ASSERT_TRUE(settle());
  EXPECT_EQ(received(1028).size(), 1u);
  // 1000 + 1000: just the first row was credited.
  EXPECT_EQ(field("gold"), 2000);
  EXPECT_FALSE(shop.isBuying());
}

TEST_F(ShopScreensTest, OffersWithoutARowAreNotShown) {
  // One row of type 1 replaces the whole table before the screen is built, which leaves offers 2
  // to 4 without data.
  kx::DataManager.datas["exchange"] = Value::parse(R"([{"id":1,"type":1,"value":5,"useType":1,"useValue":10}])");
  auto& shop = open<kx::physical>();
  EXPECT_TRUE(shop.offerButtons[0]->isVisible());
  EXPECT_FALSE(shop.offerButtons[1]->isVisible());
  EXPECT_FALSE(shop.amountLabels[3]->isVisible());
  reply(1028, 2);
  shop.buyServerMes(Value::object());  // nothing to sell: refused by the server, nothing changes
  ASSERT_TRUE(settle());
  ASSERT_EQ(received(1028).size(), 1u);
  // An object without an id reads as 0, and the request is sent all the same.
  EXPECT_EQ(engine::getInt(received(1028)[0], "exchangeId"), 0);
  EXPECT_EQ(field("strength"), 15);
  // A refused offer that has its row changes nothing and is silent too.
  buy(shop, 1);
  EXPECT_EQ(field("strength"), 15);
  EXPECT_EQ(field("diamond"), 100);
  EXPECT_EQ(toastOn(&shop), "");
}

TEST_F(ShopScreensTest, DiamondPacksAreNotOnSaleAndChangeNothing) {
  auto& shop = open<kx::diamonds>();
  const char* amounts[] = {"50", "500", "1000", "6000"};
  const char* prices[] = {"1", "12", "25", "500"};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(shop.amountLabels[k - 1]->getString(), amounts[k - 1]);
    EXPECT_EQ(shop.priceLabels[k - 1]->getString(), prices[k - 1]);
    buy(shop, k);
    EXPECT_EQ(toastOn(&shop), kx::diamonds::kNotOnSaleText);
    // Each tap replaces the toast of the tap before, so the list stays at one through all four
    // packs.
    EXPECT_EQ(shop.tishiTab.size(), 1u);
  }
  EXPECT_EQ(field("diamond"), 100);
  // Checks every message id at once: the taps sent no request at all.
  EXPECT_TRUE(server_->frames().empty());
}

}  // namespace
