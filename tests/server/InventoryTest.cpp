#include "ServerFixture.h"

namespace {

long long itemCount(const Value& p, long long itemId) {
  for (const Value& item : p["itemList"])
    if (item["itemId"] == itemId) return item["count"];
  return 0;
}

long long materialCount(const Value& p, long long materialId) {
  for (const Value& stack : p["materials"])
    if (stack["materialId"] == materialId) return stack["count"];
  return 0;
}

}  // namespace

using InventoryTest = ServerFixture;

TEST_F(InventoryTest, ItemsAreBoughtWithTheirCurrencyAndUsedUp) {
  ServerTestClient c = newPlayer(11);
  EXPECT_EQ(result(c.send(1007, {{"itemId", 99}})), 2);
  ASSERT_EQ(result(c.send(1007, {{"itemId", 4}})), 1);  // 600 gold
  ASSERT_EQ(result(c.send(1007, {{"itemId", 4}})), 1);
  ASSERT_EQ(result(c.send(1007, {{"itemId", 1}})), 1);  // timed, 50 diamonds
  EXPECT_EQ(result(c.send(1007, {{"itemId", 1}})), 4);  // never stacked, not charged
  Value p = player(c);
  EXPECT_EQ(p["gold"], 1800);
  EXPECT_EQ(p["diamond"], 150);
  EXPECT_EQ(itemCount(p, 4), 2);
  EXPECT_EQ(itemCount(p, 1), 1);
  EXPECT_EQ(p["itemList"][1]["time"], 604800);
  for (int k = 0; k < 2; ++k) ASSERT_EQ(result(c.send(1008, {{"itemId", 4}})), 1);
  EXPECT_EQ(result(c.send(1008, {{"itemId", 4}})), 2);
  ASSERT_EQ(result(c.send(1008, {{"itemId", 1}})), 1);
  EXPECT_EQ(result(c.send(1007, {{"itemId", 2}})), 1);
  EXPECT_EQ(result(c.send(1007, {{"itemId", 2}})), 1);
  EXPECT_EQ(result(c.send(1007, {{"itemId", 2}})), 3);  // 200 gold left
  advance(604800);
  p = player(c);
  EXPECT_EQ(itemCount(p, 1), 0);  // the timed item ran out
  EXPECT_EQ(itemCount(p, 2), 2);
}

TEST_F(InventoryTest, CarriedSlotsTakeOnlyOwnedPiecesOfTheirType) {
  ServerTestClient c = newPlayer(12);
  const Value pieces = player(c)["equipments"];
  ASSERT_EQ(pieces.size(), 2u);  // a type-1 and a type-2 starter piece
  const long long emitter = pieces[0]["uid"];
  const long long armor = pieces[1]["uid"];
  struct Case {
    long long emitterId, armorId, shoeId, expected;
  };
  const Case cases[] = {{armor, 0, 0, 2}, {emitter, emitter, 0, 2}, {99, 0, 0, 2}, {0, 0, armor, 2}, {emitter, armor, 0, 1}};
  for (const Case& k : cases)
    EXPECT_EQ(result(c.send(1012, {{"emitterId", k.emitterId}, {"armorId", k.armorId}, {"shoeId", k.shoeId}})), k.expected)
        << k.emitterId << " " << k.armorId << " " << k.shoeId;
  const Value p = player(c);
  EXPECT_EQ(p["emitterId"], emitter);
  EXPECT_EQ(p["armorId"], armor);
  EXPECT_EQ(p["shoeId"], 0);
}

TEST_F(InventoryTest, DecompositionCreditsEnergyStonesThatPayForAnUpgrade) {
  ServerTestClient c = newPlayer(13);
  const Value pieces = player(c)["equipments"];
  const long long first = pieces[0]["uid"];
  const long long second = pieces[1]["uid"];
  ASSERT_EQ(result(c.send(1012, {{"emitterId", first}, {"armorId", 0}, {"shoeId", 0}})), 1);
  EXPECT_EQ(result(c.send(1013, {{"equipId", 99}})), 2);
  EXPECT_EQ(result(c.send(1013, {{"equipId", second}})), 3);  // 50 energy stones needed
  EXPECT_EQ(result(c.send(1014, {{"equipId", Value::array()}, {"materialId", Value::array()}})), 2);
  EXPECT_EQ(result(c.send(1014, {{"equipId", {first, 99}}, {"materialId", Value::array()}})), 2);
  EXPECT_EQ(result(c.send(1014, {{"equipId", Value::array()}, {"materialId", {4}}})), 2);
  EXPECT_EQ(player(c)["equipments"].size(), 2u);

  // 0.6 x 30 for the level-1 piece, 10 x 5 for the starter stack.
  ASSERT_EQ(result(c.send(1014, {{"equipId", {first}}, {"materialId", {1}}})), 1);
  Value p = player(c);
  EXPECT_EQ(p["energy"], 68);
  EXPECT_EQ(p["emitterId"], 0);  // the carried piece left its slot
  ASSERT_EQ(p["equipments"].size(), 1u);
  EXPECT_TRUE(p["materials"].empty());
  // The game still names the decomposed piece in its slot: that slot counts as empty.
  ASSERT_EQ(result(c.send(1012, {{"emitterId", first}, {"armorId", second}, {"shoeId", 0}})), 1);
  p = player(c);
  EXPECT_EQ(p["emitterId"], 0);
  EXPECT_EQ(p["armorId"], second);

  ASSERT_EQ(result(c.send(1003, {{"fightType", 2}, {"missionId", 1}})), 1);
  ASSERT_EQ(result(c.send(1011, {{"star1", 1}, {"star2", 1}, {"star3", 1}, {"point", 0}, {"gold", 0}})), 1);
  ASSERT_EQ(result(c.send(1014, {{"equipId", Value::array()}, {"materialId", {2}}})), 1);  // +20
  ASSERT_EQ(result(c.send(1014, {{"equipId", Value::array()}, {"materialId", {1}}})), 1);  // +15
  const long long gold = player(c)["gold"];
  ASSERT_EQ(result(c.send(1013, {{"equipId", second}})), 1);  // level 2: 140 gold, 50 stones
  p = player(c);
  EXPECT_EQ(p["energy"], 68 + 20 + 15 - 50);
  EXPECT_EQ(p["gold"], gold - 140);
  for (const Value& piece : p["equipments"])
    if (piece["uid"] == second) {
      EXPECT_EQ(piece["level"], 2);
    }
}

