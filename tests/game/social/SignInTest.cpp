// The seven-day sign-in: claimed days stamped, the claim confirmed by the server, the day's
// rewards granted by the cells of the login-reward popup and the hub refreshed.
#include <gtest/gtest.h>

#include "app/social/xkq_qiandao.h"
#include "app/views/HubLinks.h"
#include "engine/base/Label.h"
#include "engine/base/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "game/social/SocialFixture.h"

namespace {

using engine::Value;
using socialtest::SocialFixture;

// Stands for the hub's main menu with its status panel.
class FakeHubMenu : public engine::Node, public kx::HubMenuLinks, public kx::HubStatusLinks {
 public:
  // The menu is its own status panel, so refreshes asked of either interface reach the same two
  // counters.
  kx::HubStatusLinks* statusPanel() override { return this; }
  void guideOrLogin() override {}
  void changeNext() override {}
  void FriendScene() override {}
  void RoleShengji() override {}
  void CWshengji() override {}
  engine::Node* backBtnNode() override { return nullptr; }
  // Calls are counted rather than just noted, so a test can tell one refresh from two.
  void setCoinFunc() override { ++coin; }
  void setjifen() override { ++points; }
  void zhandouli() override {}
  int coin = 0;
  int points = 0;
};

class SignInTest : public SocialFixture {
 protected:
  void SetUp() override {
    SocialFixture::SetUp();
    player();
    hub_ = std::make_shared<FakeHubMenu>();
    scene_->addChild(hub_);
  }

  // The day to claim is written into the record before the popup is made from it, with 0 for
  // nothing to claim. The hub is also handed over through setParent, as the popup has to refresh
  // it after a claim.
  std::shared_ptr<kx::xkq_qiandao> open(long long day) {
    record()["landAwardCount"] = day;
    auto popup = kx::UIBase::create<kx::xkq_qiandao>();
    hub_->addChild(popup);
    popup->setParent(hub_);
    return popup;
  }

  std::shared_ptr<FakeHubMenu> hub_;
};

TEST_F(SignInTest, DaysBeforeTheDayToClaimAreStampedAndStill) {
  // A day has one stamp fewer than its number, for the days before it: day 1 has none, day 7 has
  // six.
  struct Case {
    long long day;
    size_t stamps;
  } cases[] = {{1, 0}, {3, 2}, {7, 6}};
  for (const auto& c : cases) {
    auto popup = open(c.day);
    EXPECT_EQ(popup->stamps.size(), c.stamps) << c.day;
    for (int d = 1; d <= 7; ++d) {
      // Claimed days are greyed and stand still. The day to claim and those after it keep their
      // colour and have an action running.
      const bool claimed = d < c.day;
      EXPECT_EQ(popup->boxes[d - 1]->getColor() == engine::Color3B(106, 106, 106), claimed) << c.day << " " << d;
      EXPECT_EQ(popup->days[d - 1]->getNumberOfRunningActions() > 0, !claimed) << c.day << " " << d;
    }
    // The hub outlives the loop, so each popup is taken off before the next day's is added.
    popup->removeFromParent();
  }
}

TEST_F(SignInTest, EachDayListsItsRewardsAndTheDayToClaimIsMarked) {
  // The rows leave out fields on purpose: a missing field reads as no reward of that kind, just
  // like a zero.
  kx::DataManager.datas["landAward"] = Value::parse(
      R"([{"id":1,"gold":1000},{"id":2,"materialID":7,"materialnum":5,"gold":1500},
          {"id":3,"itemID":99,"itemsum":2,"vantage":50}])");
  kx::DataManager.datas["material"] = Value::parse(R"([{"id":7,"name":"小型能量包"}])");
  auto popup = open(2);
  EXPECT_TRUE(popup->getComponent("Text_title")->isVisible());
  EXPECT_EQ(popup->rewards[0]->getString(), "金币×1000");
  // Rewards of one day are listed one to a line, the material before the gold, with the name
  // looked up in the material table.
  EXPECT_EQ(popup->rewards[1]->getString(), "小型能量包×5\n金币×1500");
  EXPECT_EQ(popup->rewards[2]->getString(), "道具×2\n积分×50");  // an item without a design row: its kind
  EXPECT_EQ(popup->rewards[3]->getString(), "");                   // a day without a row lists nothing
  ASSERT_TRUE(popup->todayMark);
  EXPECT_TRUE(popup->todayMark->isVisible());
  // Day 2 is boxes[1]: the mark stands over the box of the day to claim.
  EXPECT_FLOAT_EQ(popup->todayMark->getPositionX(), popup->boxes[1]->getPositionX());
  popup->removeFromParent();
  EXPECT_FALSE(open(0)->todayMark->isVisible());
}

