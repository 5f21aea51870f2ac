// The mail box: the two tabs from the mail list, claims confirmed by the server, the rows
// closing up and the global mail list kept in step.
#include <gtest/gtest.h>

#include "app/datas/managers/timerManager.h"
#include "app/social/EmailScene.h"
#include "app/social/RewardIconCell.h"
#include "engine/base/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "game/social/SocialFixture.h"

namespace {

using engine::Value;
using socialtest::SocialFixture;

// Type 1 is a friend's mail; types 2, 3 and 4 go to the official tab. The value is the amount an
// official mail grants, and uid is what a claim names to the server.
Value mail(long long uid, long long type, long long value = 0) {
  return {{"uid", uid}, {"mailType", type}, {"name", "朋友" + std::to_string(uid)}, {"headId", 2}, {"value", value},
          {"rank", 3}};
}

class MailBoxTest : public SocialFixture {
 protected:
  void SetUp() override {
    SocialFixture::SetUp();
    player();
  }

  // The same list goes into the server's reply and into the global list, as a claim has to take
  // its mail out of both. With the global list left empty, the checks on it would have nothing to
  // show.
  std::shared_ptr<kx::EmailScene> open(const Value& mails) {
    reply(1027, "getMailsRes", {{"mails", mails}});
    kx::timerManager.mails = mails;
    auto box = kx::UIBase::create<kx::EmailScene>();
    scene_->addChild(box);
    EXPECT_TRUE(stepUntil([&] { return box->listArrived; }));
    return box;
  }

