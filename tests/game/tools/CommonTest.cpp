/*
 * Checks the shared helper functions in two groups. The first are plain functions for overlap,
 * splitting, time text and parity, run over tables of inputs and expected results with no game
 * state. The others look rows up in design tables, so their fixtures load small tables into
 * DataManager first. findNodeData and getAttack hand back their result, or nothing when the id,
 * row or kind is unknown, while zhandouli stores its result in actorData or petData, where the
 * tests read it.
 */
#include <gtest/gtest.h>

#include "app/tools/Common.h"
#include "engine/io/Log.h"
#include "game/datas/StateFixture.h"

namespace {

using engine::Value;
using Pieces = std::vector<std::string>;

TEST(CommonTest, BoxOverlapIncludesTouching) {
  struct Case {
    kx::CollisionRect a, b;
    bool overlap;
  };
  // A box is given by its centre and full size. {100, 50, 40, 4} spans 80 to 120 on x and 48 to 52
  // on y, so the point (119, 51) is inside and (121, 50) is not.
  const Case cases[] = {
      {{0, 0, 10, 10}, {10, 0, 10, 10}, true},  // edges touch on x
      {{0, 0, 10, 10}, {10.01f, 0, 10, 10}, false},
      {{0, 0, 10, 10}, {0, -10, 10, 10}, true},  // edges touch on y
      {{0, 0, 10, 10}, {0, 10.01f, 10, 10}, false},
      {{0, 0, 10, 10}, {9, 11, 10, 10}, false},  // close on x, apart on y
      {{100, 50, 40, 4}, {119, 51, 0, 0}, true},  // a point inside a wide box
      {{100, 50, 40, 4}, {121, 50, 0, 0}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kx::checkCollsion(c.a, c.b), c.overlap) << c.b.x << "," << c.b.y;
    // The answer may not depend on which box comes first.
    EXPECT_EQ(kx::checkCollsion(c.b, c.a), c.overlap);
  }
}

TEST(CommonTest, Splitters) {
  struct Case {
    const char* text;
    Pieces two;    // getString2 at "|"
    Pieces three;  // getString3 at '|'
  };
  // The two splitters agree except on text without the separator: getString2 then returns an empty
  // list and getString3 the whole text as one piece, even when it is empty. Both keep empty pieces
  // between and after separators.
  const Case cases[] = {
      {"7", {}, {"7"}},
      {"1|2|3", {"1", "2", "3"}, {"1", "2", "3"}},
      {"a||b", {"a", "", "b"}, {"a", "", "b"}},
      {"1|", {"1", ""}, {"1", ""}},
      {"", {}, {""}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kx::getString2(c.text, "|"), c.two) << c.text;
    EXPECT_EQ(kx::getString3(c.text, '|'), c.three) << c.text;
  }

  EXPECT_EQ(kx::getString("3|5", "|"), (std::pair<std::string, std::optional<std::string>>{"3", "5"}));
  // Only the first separator splits; the rest stays whole, with its own separators in it. Without
  // any separator the second part is absent, which is not the same as empty.
  EXPECT_EQ(kx::getString("3|5|8", "|").second, "5|8");
  EXPECT_EQ(kx::getString("3", "|"), (std::pair<std::string, std::optional<std::string>>{"3", std::nullopt}));

  const std::pair<const char*, Pieces> names[] = {
      {"m_1_3", {"m", "1", "3"}}, {"m", {"m"}}, {"a__b", {"a", "", "b"}}, {"a_", {"a", ""}}};
  for (const auto& [text, pieces] : names) {
    // The list starts with an entry to show that findStringForTab appends and does not clear what
    // the caller already has.
    Pieces list{"kept"};
    kx::findStringForTab(text, list);
    Pieces expected{"kept"};
    expected.insert(expected.end(), pieces.begin(), pieces.end());
    EXPECT_EQ(list, expected) << text;
  }
}

TEST(CommonTest, TimeTextAndParity) {
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds. Hours do not roll over into days and may
  // take three digits, fractions are cut off, numeric strings count as numbers and other text as
  // 0.
  const std::pair<Value, const char*> times[] = {
      {0, "00:00:00"}, {3725, "01:02:05"}, {360000, "100:00:00"}, {"3725", "01:02:05"}, {59.9, "00:00:59"},
      {36000, "10:00:00"}, {"abc", "00:00:00"},
  };
  for (const auto& [seconds, text] : times) EXPECT_EQ(kx::getTimeStr(seconds), text) << seconds;

  // Negative numbers keep their parity, and a fraction such as 2.5 is never even.
  const std::pair<double, bool> parity[] = {{0, true}, {2, true}, {-4, true}, {3, false}, {-1, false}, {2.5, false}};
  for (const auto& [n, even] : parity) EXPECT_EQ(kx::isEven(n), even) << n;
}

class MapNodeTest : public kxtest::StateFixture {};

TEST_F(MapNodeTest, DecodesPlaceholderNamesWithADeepCopyOfTheRow) {
  loadTable("monster", Value::parse(R"([{"id":1,"hp":10},{"id":2,"hp":20},
      {"id":3,"hp":30,"drops":{"list":[1,2]}}])"));
  const Value before = *kx::DataManager.getDataForKey("monster");

  // The second piece picks the table, here monster for 1, and the third is the row counted from 1,
  // so "3" means index 2. The further pieces are only split off.
  auto node = kx::findNodeData("m_1_3_2_16");
  EXPECT_EQ(node.pieces, (Pieces{"m", "1", "3", "2", "16"}));
  ASSERT_TRUE(node.data.has_value());
  EXPECT_EQ(*node.data, before[2]);
  (*node.data)["hp"] = 1;
  (*node.data)["drops"]["list"].push_back(3);
  // The nested list was changed too, so a shallow copy of the row would show up here.
  EXPECT_EQ(*kx::DataManager.getDataForKey("monster"), before);

  struct Case {
    const char* name;
    size_t pieces;
    bool data;
  };
  // A name that cannot be resolved still returns all its pieces; only the data is missing.
  const Case cases[] = {
      {"m_9_3", 3, false},        // no such kind
      {"m_0_1", 3, false},
      {"m_1_x_2_16", 5, false},   // non-numeric row
      {"m_1_4", 3, false},        // past the last row
      {"m_1_0", 3, false},
      {"m_1.5_1", 3, false},
      {"m_4_1", 3, false},        // kind table not loaded
      {"m_1_1_2_3_extra", 6, true},
      {"m", 1, false},
  };
  for (const auto& c : cases) {
    auto record = kx::findNodeData(c.name);
    EXPECT_EQ(record.pieces.size(), c.pieces) << c.name;
    EXPECT_EQ(record.data.has_value(), c.data) << c.name;
  }
  // piece() counts from 1 and gives an empty string past the end.
  EXPECT_EQ(kx::findNodeData("m_9_3").piece(3), "3");
  EXPECT_EQ(kx::findNodeData("m_9_3").piece(4), "");
}

class CombatPowerTest : public kxtest::StateFixture {};

TEST_F(CombatPowerTest, GrowthAlternatesTwoAttackAndTwoHpRaises) {
  loadTable("actor", Value::parse(
                         R"([{"id":1,"atk_lv1":10,"addatk":1,"hp_lv1":100,"addhp":100,"atk_speed_lv1":190}])"));
  // Seven entries for six levels, because each level is also checked against the one after it.
  // Going up from level 1, attack rises twice, then hp twice, then attack again: at level 4 attack
  // is still 12 and hp has reached 200.
  const long long attack[] = {10, 11, 12, 12, 12, 13, 14};
  const long long hp[] = {100, 100, 100, 200, 300, 300, 300};
  for (int level = 1; level <= 6; ++level) {
    auto stats = kx::getAttack(1, level, 1);
    ASSERT_TRUE(stats.has_value());
    EXPECT_EQ(engine::getInt(*stats, "preAttack"), attack[level - 1]) << level;
    EXPECT_EQ(engine::getInt(*stats, "preHp"), hp[level - 1]) << level;
    EXPECT_EQ(engine::getInt(*stats, "attack"), attack[level]) << level;  // the level after
    EXPECT_EQ(engine::getInt(*stats, "hp"), hp[level]) << level;
  }
  // Level 0 is treated as level 1.
  EXPECT_EQ(engine::getInt(*kx::getAttack(1, 0, 1), "level"), 1);
  EXPECT_EQ(engine::getInt(*kx::getAttack(1, 0, 1), "preAttack"), 10);
  // An id without a row and a kind with no table both give no value.
  EXPECT_FALSE(kx::getAttack(2, 1, 1).has_value());
  EXPECT_FALSE(kx::getAttack(1, 1, 3).has_value());
}

TEST_F(CombatPowerTest, StoresStatsAndPowerOfHeroAndPet) {
  loadTable("actor", Value::parse(
                         R"([{"id":1,"atk_lv1":10,"addatk":1,"hp_lv1":100,"addhp":100,"atk_speed_lv1":190}])"));
  loadTable("pet", Value::parse(R"([{"id":1,"atk_lv1":40,"addatk":2,"hp_lv1":80,"addhp":10}])"));

  kx::zhandouli(1, 2, 1);  // attack 11: (190 - 100) * 11 / 900 + 11
  EXPECT_EQ(engine::getInt(kx::DataManager.actorData, "attack"), 11);
  EXPECT_EQ(engine::getInt(kx::DataManager.actorData, "hp"), 100);
  EXPECT_DOUBLE_EQ(engine::getNumber(kx::DataManager.actorData, "power"), 12.1);

  kx::zhandouli(1, 1, 2);
  EXPECT_EQ(engine::getInt(kx::DataManager.petData, "attack"), 40);
  EXPECT_DOUBLE_EQ(engine::getNumber(kx::DataManager.petData, "power"), 29);
  EXPECT_EQ(engine::getInt(kx::DataManager.petData, "addhp"), 115);

  // Copies taken before two calls that must change nothing: the first asks for an unknown kind,
  // the second for a hero id without a row.
  const Value actor = kx::DataManager.actorData, pet = kx::DataManager.petData;
  kx::zhandouli(1, 5, 3);
  kx::zhandouli(7, 5, 1);
  EXPECT_EQ(kx::DataManager.actorData, actor);
  EXPECT_EQ(kx::DataManager.petData, pet);
}

}  // namespace
