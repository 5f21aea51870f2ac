// The leaderboards: rows made for the band of ranks in view, crowns, the own rank's reward
// and the reward table.
#include <gtest/gtest.h>

#include "app/social/vjd_paihangban.h"
#include "engine/base/Sprite.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/social/SocialFixture.h"

namespace {

using engine::Value;
using socialtest::SocialFixture;

// Each entry wraps its player in an array of one under the board's own key. Points fall as i grows
// (999, 998, ...), so the order of the list is the order of the ranks.
Value board(int count, const char* key) {
  Value list = Value::array();
  for (int i = 1; i <= count; ++i) {
    list.push_back({{key, Value::array({{{"name", "P" + std::to_string(i)}, {"point", 1000 - i}, {"headId", 1},
                                         {"stars", 30 - i}, {"missionId", 9}}})}});
  }
  return list;
}

class LeaderboardTest : public SocialFixture {
 protected:
  // Stepping stops once the reply has arrived, which does not promise that rows are made. Tests
  // that look at rows step one more frame first.
  std::shared_ptr<kx::vjd_paihangban> open(int endless, int adventure, long long rankNoend, long long rankStory) {
    reply(1024, "rankRes",
          {{"listNoend", board(endless, "noEndPlayers")}, {"listStory", board(adventure, "storyPlayers")},
           {"myRankNoend", rankNoend}, {"myRankStory", rankStory}, {"dayNoend", "2天3小时"}, {"dayStory", "2天3小时"}});
    auto window = kx::UIBase::create<kx::vjd_paihangban>();
    scene_->addChild(window);
    EXPECT_TRUE(stepUntil([&] { return window->arrived; }));
    return window;
  }

  // There is a placeholder for every entry, made or not, and the rank is its index plus one: slot
  // 0 is rank 1.
  static std::vector<int> made(const kx::vjd_paihangban& window) {
    std::vector<int> ranks;
    for (size_t i = 0; i < window.placeholders.size(); ++i) {
      if (window.placeholders[i].made) ranks.push_back(static_cast<int>(i + 1));
    }
    return ranks;
  }
};

TEST_F(LeaderboardTest, RowsAreMadeForTheBandInView) {
  auto window = open(40, 3, 5, 0);
  engine::Director::instance().stepFrame();
  EXPECT_EQ(made(*window), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  // Adding 850 to the position of the top scrolls ranks 11 to 17 into the band in a single jump.
  window->list->setInnerContainerPosition(engine::Vec2(0, window->topPosition + 850));
  engine::Director::instance().stepFrame();
  // The first seven rows stay made after they scroll away. Ranks 8 to 10 are missing because no
  // frame was stepped while they were in the band.
  EXPECT_EQ(made(*window), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 17}));
  // board() gives its entries no rank, so the 11 was written into the entry by the window.
  EXPECT_EQ(engine::getInt(window->placeholders[10].entry, "paihang"), 11);
}

TEST_F(LeaderboardTest, ShortBoardGetsEveryRowWithItsCrown) {
  auto window = open(4, 3, 5, 0);
  engine::Director::instance().stepFrame();
  ASSERT_EQ(made(*window), (std::vector<int>{1, 2, 3, 4}));
  for (int rank = 1; rank <= 4; ++rank) {
    auto* row = dynamic_cast<kx::RankRow*>(window->placeholders[rank - 1].node->getChildren()[0].get());
    ASSERT_TRUE(row);
    EXPECT_TRUE(dynamic_cast<kx::vjd_paihangCell*>(row));
    EXPECT_EQ(row->rankDigits->getString(), std::to_string(rank));
    // Crown n shows on rank n alone, which leaves rank 4 with none of the three.
    for (int crown = 1; crown <= 3; ++crown) EXPECT_EQ(row->crowns[crown - 1]->isVisible(), crown == rank);
  }
  // Switching boards twice makes the endless rows again, with one band timer running.
  window->showBoard(2);
  engine::Director::instance().stepFrame();
  EXPECT_TRUE(dynamic_cast<kx::vjd_Mpaihangcell*>(window->placeholders[0].node->getChildren()[0].get()));
  window->showBoard(1);
  // Switching drops the rows at once, and new ones appear with the next frame. Counting without
  // the frame between would find nothing.
  EXPECT_TRUE(made(*window).empty());
  engine::Director::instance().stepFrame();
  EXPECT_EQ(made(*window).size(), 4u);
  // Opening and two switches start the timer three times. A switch that left the old one running
  // would give a count above one.
  EXPECT_EQ(window->getNumberOfRunningActions(), 1u);
}

