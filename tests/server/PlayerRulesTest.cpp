/*
 * Checks the arithmetic of stamina, experience, equipment prices and items on bare JSON players,
 * with no server running. The rules change the player value in place, so each test builds a small
 * player, calls a rule and reads the fields back. Time is an argument in seconds, which lets a
 * case stand one second before or exactly on a boundary. The three experience tests share one
 * small level table and differ in how the gain is settled.
 */
#include <gtest/gtest.h>

#include "server/PlayerRules.h"

using standin::PlayerRules;

namespace {

// A row's exp is what it takes to leave that level, while its gold and strength are paid on
// reaching it. Level 1's row therefore grants nothing, and level 3's 240 leads nowhere because no
// fourth row follows.
engine::Value threeLevels() {
  return engine::Value::parse(R"([
    {"id":1,"exp":100,"gold":0,"strength":0},{"id":2,"exp":160,"gold":600,"strength":5},
    {"id":3,"exp":240,"gold":700,"strength":5}])");
}

}  // namespace

TEST(PlayerRulesTest, StaminaRegeneratesOnePointPerPeriodUpToTheCap) {
  struct Case {
    long long strength, elapsed, expected, restTime;
  };
  // The period is 600 seconds and the cap 15. After 1801 seconds three periods are complete and
  // the fourth is one second old: 13 points, 599 seconds to go. From 14 points, 5000 seconds would
  // bring eight, but one fills the player up, and a full player shows the whole 600.
  const Case cases[] = {
      {10, 599, 10, 1},   {10, 600, 11, 600}, {10, 1801, 13, 599},
      {14, 5000, 15, 600}, {15, 9000, 15, 600},
  };
  for (const Case& c : cases) {
    engine::Value player = {{"strength", c.strength}, {"staminaStart", 1000}};
    PlayerRules::regenerate(player, 1000 + c.elapsed);
    EXPECT_EQ(player["strength"], c.expected) << c.strength << " after " << c.elapsed;
    EXPECT_EQ(PlayerRules::restTime(player, 1000 + c.elapsed), c.restTime) << c.strength << " after " << c.elapsed;
  }
}

TEST(PlayerRulesTest, SpendingBelowTheCapStartsTheClockAndGrantsPassTheCap) {
  engine::Value player = {{"strength", 15}, {"staminaStart", 0}};
  // Asking for more than the player holds takes nothing, not even the 15 that are there.
  EXPECT_FALSE(PlayerRules::spendStamina(player, 16, 5000));
  EXPECT_EQ(player["strength"], 15);
  EXPECT_TRUE(PlayerRules::spendStamina(player, 1, 5000));
  EXPECT_EQ(player["strength"], 14);
  // The wait counts from the spending at 5000, not from the old staminaStart of 0, which would
  // leave 400 seconds.
  EXPECT_EQ(PlayerRules::restTime(player, 5000), 600);
  EXPECT_EQ(PlayerRules::restTime(player, 5100), 500);
  // 14 + 5 = 19: the cap of 15 holds back regeneration but not a grant.
  PlayerRules::grantStamina(player, 5, 5100);
  EXPECT_EQ(player["strength"], 19);
}

TEST(PlayerRulesTest, ExperienceClimbsSeveralLevelsAndGrantsEachLevelReached) {
  const engine::Value levels = threeLevels();
  engine::Value player = {{"level", 1}, {"exp", 50}, {"gold", 0}, {"strength", 15}, {"staminaStart", 0}};
  const auto gain = PlayerRules::addExp(player, 230, levels, 0);  // 280: 100 + 160 + 20
  EXPECT_EQ(gain.levels, 2);
  EXPECT_EQ(player["level"], 3);
  EXPECT_EQ(player["exp"], 20);
  // Levels 2 and 3 both pay: 600 + 700 gold, and 15 + 5 + 5 stamina.
  EXPECT_EQ(player["gold"], 1300);
  EXPECT_EQ(player["strength"], 25);
  PlayerRules::addExp(player, 10000, levels, 0);  // the last level keeps the experience
  EXPECT_EQ(player["level"], 3);
  EXPECT_EQ(player["exp"], 10020);
}

