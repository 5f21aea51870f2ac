// What the social popups and rows show stays apart at 960 × 640: reward signs beside their
// amounts, rewards clear of the row's buttons, table rows clear of the back button, popups'
// titles and buttons inside their frames.
#include <gtest/gtest.h>

#include "app/social/RewardIconCell.h"
#include "app/social/vjd_paihangban.h"
#include "app/social/xkq_activityCell.h"
#include "app/social/xkq_qiandao.h"
#include "engine/base/LabelAtlas.h"
#include "engine/base/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "game/social/SocialFixture.h"
#include "support/RectChecks.h"

namespace {

using engine::Rect;
using engine::Value;

using testsupport::apart;
// Edges are inclusive: a box that exactly meets the frame's edge still counts as inside.
bool inside(const Rect& inner, const Rect& outer) {
  return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
         inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

class SocialLayoutTest : public socialtest::SocialFixture {
 protected:
  void SetUp() override {
    SocialFixture::SetUp();
    // The base SetUp has to run first, because it starts a fresh game state; the record set here
    // is what the rows and popups of the tests then read.
    player();
  }
};

TEST_F(SocialLayoutTest, TaskRowShowsThreeLargeRewardsBesideTheirSignsAndClearOfItsButtons) {
  // Gold, itemID and equipmentID are the only rewards set; exp, credit, diamond and materialID are
  // 0 and must give no icon, which leaves exactly three. Their amounts have four and five digits,
  // so the labels are wide.
  const Value row{{"id", 1},       {"type", 1},     {"missionType", 11}, {"value", 5},      {"dec", "任务"},
                  {"afterid", 0},  {"modetype", 1}, {"diamond", 0},      {"gold", 45000},   {"exp", 0},
                  {"credit", 0},   {"itemID", 1},   {"itemnum", 99999},  {"equipmentID", 1}, {"equipmentnum", 9999},
                  {"materialID", 0}};
  kx::DataManager.datas["task"] = Value::array({row});
  // The progress entry has to carry the same id as the design row, and both must be in place
  // before setActInfo fills the cell.
  kx::DataManager.curMissonID = Value::parse(R"([{"id":1,"state":false}])");
  auto cell = kx::UIBase::create<kx::xkq_activityCell>();
  scene_->addChild(cell);
  cell->setActInfo({row}, 1, 0);
  std::vector<kx::RewardIconCell*> rewards;
  for (const char* slot : {"Panel_jiangli1", "Panel_jiangli2", "Panel_jiangli3"}) {
    // A slot can hold other nodes too, so the cast keeps the reward cells only. Walking the slots
    // by number puts the rewards in the order that the neighbour check below relies on.
    for (const auto& child : cell->getComponent(slot)->getChildren()) {
      if (auto* reward = dynamic_cast<kx::RewardIconCell*>(child.get())) rewards.push_back(reward);
    }
  }
  // Must stop the test here: with fewer rewards the loop below would simply check less and still
  // pass.
  ASSERT_EQ(rewards.size(), 3u);
  const Rect button = cell->goButton->getWorldBoundingBox();
  const Rect progress = cell->goalText->getWorldBoundingBox();
  for (size_t k = 0; k < rewards.size(); ++k) {
    SCOPED_TRACE(k);
    const Rect sign = rewards[k]->chengSp->getWorldBoundingBox();
    const Rect amount = rewards[k]->amountLabel->getWorldBoundingBox();
    EXPECT_TRUE(apart(sign, amount));
    // apart() would also hold with the sign to the right of its amount or above it; this fixes the
    // order from left to right.
    EXPECT_LE(sign.getMaxX(), amount.getMinX());
    EXPECT_TRUE(apart(amount, button));
    EXPECT_TRUE(apart(sign, progress));
    // Each amount must end before the next reward's sign starts; the last reward has no neighbour
    // to compare with.
    if (k + 1 < rewards.size()) EXPECT_LE(amount.getMaxX(), rewards[k + 1]->chengSp->getWorldBoundingBox().getMinX());
  }
  EXPECT_TRUE(apart(cell->currentText->getWorldBoundingBox(), progress));
}

TEST_F(SocialLayoutTest, RankRewardRowsHaveHeadsAndStandAboveTheBackButton) {
  auto popup = kx::UIBase::create<kx::vjd_paohangJiangli>();
  scene_->addChild(popup);
  popup->setStringshuju();
  const Rect back = popup->getComponent("Button_back")->getWorldBoundingBox();
  for (int i = 1; i <= 6; ++i) {
    for (const char* column : {"Text_paiming", "Text_gold", "Text_zuanshi", "Text_jifen"}) {
      EXPECT_TRUE(apart(popup->getComponent(column + std::to_string(i))->getWorldBoundingBox(), back)) << column << i;
    }
  }
  for (int k = 1; k <= 4; ++k) {
    auto* head = dynamic_cast<engine::Text*>(popup->getComponent("Text_head" + std::to_string(k)));
    // The cast gives null for a missing node as well as for one that is not a text, so the test
    // must stop before it reads the string.
    ASSERT_TRUE(head) << k;
    EXPECT_FALSE(head->getString().empty());
    EXPECT_TRUE(apart(head->getWorldBoundingBox(), popup->getComponent("Text_paiming1")->getWorldBoundingBox()));
  }
}

TEST_F(SocialLayoutTest, LoginRewardTitleAndButtonStandInsideItsFrame) {
  auto popup = kx::UIBase::create<kx::wz_getGift>();
  scene_->addChild(popup);
  popup->initData(7);
  ASSERT_TRUE(popup->panel);
  engine::Node* frame = popup->panel->getChildByName("Sprite_di");
  ASSERT_TRUE(frame);
  const Rect box = frame->getWorldBoundingBox();
  EXPECT_TRUE(inside(popup->getComponent("Text_title")->getWorldBoundingBox(), box));
  EXPECT_TRUE(inside(popup->okButton->getWorldBoundingBox(), box));
  EXPECT_TRUE(inside(popup->largeFloor->getWorldBoundingBox(), box));
}

TEST_F(SocialLayoutTest, LongNamesAndHugeLevelsStayInTheirRankColumns) {
  auto row = kx::UIBase::create<kx::vjd_paihangCell>();
  scene_->addChild(row);
  // Sixty wide letters and a multi-byte character at the end: the label must keep the whole
  // string, yet its box may not reach the level column.
  const std::string name(60, 'W');
  // The hero level is one above the largest signed 32-bit number, so it must travel as 64 bits;
  // the pet level is the longest signed 32-bit number in print, with eleven characters.
  row->setTxtString(Value{{"paihang", 1},
                          {"noEndPlayers", Value::array({Value{{"name", name + "尾"}, {"point", 7},
                                                               {"actorLevel", 2147483648LL}, {"petLevel", -2147483648LL},
                                                               {"headId", 1}}})}});
  EXPECT_EQ(row->nameText->getString(), name + "尾");
  // The three checks form a chain: the name ends before the hero level, that ends before the pet
  // level, and that ends within the row's panel.
  EXPECT_LE(row->nameText->getWorldBoundingBox().getMaxX(), row->actorText->getWorldBoundingBox().getMinX());
  EXPECT_LE(row->actorText->getWorldBoundingBox().getMaxX(), row->petText->getWorldBoundingBox().getMinX());
  EXPECT_LE(row->petText->getWorldBoundingBox().getMaxX(), row->getComponent("Panel_1")->getWorldBoundingBox().getMaxX());
}

}  // namespace