TEST_F(LeaderboardTest, OwnRankShowsItsReward) {
  // 1001 is the first rank past the last reward band, so the first board has no reward to show
  // while rank 5 on the second has one.
  auto window = open(2, 2, 1001, 5);
  EXPECT_TRUE(window->noReward->isVisible());
  EXPECT_FALSE(window->rewardPanel->isVisible());
  window->showBoard(2);
  EXPECT_TRUE(window->rewardPanel->isVisible());
  EXPECT_TRUE(window->noReward->isVisible());  // nothing hides it again
  EXPECT_EQ(window->rewardTexts[0]->getString(), "10000");  // rank 5: the band 4 to 10

  // Rank 0 means not ranked: a text takes the place of the number and no reward is shown.
  auto unranked = open(0, 0, 0, 0);
  EXPECT_EQ(unranked->ownRank->getString(), kx::vjd_paihangban::kNotRanked);
  EXPECT_FALSE(unranked->rewardPanel->isVisible());
  EXPECT_TRUE(unranked->placeholders.empty());
}

TEST_F(LeaderboardTest, OwnRewardFollowsTheBandsOfTheRewardTableToTheirEdges) {
  // rank: gold, diamonds, points of its band; none past the last band.
  struct Case {
    // Null texts mark a rank without a reward. The ranks sit on both edges of the bands: 10 still
    // earns 10000 gold, 11 drops to 6000.
    long long rank;
    const char *gold, *diamonds, *points;
  } cases[] = {{1, "20000", "200", "500"},  {2, "15000", "150", "400"},  {3, "15000", "150", "400"},
               {4, "10000", "100", "300"},  {10, "10000", "100", "300"}, {11, "6000", "60", "200"},
               {50, "6000", "60", "200"},   {51, "3000", "30", "100"},   {200, "3000", "30", "100"},
               {201, "1000", "10", "50"},   {1000, "1000", "10", "50"},  {1001, nullptr, nullptr, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rank);
    // Each rank gets a fresh window, because noReward stays visible once it has been shown and
    // would carry over to the next case.
    auto window = open(0, 0, c.rank, 0);
    EXPECT_EQ(window->rewardPanel->isVisible(), c.gold != nullptr);
    EXPECT_EQ(window->noReward->isVisible(), c.gold == nullptr);
    // The null texts must not reach the comparisons below: comparing a std::string with a null
    // character pointer is undefined behaviour.
    if (!c.gold) continue;
    EXPECT_EQ(window->rewardTexts[0]->getString(), c.gold);
    EXPECT_EQ(window->rewardTexts[1]->getString(), c.diamonds);
    EXPECT_EQ(window->rewardTexts[2]->getString(), c.points);
  }
}

TEST_F(LeaderboardTest, RewardTableListsTheBands) {
  auto window = open(0, 0, 0, 0);
  window->openRewardTable();
  ASSERT_TRUE(window->rewardTable);
  // A band of one rank is written with one number, a wider band with both of its edges.
  EXPECT_EQ(window->rewardTable->rankTexts[0]->getString(), "第1名:");
  EXPECT_EQ(window->rewardTable->rankTexts[1]->getString(), "第2-3名:");
}

}  // namespace