TEST(PlayerRulesTest, BattleResultsGrantOnlyTheLastLevelReached) {
  const engine::Value levels = threeLevels();
  engine::Value player = {{"level", 1}, {"exp", 50}, {"gold", 0}, {"strength", 15}, {"staminaStart", 0}};
  const auto gain = PlayerRules::addExp(player, 230, levels, 0, PlayerRules::Grant::LastLevel);
  // Both levels are still counted and climbed, but the grant is level 3's alone: 700 gold and 5
  // stamina.
  EXPECT_EQ(gain.levels, 2);
  EXPECT_EQ(player["level"], 3);
  EXPECT_EQ(player["exp"], 20);
  EXPECT_EQ(player["gold"], 700);
  EXPECT_EQ(player["strength"], 20);
}

TEST(PlayerRulesTest, ASweepGainsAtMostOneLevelAndKeepsTheExperience) {
  const engine::Value levels = threeLevels();
  engine::Value player = {{"level", 1}, {"exp", 50}, {"gold", 0}, {"strength", 15}, {"staminaStart", 0}};
  PlayerRules::addSweepExp(player, 40, levels, 0);  // 90: below 100
  EXPECT_EQ(player["level"], 1);
  EXPECT_EQ(player["exp"], 90);
  // A sweep subtracts nothing on a level-up, so the 90 grow to 390 and stay there. That would
  // cover level 2's 160 as well, yet the second level is not given.
  const auto gain = PlayerRules::addSweepExp(player, 300, levels, 0);  // 390: enough for two levels
  EXPECT_EQ(gain.levels, 1);
  EXPECT_EQ(player["level"], 2);
  EXPECT_EQ(player["exp"], 390);
  EXPECT_EQ(player["gold"], 600);
  EXPECT_EQ(player["strength"], 20);
  player["level"] = 3;  // the last level: the experience grows, the level stays
  PlayerRules::addSweepExp(player, 1000, levels, 0);
  EXPECT_EQ(player["level"], 3);
  EXPECT_EQ(player["exp"], 1390);
}

TEST(PlayerRulesTest, EquipmentPricesFollowTheLevelBands) {
  const engine::Value row = {{"span", "2|3"}, {"spanPra", "10|20"}, {"goldBase", 100}, {"energyBase", 5}};
  // Index 0 holds level 1. Gold and energy carry the same surcharge over their bases of 100 and 5:
  // level 2 adds 20 for 120 and 25, level 3 adds 60 for 160 and 65.
  const double gold[] = {110, 120, 160, 200, 240, 260, 280, 320, 400};
  const double energy[] = {15, 25, 65, 105, 145, 165, 185, 225, 305};
  for (int level = 1; level <= 9; ++level) {
    const auto [g, e] = PlayerRules::equipmentPrice(row, level);
    EXPECT_EQ(g, gold[level - 1]) << "level " << level;
    EXPECT_EQ(e, energy[level - 1]) << "level " << level;
  }
  EXPECT_EQ(PlayerRules::equipmentPrice(row, 0).first, 0);
}

TEST(PlayerRulesTest, ItemsStackExceptTheTimedItem) {
  engine::Value player = {{"itemList", engine::Value::array()}};
  const engine::Value plain = {{"id", 4}, {"type", 5}};
  const engine::Value timed = {{"id", 1}, {"type", 4}};
  EXPECT_TRUE(PlayerRules::addItem(player, 4, plain, 0));
  EXPECT_TRUE(PlayerRules::addItem(player, 4, plain, 0));
  EXPECT_TRUE(PlayerRules::addItem(player, 1, timed, 100));
  // A second timed item is refused while the first is held, and the refusal does not renew its
  // time.
  EXPECT_FALSE(PlayerRules::addItem(player, 1, timed, 200));
  ASSERT_EQ(player["itemList"].size(), 2u);
  EXPECT_EQ(player["itemList"][0]["count"], 2);
  EXPECT_TRUE(PlayerRules::useItem(player, 1, timed));  // not used up
  EXPECT_TRUE(PlayerRules::useItem(player, 4, plain));
  EXPECT_TRUE(PlayerRules::useItem(player, 4, plain));
  EXPECT_FALSE(PlayerRules::useItem(player, 4, plain));
  PlayerRules::expireItems(player, 100 + 604799);
  // The emptied stack of plain items has left the list, so the timed item is now at index 0.
  ASSERT_EQ(player["itemList"].size(), 1u);
  // The item lasts 604800 seconds, seven days, from the first add at 100. One second is left here;
  // counted from the refused add at 200 it would be 101.
  EXPECT_EQ(player["itemList"][0]["time"], 1);
  PlayerRules::expireItems(player, 100 + 604800);
  EXPECT_TRUE(player["itemList"].empty());
}
