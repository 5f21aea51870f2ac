/*
 * Drives the server box on the login screen and the list that opens from it. A tap on the box adds
 * a ServerSelect beneath it; its first tab shows recommended servers, its second a scroll view of
 * ranges, and a tapped range fills the server rows. Choosing a row writes the number back to the
 * box and removes the list, while a touch outside the dialog just hides it. The tests follow this
 * path with real taps and read the widgets afterwards, so the order of taps matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/login/EnterGame.h"
#include "app/login/LoginLayer.h"
#include "app/login/NodeSelect.h"
#include "app/login/NodeServer.h"
#include "app/login/ServerSelect.h"
#include "app/tools/Common.h"
#include "engine/base/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TestTouch.h"
#include "engine/ui/Text.h"
#include "game/login/LoginFixture.h"

namespace {

using logintest::LoginFixture;

class ServerListTest : public LoginFixture {
 protected:
  // The base set-up has to come first, since it provides the scene and the tables that the box
  // reads. The wait covers the delay and the fade, which are over by 2.05 s.
  void SetUp() override {
    LoginFixture::SetUp();
    login_ = kx::UIBase::create<kx::LoginLayer>();
    scene_->addChild(login_);
    box_ = login_->enterGame.get();
    advance(2.1);  // the box has faded in
  }

  // Returns null if no list opened, so callers assert on the result; a fatal assertion is not
  // possible in a function that returns a value. The search yields the first list beneath the box,
  // which after a close by background touch is the hidden old one.
  kx::ServerSelect* open() {
    EXPECT_TRUE(engine::tapWidget(box_->panelxuanqu));
    return find<kx::ServerSelect>(box_);
  }

  // Numbers of the shown server rows, top to bottom, with 0 for a full server's mark missing.
  static std::vector<int> shownRows(kx::ServerSelect* list) {
    // Hidden rows are skipped, so a range of nine servers gives nine numbers.
    std::vector<int> out;
    for (const auto& row : list->nodeserver) {
      if (row->isVisible()) out.push_back(row->servernum);
    }
    return out;
  }

  // Gives the range rows in child order and passes over children of other types. The pointers do
  // not own the rows and are valid as long as the list keeps them.
  static std::vector<kx::NodeSelect*> rangeRows(kx::ServerSelect* list) {
    std::vector<kx::NodeSelect*> out;
    for (const auto& child : list->scrollView->getInnerContainer()->getChildren()) {
      if (auto* row = dynamic_cast<kx::NodeSelect*>(child.get())) out.push_back(row);
    }
    return out;
  }

  std::shared_ptr<kx::LoginLayer> login_;
  // Belongs to login_, so it must not be used once that is released.
  kx::EnterGame* box_ = nullptr;
};

TEST_F(ServerListTest, BoxLoadsTheExperienceTableAndShowsServerTwo) {
  // The task list waits for the account: the login reads it once the player record is known.
  EXPECT_FALSE(std::filesystem::exists(writable("data.txt")));
  EXPECT_EQ(kx::DataManager.curMissonID, kx::defaultTaskProgress());
  // The experience table must equal the one that the fixture loaded under this key.
  EXPECT_EQ(kx::DataManager.EXPTab, *kx::DataManager.getDataForKey("user_level"));

  EXPECT_EQ(box_->text->getString(), "2");
  EXPECT_TRUE(box_->panelkongxian->isVisible());
  EXPECT_FALSE(box_->panelbaoman->isVisible());
  EXPECT_FALSE(box_->button->isVisible());
  EXPECT_EQ(box_->panelJiRong->getOpacity(), 255);
}

// Uses the plain login fixture, because the set-up of ServerListTest already steps past the fade.
// The checks fall at 0.95 s, 1.45 s and 2.05 s: before, during and after it.
TEST_F(LoginFixture, ServerBoxFadesInAfterOneSecond) {
  auto login = kx::UIBase::create<kx::LoginLayer>();
  scene_->addChild(login);
  advance(0.95);
  EXPECT_EQ(login->enterGame->panelJiRong->getOpacity(), 0);
  advance(0.5);
  EXPECT_GT(login->enterGame->panelJiRong->getOpacity(), 0);
  EXPECT_LT(login->enterGame->panelJiRong->getOpacity(), 255);
  advance(0.6);
  EXPECT_EQ(login->enterGame->panelJiRong->getOpacity(), 255);
}

TEST_F(ServerListTest, ListOpensOnRecommendedServersWithFourRanges) {
  kx::ServerSelect* list = open();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->layerBg->isVisible());
  EXPECT_EQ(list->getClickType(), kx::UIClickTypeClose);
  EXPECT_EQ(list->rightlistqujian->getString(), "推荐的服务器");
  // These are the servers from 10 to 18 without 11, 14 and 17, which are full by the rule checked
  // at the end of this test.
  EXPECT_EQ(shownRows(list), (std::vector<int>{10, 12, 13, 15, 16, 18}));
  EXPECT_TRUE(list->tuijianyellow->isVisible());
  EXPECT_FALSE(list->myseveryellow->isVisible());
  EXPECT_EQ(list->tuijiantest->getTextColor(), engine::Color3B(140, 81, 24));
  EXPECT_EQ(list->myservertest->getTextColor(), engine::Color3B(255, 255, 255));
  EXPECT_FALSE(list->scrollView->isVisible());

  std::vector<std::string> labels;
  std::vector<int> firsts;
  // Starts far above the screen so that the first row passes the comparison.
  float lastY = 1e9f;
  for (kx::NodeSelect* row : rangeRows(list)) {
    labels.push_back(row->serverText->getString());
    firsts.push_back(row->servernum);
    // World positions are compared because the panels sit in different parents, where local
    // positions would say nothing about their order.
    const float y = row->panel->getWorldPosition().y;
    EXPECT_LT(y, lastY);  // each row below the one before
    lastY = y;
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"01--010区", "011--020区", "021--030区", "031--040区"}));
  // Row i starts at server 10 * i + 1, so the fourth row, with i = 3, starts at 31.
  EXPECT_EQ(firsts, (std::vector<int>{1, 11, 21, 31}));

  // Every third server from 2 is full.
  ASSERT_EQ(list->servers.size(), 39u);
  // State 0 means full and 1 idle: 32 % 3 is 2, so server 32 is full, while 31 % 3 is 1, so it is
  // idle.
  for (const auto& entry : list->servers) EXPECT_EQ(entry.state, entry.num % 3 == 2 ? 0 : 1) << entry.num;
}

TEST_F(ServerListTest, RangeRowShowsItsServersAndHeading) {
  kx::ServerSelect* list = open();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(engine::tapWidget(list->myseverpanel));
  EXPECT_TRUE(list->scrollView->isVisible());
  EXPECT_TRUE(list->myseveryellow->isVisible());
  EXPECT_EQ(list->myservertest->getTextColor(), engine::Color3B(140, 81, 24));
  // Rows and heading wait for a range.
  EXPECT_EQ(list->rightlistqujian->getString(), "推荐的服务器");

  auto ranges = rangeRows(list);
  ASSERT_EQ(ranges.size(), 4u);
  ASSERT_TRUE(engine::tapWidget(ranges[3]->panel));
  EXPECT_EQ(list->rightlistqujian->getString(), "031区--040区");
  // The heading names 40, but the list ends at server 39, so the last range shows nine rows.
  EXPECT_EQ(shownRows(list), (std::vector<int>{31, 32, 33, 34, 35, 36, 37, 38, 39}));
  // Row i holds the range's first server plus i, here 31 + 1.
  kx::NodeServer* full = list->nodeserver[1].get();  // server 32
  EXPECT_TRUE(full->red->isVisible());
  EXPECT_TRUE(full->baoman->isVisible());
  EXPECT_FALSE(full->green->isVisible());
  EXPECT_FALSE(full->kongxian->isVisible());
  kx::NodeServer* idle = list->nodeserver[0].get();  // server 31
  EXPECT_TRUE(idle->green->isVisible());
  EXPECT_FALSE(idle->red->isVisible());

  ASSERT_TRUE(engine::tapWidget(ranges[0]->panel));
  EXPECT_EQ(list->rightlistqujian->getString(), "001区--010区");
  // Going from nine rows to ten shows that the row hidden for the short range comes back.
  EXPECT_EQ(shownRows(list).size(), 10u);

  // Tapping the second tab again keeps the range; the first tab restores the recommendations.
  ASSERT_TRUE(engine::tapWidget(list->myseverpanel));
  EXPECT_EQ(list->rightlistqujian->getString(), "001区--010区");
  ASSERT_TRUE(engine::tapWidget(list->tuijianpanel));
  EXPECT_EQ(list->rightlistqujian->getString(), "推荐的服务器");
  EXPECT_EQ(shownRows(list), (std::vector<int>{10, 12, 13, 15, 16, 18}));
  EXPECT_FALSE(list->scrollView->isVisible());
}

TEST_F(ServerListTest, ChoosingAServerChangesOnlyTheLabelAndClosesTheList) {
  kx::ServerSelect* list = open();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(engine::tapWidget(list->myseverpanel));
  ASSERT_TRUE(engine::tapWidget(rangeRows(list)[0]->panel));
  // Index 4 of the first range is server 1 + 4 = 5. It is full since 5 % 3 is 2, yet it can be
  // chosen, and the box keeps its idle mark.
  ASSERT_TRUE(engine::tapWidget(list->nodeserver[4]->panel));  // server 5, a full one
  EXPECT_EQ(box_->text->getString(), "5");
  EXPECT_TRUE(box_->panelkongxian->isVisible());
  EXPECT_FALSE(box_->panelbaoman->isVisible());
  // The list may be gone only after a frame has run, so time is stepped before looking for it.
  advance(0.05);
  EXPECT_EQ(find<kx::ServerSelect>(box_), nullptr);
  // Choosing a server is a local matter: no request may be posted for it.
  EXPECT_TRUE(kx::netManager->getRequestBuffer().empty());
}

TEST_F(ServerListTest, BackgroundTouchClosesTheListAndTouchesReachTheBoxAgain) {
  kx::ServerSelect* list = open();
  ASSERT_NE(list, nullptr);
  engine::tapAt(engine::Vec2(40, 40));  // outside the dialog
  advance(0.2);
  // The list is hidden but still a child of the box, which is why the pointer may be read here and
  // why two lists are counted below.
  EXPECT_FALSE(list->isVisible());

  // The closed list no longer swallows touches: the box beneath opens a fresh list.
  ASSERT_TRUE(engine::tapWidget(box_->panelxuanqu));
  // Counts the direct children instead of calling open(), whose search would stop at the old
  // hidden list.
  int lists = 0;
  for (const auto& child : box_->getChildren()) lists += dynamic_cast<kx::ServerSelect*>(child.get()) ? 1 : 0;
  EXPECT_EQ(lists, 2);
}

}  // namespace