  // The ids come back in list order, so a comparison catches a wrong removal as well as a changed
  // order.
  static std::vector<long long> uids(const Value& list) {
    std::vector<long long> out;
    for (const auto& m : list) out.push_back(engine::getInt(m, "uid"));
    return out;
  }
};

TEST_F(MailBoxTest, MailListFillsTheTabsAndSkipsUnknownKinds) {
  Value mails = Value::array();
  for (int i = 1; i <= 7; ++i) mails.push_back(mail(i, 1));
  mails.push_back(mail(20, 2, 7));
  mails.push_back(mail(21, 9, 5));  // a kind the box does not know
  mails.push_back(mail(22, 3, 0));
  mails.push_back(mail(23, 4, 10000));
  auto box = open(mails);
  // Eleven mails went in and ten are sorted into the two tabs; the one of type 9 is dropped
  // without disturbing its neighbours.
  EXPECT_EQ(box->friendmail.size(), 7u);
  EXPECT_EQ(box->officeemailCoin.size(), 3u);
  EXPECT_EQ(box->friendTab.size(), 7u);
  // Seven friend rows at a pitch of 90 make 630.
  EXPECT_FLOAT_EQ(box->list->getInnerContainerSize().height, 630);
  EXPECT_FALSE(box->emptyText->isVisible());
  EXPECT_FALSE(box->allButton->isVisible());

  box->showOfficial();
  ASSERT_EQ(box->officalTab.size(), 3u);
  // Only the rows of the open tab exist; the mails of the other stay in friendmail, from which its
  // rows can be made again.
  EXPECT_TRUE(box->friendTab.empty());
  // Three rows do not stretch the container: 450 is its least height, the same as with no mail at
  // all.
  EXPECT_FLOAT_EQ(box->list->getInnerContainerSize().height, 450);
  auto* seven = dynamic_cast<kx::EmailOffical*>(box->officalTab[0].get());
  auto* none = dynamic_cast<kx::EmailOffical*>(box->officalTab[1].get());
  auto* big = dynamic_cast<kx::EmailOffical*>(box->officalTab[2].get());
  ASSERT_EQ(seven->rewardPanel->getChildrenCount(), 1u);
  EXPECT_EQ(dynamic_cast<kx::RewardIconCell*>(seven->rewardPanel->getChildren()[0].get())->getClassName(),
            "qzm_ActivityIcon");
  // A mail with amount 0 still gets its row, but no reward icon.
  EXPECT_EQ(none->rewardPanel->getChildrenCount(), 0u);
  EXPECT_EQ(dynamic_cast<kx::RewardIconCell*>(big->rewardPanel->getChildren()[0].get())->getClassName(), "qzm_Icon5");
}

TEST_F(MailBoxTest, FriendClaimAddsStaminaClosesUpAndLeavesTheGlobalList) {
  auto box = open(Value::array({mail(1, 1), mail(2, 1), mail(3, 1)}));
  record()["strength"] = 15;
  reply(1021, "getStrengthRes", {{"result", 1}});
  // Both rows are held before the claim, so the checks below do not depend on what friendTab holds
  // afterwards.
  auto second = std::dynamic_pointer_cast<kx::EmailFriend>(box->friendTab[1]);
  auto third = std::dynamic_pointer_cast<kx::EmailFriend>(box->friendTab[2]);
  const float y3 = third->getPositionY();
  second->SingleNetServer(second->emailid);
  second->SingleNetServer(second->emailid);  // the request is out: nothing more is sent
  // The row hides as soon as the request is out, before the server has answered.
  EXPECT_FALSE(second->isVisible());
  ASSERT_TRUE(settle());
  EXPECT_EQ(sent(1021), 1u);
  auto request = received(1021, "getStrengthReq");
  EXPECT_EQ(request[0], Value::parse(R"({"getType":1,"mailType":1,"mailId":2})"));
  // A friend's mail is worth one point of stamina, whatever its value field says: here that is 0,
  // and 15 becomes 16.
  EXPECT_EQ(engine::getInt(record(), "strength"), 16);
  EXPECT_EQ(uids(kx::timerManager.mails), (std::vector<long long>{1, 3}));
  EXPECT_EQ(box->friendmail.size(), 2u);
  ASSERT_EQ(box->friendTable.size(), 1u);
  EXPECT_NEAR(box->friendTable[0]->getPositionY(), 320, 10);  // from the centre, a few ticks up
  // Rows are numbered from 1, and the third moves up to 2 when the second is gone.
  EXPECT_EQ(third->indexid, 2);
  advance(0.25);
  // The gap closes by one pitch of 90, as a movement that is over within a quarter of a second.
  EXPECT_FLOAT_EQ(third->getPositionY(), y3 + 90);

  // A second claim while the first hint rises starts 75 px lower.
  third->SingleNetServer(third->emailid);
  ASSERT_TRUE(settle());
  ASSERT_EQ(box->friendTable.size(), 2u);
  // Both hints are on screen together here; the distance keeps the new one from covering the old.
  EXPECT_FLOAT_EQ(box->friendTable[1]->getPositionY(), box->friendTable[0]->getPositionY() - 75);
  EXPECT_EQ(uids(kx::timerManager.mails), (std::vector<long long>{1}));
}

TEST_F(MailBoxTest, RefusedClaimChangesNothingAndTheRowStaysSayingSo) {
  auto box = open(Value::array({mail(1, 1), mail(5, 2, 50)}));
  reply(1021, "getStrengthRes", {{"result", 2}});
  auto row = box->friendTab[0];
  std::dynamic_pointer_cast<kx::EmailFriend>(row)->SingleNetServer(1);
  ASSERT_TRUE(settle());
  EXPECT_EQ(engine::getInt(record(), "strength"), 15);
  EXPECT_EQ(box->friendmail.size(), 1u);
  // The global list keeps both mails, since a refusal must not lose one that can still be claimed.
  EXPECT_EQ(kx::timerManager.mails.size(), 2u);
  // The claim hides its row on sending, so a refusal has to bring it back.
  EXPECT_TRUE(row->isVisible());
  EXPECT_EQ(box->friendTable.size(), 1u);  // the refusal's hint
  // Going to the other tab and back makes the rows again from friendmail, which proves that the
  // refused mail is still there and not merely its old row.
  box->showOfficial();
  box->showFriends();
  ASSERT_EQ(box->friendTab.size(), 1u);
  EXPECT_TRUE(box->friendTab[0]->isVisible());
}

TEST_F(MailBoxTest, OfficialClaimCreditsItsKind) {
  auto box = open(Value::array({mail(5, 4, 30), mail(6, 2, 40)}));
  box->showOfficial();
  reply(1021, "getStrengthRes", {{"result", 1}});
  std::dynamic_pointer_cast<kx::EmailOffical>(box->officalTab[0])->netServer(5);
  ASSERT_TRUE(settle());
  EXPECT_EQ(engine::getInt(record(), "credit"), 30);
  // The request's mailType names the tab and not the kind of the mail: mail 5 is of type 4 but
  // goes out as 2.
  EXPECT_EQ(received(1021, "getStrengthReq")[0], Value::parse(R"({"getType":1,"mailType":2,"mailId":5})"));
  // Index 0 is now mail 6, because the claimed row has left officalTab.
  std::dynamic_pointer_cast<kx::EmailOffical>(box->officalTab[0])->netServer(6);
  ASSERT_TRUE(settle());
  // Type 2 pays gold: the 100 the player had and 40 from the mail.
  EXPECT_EQ(engine::getInt(record(), "gold"), 140);
  EXPECT_TRUE(box->officalTab.empty());
  EXPECT_TRUE(box->emptyText->isVisible());
  EXPECT_TRUE(kx::timerManager.mails.empty());
}

TEST_F(MailBoxTest, NegativeAmountShowsNoIconAndGrantsNothing) {
  // A negative amount must not turn into a deduction. The server accepts this claim, yet the gold
  // stays at 100.
  auto box = open(Value::array({mail(7, 2, -5)}));
  box->showOfficial();
  auto row = std::dynamic_pointer_cast<kx::EmailOffical>(box->officalTab[0]);
  EXPECT_EQ(row->rewardPanel->getChildrenCount(), 0u);
  reply(1021, "getStrengthRes", {{"result", 1}});
  row->netServer(7);
  ASSERT_TRUE(settle());
  EXPECT_EQ(engine::getInt(record(), "gold"), 100);
}

TEST_F(MailBoxTest, NoMailShowsTheEmptyText) {
  auto box = open(Value::array());
  EXPECT_TRUE(box->emptyText->isVisible());
  EXPECT_TRUE(box->friendTab.empty());
  EXPECT_FLOAT_EQ(box->list->getInnerContainerSize().height, 450);
}

}  // namespace