TEST_F(InventoryTest, TheDailySignInPaysTheDayOnceADay) {
  ServerTestClient c = newPlayer(14);
  ASSERT_EQ(player(c)["landAwardCount"], 1);
  ASSERT_EQ(result(c.send(1005)), 1);
  Value p = player(c);
  EXPECT_EQ(p["gold"], 3000 + 1000);
  EXPECT_EQ(p["landAwardCount"], 0);
  EXPECT_EQ(result(c.send(1005)), 2);
  advance(86400);
  p = player(c);
  EXPECT_EQ(p["landAwardCount"], 2);
  const Value r = c.send(1005).body;
  EXPECT_EQ(r["result"], 1);
  EXPECT_TRUE(r["equipments"].empty());  // day 2 gives no equipment
  EXPECT_EQ(materialCount(player(c), 1), 10 + 5);

  // Day 3's run items are added as the popup announces them: 2 units of item 3.
  advance(86400);
  ASSERT_EQ(result(c.send(1005)), 1);
  p = player(c);
  EXPECT_EQ(itemCount(p, 3), 2);
  EXPECT_EQ(p["credit"], 50);
  // Day 6's piece comes back in the whole equipment list, which the game takes as it is.
  for (int day = 4; day <= 5; ++day) {
    advance(86400);
    ASSERT_EQ(result(c.send(1005)), 1);
  }
  EXPECT_EQ(itemCount(player(c), 4), 1);  // day 5's
  advance(2 * 86400);  // a day missed: the next claim is the next day of the seven all the same
  ASSERT_EQ(player(c)["landAwardCount"], 6);
  const Value six = c.send(1005).body;
  ASSERT_EQ(six["equipments"].size(), 3u);
  EXPECT_EQ(six["equipments"][2]["equipId"], 9);
  EXPECT_EQ(six["equipments"], player(c)["equipments"]);
}

TEST_F(InventoryTest, ExchangesChargeDiamondsForStaminaOrGold) {
  ServerTestClient c = newPlayer(15);
  ASSERT_EQ(result(c.send(1028, {{"exchangeId", 1}})), 1);  // 5 stamina for 10 diamonds
  EXPECT_EQ(result(c.send(1028, {{"exchangeId", 8}})), 3);  // 500 diamonds
  EXPECT_EQ(result(c.send(1028, {{"exchangeId", 99}})), 2);
  ASSERT_EQ(result(c.send(1028, {{"exchangeId", 5}})), 1);
  const Value p = player(c);
  EXPECT_EQ(p["strength"], 20);
  EXPECT_GT(p["gold"].get<long long>(), 3000);
  EXPECT_LT(p["diamond"].get<long long>(), 190);
}

TEST_F(InventoryTest, FinishedTasksAreTheCurrentTasksOfTheChainsOnly) {
  ServerTestClient c = newPlayer(17);
  ASSERT_EQ(result(c.send(1028, {{"exchangeId", 4}})), 1);  // 30 stamina
  for (int k = 0; k < 5; ++k) ASSERT_EQ(result(c.send(1003, {{"fightType", 1}})), 1);
  for (int k = 0; k < 3; ++k) ASSERT_EQ(result(c.send(1003, {{"fightType", 2}, {"missionId", 1}})), 1);
  // 3 fights and 5 endless runs meet 108 to 113 and 20 to 21, but only chain head 108 is current:
  // 111 to 113 follow it, and 20 follows the purchases of chain 15.
  EXPECT_EQ(c.send(1031).body["taskId"], Value::parse("[108]"));
  ASSERT_EQ(result(c.send(1026, {{"taskId", 108}})), 1);
  EXPECT_EQ(c.send(1031).body["taskId"], Value::parse("[109]"));
  ASSERT_EQ(result(c.send(1026, {{"taskId", 109}})), 1);
  EXPECT_TRUE(c.send(1031).body["taskId"].empty());  // 110 needs 5 fights
  // Chain 15's purchases, one each: items 4, 2, 1, 2 and 3.
  ASSERT_EQ(result(c.send(1028, {{"exchangeId", 6}})), 1);  // 5500 gold
  for (long long item : {4, 2, 1, 2, 3}) ASSERT_EQ(result(c.send(1007, {{"itemId", item}})), 1);
  for (long long id : {15, 16, 17, 18, 19}) ASSERT_EQ(result(c.send(1026, {{"taskId", id}})), 1);
  EXPECT_EQ(c.send(1031).body["taskId"], Value::parse("[20]"));
}