TEST_F(SignInTest, ClaimPaysTheDayAndRefreshesTheHub) {
  // Ids and amounts of 0 stand for kinds the day does not give, so this row pays a material and
  // gold and makes two cells.
  kx::DataManager.datas["landAward"] = Value::parse(
      R"([{"id":2,"equipmentID":0,"equipmentnum":0,"materialID":1,"materialnum":5,"itemID":0,"itemsum":0,
           "vantage":0,"gold":1500,"diamond":0}])");
  // The player already owns 3 of this material, so the 5 from the reward must be added to that
  // entry, giving 8 and not a second entry.
  record()["materials"] = Value::parse(R"([{"materialId":1,"count":3}])");
  reply(1005, "landAwardRes", {{"result", 1}, {"equipments", Value::parse(R"([{"uid":9,"equipId":1,"level":1,"star":0}])")}});
  auto popup = open(2);
  popup->claim();
  popup->claim();  // the request is out: nothing more is sent
  ASSERT_TRUE(settle());
  EXPECT_EQ(sent(1005), 1u);
  // 100 gold at the start and 1500 from the row. The repeated claim must not pay a second time.
  EXPECT_EQ(engine::getInt(record(), "gold"), 1600);
  EXPECT_EQ(record()["materials"], Value::parse(R"([{"materialId":1,"count":8}])"));
  // The count drops to 0 once the day is claimed, the value with which the popup shows no mark.
  EXPECT_EQ(engine::getInt(record(), "landAwardCount"), 0);
  EXPECT_EQ(record()["equipments"].size(), 1u);
  EXPECT_EQ(hub_->coin, 1);
  EXPECT_FALSE(popup->layerBg->isVisible());

  auto* gift = dynamic_cast<kx::wz_getGift*>(popup->gift.get());
  ASSERT_TRUE(gift);
  ASSERT_EQ(gift->cells.size(), 2u);
  EXPECT_TRUE(gift->smallFloor->isVisible());
  const float fx = gift->smallFloor->getPositionX();
  // Two cells stand 100 apart around the middle of the floor, hence 50 to either side.
  EXPECT_FLOAT_EQ(gift->cells[0]->getPositionX(), fx - 50);
  EXPECT_FLOAT_EQ(gift->cells[1]->getPositionX(), fx + 50);
  EXPECT_EQ(gift->cells[1]->amountText->getString(), "x1500");

  // Confirming the gift closes the sign-in popup too, but after a short delay, so time has to pass
  // before the check.
  gift->OkCallback();
  advance(0.3);
  EXPECT_FALSE(popup->getParent());
}

TEST_F(SignInTest, AllSixKindsStandOnTheLargeFloor) {
  kx::DataManager.datas["landAward"] = Value::parse(
      R"([{"id":5,"equipmentID":1,"equipmentnum":1,"materialID":2,"materialnum":1,"itemID":2,"itemsum":2,
           "vantage":40,"gold":10,"diamond":3}])");
  reply(1005, "landAwardRes", {{"result", 1}});
  // One owned piece of equipment is put in the record before the claim, so a reply without a list
  // would show if it wiped it.
  record()["equipments"] = Value::parse(R"([{"uid":1,"equipId":2,"level":1,"star":0}])");
  auto popup = open(5);
  popup->claim();
  ASSERT_TRUE(settle());
  auto* gift = dynamic_cast<kx::wz_getGift*>(popup->gift.get());
  ASSERT_TRUE(gift);
  // One cell for each kind: equipment, material, item, points, gold and diamonds.
  EXPECT_EQ(gift->cells.size(), 6u);
  EXPECT_TRUE(gift->largeFloor->isVisible());
  // The table's vantage is paid into the record's credit.
  EXPECT_EQ(engine::getInt(record(), "credit"), 40);
  EXPECT_EQ(engine::getInt(record(), "diamond"), 13);
  // The run items shown are the player's, as the server added them.
  EXPECT_EQ(record()["itemList"], Value::parse(R"([{"itemId":2,"count":2,"time":0}])"));
  EXPECT_EQ(record()["equipments"].size(), 1u);  // an empty list in the reply changes nothing
  EXPECT_EQ(hub_->points, 1);
  // Gold and diamonds each refresh the coin display, so the count is 2 where the claim with gold
  // alone made it 1.
  EXPECT_EQ(hub_->coin, 2);
}

