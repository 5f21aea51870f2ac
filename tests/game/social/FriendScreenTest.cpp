// The friend screen and its rows: the three lists, the search checks, requests, answers, the
// stamina gift's countdown and removal through the role card.
#include <gtest/gtest.h>

#include "app/social/FriendRows.h"
#include "app/social/friends.h"
#include "app/tools/TiShiLayer.h"
#include "engine/base/Label.h"
#include "engine/base/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TestTouch.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "game/social/SocialFixture.h"

namespace {

using engine::Value;
using socialtest::SocialFixture;

// A cooldown of 0 makes a friend whose gift can be sent at once. Other values are seconds left:
// 3661 reads as one hour, one minute and one second.
Value someone(long long id, long long cooldown = 0) {
  return {{"friendId", id}, {"name", "玩家" + std::to_string(id)}, {"head", 3}, {"maxPoint", 900},
          {"actorLevel", 4}, {"petLevel", 2}, {"level", 6}, {"remainTimeStr", cooldown}};
}

class FriendScreenTest : public SocialFixture {
 protected:
  void SetUp() override {
    SocialFixture::SetUp();
    player();
  }

  // The reply to message 1016 is set before the screen is made, and the lists have to settle
  // before a caller looks at rows. A test that needs other lists later sets a new reply itself.
  std::shared_ptr<kx::friends> open(const Value& lists) {
    reply(1016, "friendRes", lists);
    auto screen = kx::UIBase::create<kx::friends>();
    scene_->addChild(screen);
    EXPECT_TRUE(settle());
    return screen;
  }
};

TEST_F(FriendScreenTest, ListsAndTheirEmptyTexts) {
  // No friends but one waiting request: the mark follows the requests and not the tab in view, so
  // it shows although the open list is empty.
  auto screen = open({{"friends", Value::array()}, {"invited", Value::array({someone(8)})}});
  EXPECT_EQ(screen->ownId->getString(), "777");
  EXPECT_TRUE(screen->rows.empty());
  EXPECT_TRUE(screen->lab2->isVisible());
  EXPECT_EQ(screen->lab2->getString(), kx::friends::kNoFriends);
  EXPECT_TRUE(screen->mark->isVisible());

  screen->chooseTab(3);
  ASSERT_TRUE(settle());
  EXPECT_EQ(screen->btnType, 3);
  ASSERT_EQ(screen->rows.size(), 1u);
  EXPECT_TRUE(dynamic_cast<kx::confrimFriends*>(screen->rows[0].get()));
  EXPECT_FALSE(screen->lab2->isVisible());

  // Choosing the open tab again fetches the lists anew. A reply without lists counts as empty
  // lists, so the request's row gives way to the text and the mark goes out.
  reply(1016, "friendRes", Value::object());
  screen->chooseTab(3);
  ASSERT_TRUE(settle());
  EXPECT_EQ(screen->lab2->getString(), kx::friends::kNoRequests);
  EXPECT_FALSE(screen->mark->isVisible());
  // The second tab has no empty text of its own: lab2 must be hidden again, or the text of the
  // third tab would stay over it.
  screen->chooseTab(2);
  ASSERT_TRUE(settle());
  EXPECT_TRUE(screen->rows.empty());
  EXPECT_FALSE(screen->lab2->isVisible());
}

// A list far longer than the view makes the rows the player can see and a view's height
// around them; scrolling to the end makes the last rows, each in its place.
TEST_F(FriendScreenTest, ALongListMakesItsRowsAsTheyComeIntoView) {
  Value many = Value::array();
  for (long long id = 1; id <= 1000; ++id) many.push_back(someone(id));
  auto screen = open({{"friends", many}});
  const size_t first = screen->rows.size();
  EXPECT_GT(first, 0u);
  // The ceiling is loose, since the exact count depends on the height of the view. It need only
  // tell rows made on demand from a thousand made at once.
  EXPECT_LT(first, 40u);
  auto* top = dynamic_cast<kx::vjd_myFriends*>(screen->rows[0].get());
  ASSERT_NE(top, nullptr);
  // Positions are measured from the bottom of the inner container. With 1000 rows the first stands
  // at 999 pitches and the last at 0.
  EXPECT_FLOAT_EQ(top->getPositionY(), screen->list->getInnerContainerSize().height - kx::friends::kRowPitch);

  screen->list->setInnerContainerPosition(engine::Vec2(0, 0));  // the bottom of the list in view
  engine::Director::instance().stepFrame();
  // The rows made first may stay, so the limit is two views' worth and a little more: with 12 rows
  // at first, fewer than 26. Making the rows passed over by the jump would break it.
  EXPECT_LT(screen->rows.size(), 2 * first + 2);
  // rows holds the rows made so far, not one slot per friend, so its last element is the row at
  // the very end of the list.
  const auto& last = screen->rows.back();
  EXPECT_FLOAT_EQ(last->getPositionY(), 0);
  EXPECT_EQ(screen->list->getInnerContainerSize().height, 1000 * kx::friends::kRowPitch);
}

TEST_F(FriendScreenTest, SearchSendsOnlyAWholeIdAndShowsTheFoundPlayer) {
  auto screen = open(Value::object());
  // Number parsers such as strtoll take " 7" and "-3" and stop early in "2.5" or "1e9", so these
  // cases demand that the whole text be digits. "99999999999" passes the length check but is still
  // no usable id, and neither is "0". The thirteen digits alone get the notice about length.
  struct Case {
    std::string text;
    std::string notice;
  } refused[] = {{"1234567890123", kx::friends::kTooLong}, {"", kx::friends::kEmpty}, {"abc", kx::friends::kNotFound},
                 {" 7", kx::friends::kNotFound},           {"0x1F", kx::friends::kNotFound}, {"-3", kx::friends::kNotFound},
                 {"2.5", kx::friends::kNotFound},          {"1e9", kx::friends::kNotFound},
                 {"99999999999", kx::friends::kNotFound},  {"0", kx::friends::kNotFound}};
  for (const auto& c : refused) {
    screen->field->setString(c.text);
    screen->search();
    ASSERT_TRUE(screen->notice) << c.text;
    EXPECT_TRUE(screen->notice->isVisible());
    EXPECT_EQ(screen->notice->text->getString(), c.notice) << c.text;
    EXPECT_EQ(screen->field->getString(), "") << c.text;
  }
  // Settling before the count gives a request that goes out late the time to show up. The zero
  // covers the ten refused texts together.
  ASSERT_TRUE(settle());
  EXPECT_EQ(sent(1019), 0u);

  // The reply names player 5 while the search below is for 42, so that the row's id shows which of
  // the two it took.
  reply(1019, "searchFriendRes", {{"result", 1}, {"info", someone(5)}});
  screen->field->setString("42");
  screen->search();
  screen->search();  // the first search is still out
  ASSERT_TRUE(settle());
  // One element in the list shows that the second search was dropped, and the parsed object shows
  // that the id goes out as a number, not as text.
  ASSERT_EQ(received(1019, "searchFriendReq"), std::vector<Value>{Value::parse(R"({"searchId":42})")});
  // A hit moves the screen to the second tab, where the found player is the single row.
  EXPECT_EQ(screen->btnType, 2);
  ASSERT_EQ(screen->rows.size(), 1u);
  auto* row = dynamic_cast<kx::addFriends*>(screen->rows[0].get());
  ASSERT_TRUE(row);
  // The row carries the id that was searched for, overriding the 5 from the reply.
  EXPECT_EQ(engine::getInt(row->record, "friendId"), 42);
  EXPECT_TRUE(row->searchResult);

  // A search the server answers with 2 also clears the player found before; a row left standing
  // would look like the answer to 43.
  reply(1019, "searchFriendRes", {{"result", 2}});
  screen->field->setString("43");
  screen->search();
  ASSERT_TRUE(settle());
  EXPECT_EQ(screen->notice->text->getString(), kx::friends::kNotFound);
  EXPECT_TRUE(screen->rows.empty());
}

TEST_F(FriendScreenTest, BackspaceTakesOffAWholeCharacter) {
  auto screen = open(Value::object());
  // The last character takes three bytes in UTF-8. Cutting one byte would leave a broken character
  // behind instead of "12".
  screen->field->setString("12好");
  screen->deleteLastCharacter();
  EXPECT_EQ(screen->field->getString(), "12");
}

TEST_F(FriendScreenTest, GiftCountdownShowsTheCooldown) {
  auto screen = open({{"friends", Value::array({someone(8, 3661), someone(9, 0)})}});
  ASSERT_EQ(screen->rows.size(), 2u);
  auto* waiting = dynamic_cast<kx::vjd_myFriends*>(screen->rows[0].get());
  auto* ready = dynamic_cast<kx::vjd_myFriends*>(screen->rows[1].get());
  ASSERT_TRUE(waiting && ready);
  // The button is still shown on a waiting row until the countdown's first tick, so the state of a
  // row is checked after advance(1).
  EXPECT_TRUE(waiting->giftButton->isVisible());
  advance(1);
  // 3661 seconds less the one that passed are 3660, which is 01:01:00.
  EXPECT_EQ(waiting->timeText->getString(), "01:01:00");
  EXPECT_FALSE(waiting->giftButton->isVisible());
  EXPECT_TRUE(waiting->cooldown->isVisible());
  EXPECT_TRUE(ready->giftButton->isVisible());
  EXPECT_EQ(ready->timeText->getString(), "0");

  reply(1020, "giveStrengthRes", {{"result", 1}});
  // The second call comes while the first gift is still unanswered and must send nothing, or a
  // quick double tap would give twice.
  ready->ZengSongNetServer(9);
  ready->ZengSongNetServer(9);
  ASSERT_TRUE(settle());
  EXPECT_EQ(sent(1020), 1u);
  EXPECT_EQ(screen->tishiTab.size(), 1u);
  advance(1);
  // A gift starts a cooldown of 5400 seconds; one second later 5399 are left, written 01:29:59.
  EXPECT_EQ(ready->timeText->getString(), "01:29:59");
  EXPECT_FALSE(ready->giftButton->isVisible());
}

TEST_F(FriendScreenTest, RoleCardDeletesAFriendAndTheListIsRebuilt) {
  auto screen = open({{"friends", Value::array({someone(8), someone(9)})}});
  auto* row = dynamic_cast<kx::vjd_myFriends*>(screen->rows[0].get());
  row->openCard();
  kx::vjd_RoleInfo* card = nullptr;
  // The card is found by its type among the children of the screen's panel, where openCard() puts
  // it.
  for (const auto& child : screen->panel->getChildren()) {
    if (auto* c = dynamic_cast<kx::vjd_RoleInfo*>(child.get())) card = c;
  }
  ASSERT_TRUE(card);
  // For someone who is already a friend the card offers removal and hides the button for adding.
  EXPECT_FALSE(card->addButton->isVisible());
  EXPECT_TRUE(card->deleteButton->isVisible());
  EXPECT_EQ(card->levelText->getString(), "6");
  reply(1025, "delFriendRes", {{"result", 1}});
  card->deleteServer(8);
  ASSERT_TRUE(settle());
  EXPECT_EQ(received(1025, "delFriendReq")[0], Value::parse(R"({"friendId":8})"));
  EXPECT_FALSE(card->isVisible());
  // The reply set for 1016 still lists both friends, so a single row shows that the removed one
  // was taken out of the screen's own list.
  ASSERT_EQ(screen->rows.size(), 1u);
  EXPECT_EQ(engine::getInt(dynamic_cast<kx::FriendWindow*>(screen->rows[0].get())->record, "friendId"), 9);
}

TEST_F(FriendScreenTest, ARefusedGiftIsSilentAndItsCooldownRunsAllTheSame) {
  auto screen = open({{"friends", Value::array({someone(9, 0)})}});
  ASSERT_EQ(screen->rows.size(), 1u);
  auto* row = dynamic_cast<kx::vjd_myFriends*>(screen->rows[0].get());
  ASSERT_TRUE(row);
  // One tick lets the countdown decide about the button before it is tapped.
  advance(1);
  ASSERT_TRUE(row->giftButton->isVisible());
  reply(1020, "giveStrengthRes", {{"result", 2}});
  // The tap goes through the button itself, so its link to the gift request is tested along with
  // the request.
  ASSERT_TRUE(engine::tapWidget(row->giftButton));
  ASSERT_TRUE(settle());
  EXPECT_EQ(received(1020, "giveStrengthReq")[0], Value::parse(R"({"friendId":9})"));
  EXPECT_TRUE(screen->tishiTab.empty());
  advance(1);
  // The cooldown starts in spite of result 2: the same 5399 seconds are left as after an accepted
  // gift.
  EXPECT_EQ(row->timeText->getString(), "01:29:59");
  EXPECT_FALSE(row->giftButton->isVisible());
  EXPECT_TRUE(row->cooldown->isVisible());
}

TEST_F(FriendScreenTest, AgreedRequestLeavesItsRowAfterAMoment) {
  auto screen = open({{"invited", Value::array({someone(8), someone(9), someone(10)})}});
  screen->chooseTab(3);
  ASSERT_TRUE(settle());
  ASSERT_EQ(screen->rows.size(), 3u);
  // A shared pointer keeps the row alive after it leaves the screen, so that its parent can still
  // be asked for.
  auto middle = screen->rows[1];
  const float y3 = screen->rows[2]->getPositionY();
  reply(1018, "agreeFriendRes", {{"result", 1}});
  dynamic_cast<kx::confrimFriends*>(middle.get())->TongyiServer(9);
  ASSERT_TRUE(settle());
  EXPECT_EQ(received(1018, "agreeFriendReq")[0], Value::parse(R"({"reqType":1,"friendId":9})"));
  // The answer alone does not remove the row; it goes a moment later, within the 0.15 seconds
  // below.
  EXPECT_TRUE(middle->getParent());
  advance(0.15);
  EXPECT_FALSE(middle->getParent());
  // Index 2 still means the third request, as the agreed row keeps its slot in rows after leaving
  // the screen.
  EXPECT_FLOAT_EQ(screen->rows[2]->getPositionY(), y3);  // the others keep their places
  EXPECT_EQ(screen->tishiTab.size(), 1u);
}

TEST_F(FriendScreenTest, FriendRequestFromARecommendedRow) {
  auto screen = open({{"recommendFriends", Value::array({someone(12)})}});
  screen->chooseTab(2);
  ASSERT_TRUE(settle());
  ASSERT_EQ(screen->rows.size(), 1u);
  auto* row = dynamic_cast<kx::addFriends*>(screen->rows[0].get());
  // The text of a hint is read from its first child. Without a hint or a label the result is
  // empty, so a comparison fails instead of reaching into nothing.
  auto lastHint = [&] {
    if (screen->tishiTab.empty() || screen->tishiTab.back()->getChildren().empty()) return std::string();
    auto* label = dynamic_cast<engine::Label*>(screen->tishiTab.back()->getChildren().front().get());
    return label ? label->getString() : std::string();
  };
  reply(1017, "addFriendRes", {{"result", 2}});
  row->NETServer(12);
  ASSERT_TRUE(settle());
  EXPECT_EQ(received(1017, "addFriendReq")[0], Value::parse(R"({"reqId":12})"));
  ASSERT_EQ(screen->tishiTab.size(), 1u);
  EXPECT_EQ(lastHint(), "好友申请发送失败！");
  reply(1017, "addFriendRes", {{"result", 1}});
  // A refused request does not lock the row: the same player can be asked again, and the newest
  // hint then tells of success.
  row->NETServer(12);
  ASSERT_TRUE(settle());
  EXPECT_EQ(lastHint(), "好友申请已发送！");
}

}  // namespace