TEST_F(SignInTest, RefusedClaimLeavesThePopupAsItWas) {
  reply(1005, "landAwardRes", {{"result", 2}});
  auto popup = open(1);
  popup->claim();
  ASSERT_TRUE(settle());
  EXPECT_FALSE(popup->gift);
  // The day stays open after a refusal, so the player can try once more.
  EXPECT_EQ(engine::getInt(record(), "landAwardCount"), 1);
  EXPECT_EQ(engine::getInt(record(), "gold"), 100);
  reply(1005, "landAwardRes", Value::object());  // a reply without fields reads as a refusal
  popup->claim();
  ASSERT_TRUE(settle());
  // The second request shows that a refused answer frees the claim for another try; a guard left
  // set would hold the count at 1.
  EXPECT_EQ(sent(1005), 2u);
  EXPECT_FALSE(popup->gift);
}

TEST_F(SignInTest, SparePopupShowsTheDaysEntriesInRowsOfFour) {
  // Day 1 has one entry and day 2 has five, one more than fits in a row.
  kx::DataManager.datas["xkq_qiandao"] = Value::parse(R"([{"id":1,"day":1,"JiangliType":1,"JiangliNumber":10},
    {"id":2,"day":2,"JiangliType":1,"JiangliNumber":1},{"id":3,"day":2,"JiangliType":2,"JiangliNumber":2},
    {"id":4,"day":2,"JiangliType":3,"JiangliNumber":3},{"id":5,"day":2,"JiangliType":1,"JiangliNumber":4},
    {"id":6,"day":2,"JiangliType":2,"JiangliNumber":5}])");
  auto one = kx::UIBase::create<kx::xkq_getGift>();
  one->giftInfo(1);
  EXPECT_EQ(one->entries.size(), 1u);
  EXPECT_TRUE(one->smallBackground->isVisible());
  auto five = kx::UIBase::create<kx::xkq_getGift>();
  five->giftInfo(2);
  ASSERT_EQ(five->entries.size(), 5u);
  EXPECT_TRUE(five->largeBackground->isVisible());
  EXPECT_FLOAT_EQ(five->entries[0]->getPositionY(), five->entries[3]->getPositionY());
  // Four entries fill the first row. The fifth starts a new one 110 lower, centred on the
  // background by itself.
  EXPECT_FLOAT_EQ(five->entries[4]->getPositionY(), five->entries[0]->getPositionY() - 110);
  EXPECT_FLOAT_EQ(five->entries[4]->getPositionX(), five->largeBackground->getPositionX());
  // Each entry: its own amount over the icon of its kind.
  const char* icons[] = {"res/Image resources/mission/renwu_image_jianglijinbi.png",
                         "res/Image resources/mission/renwu_image_zuanshi.png",
                         "res/Image resources/mission/renwu_image_jianglitili.png"};
  // The JiangliType values of day 2 in table order. The amounts of the same rows run from 1 to 5,
  // so entry i must show i + 1.
  const int kinds[] = {1, 2, 3, 1, 2};
  for (size_t i = 0; i < five->entries.size(); ++i) {
    std::string icon, amount;
    // The icon and the amount are told apart by type, so the order in which an entry adds its
    // children does not matter.
    for (const auto& child : five->entries[i]->getChildren()) {
      if (auto* s = dynamic_cast<engine::Sprite*>(child.get())) icon = s->getImageName();
      if (auto* l = dynamic_cast<engine::Label*>(child.get())) amount = l->getString();
    }
    EXPECT_EQ(icon, icons[kinds[i] - 1]) << i;
    EXPECT_EQ(amount, std::to_string(i + 1)) << i;
  }
  // Shown only: nothing of it is granted.
  EXPECT_EQ(engine::getInt(record(), "gold"), 100);
  EXPECT_EQ(engine::getInt(record(), "diamond"), 10);
  EXPECT_EQ(engine::getInt(record(), "strength"), 15);
}

}  // namespace
