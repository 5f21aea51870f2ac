// Task claims (1026) and the finished list (1031): a task pays once, only while its chain
// stands at it and when the server's record shows its goal met; its announced pieces and run
// items are added.
#include "ServerFixture.h"

namespace {

long long itemCount(const Value& p, long long itemId) {
  for (const Value& item : p["itemList"])
    if (item["itemId"] == itemId) return item["count"];
  return 0;
}

long long claim(ServerTestClient& c, long long taskId) {
  return engine::getInt(c.send(1026, {{"taskId", taskId}}).body, "result", -1);
}

// Wins adventure level `missionId` with the stars given, through its own fight.
void win(ServerTestClient& c, long long missionId, int stars = 3) {
  ASSERT_EQ(engine::getInt(c.send(1003, {{"fightType", 2}, {"missionId", missionId}}).body, "result"), 1);
  ASSERT_EQ(engine::getInt(c.send(1011, {{"star1", stars >= 1 ? 1 : 0}, {"star2", stars >= 2 ? 1 : 0},
                                         {"star3", stars >= 3 ? 1 : 0}, {"point", 0}, {"gold", 0}})
                               .body,
                           "result"),
            1);
}

}  // namespace

using TaskTest = ServerFixture;

TEST_F(TaskTest, ATaskPaysOnceWhenItsChainStandsAtIt) {
  ServerTestClient c = newPlayer(16);
  finishGuideOne(c);
  EXPECT_EQ(claim(c, 114), 2);  // level 1 not won yet
  win(c, 1);
  const Value before = player(c);
  ASSERT_EQ(claim(c, 114), 1);  // 20 diamonds, 1000 gold, 200 experience
  Value p = player(c);
  EXPECT_EQ(p["diamond"], before["diamond"].get<long long>() + 20);
  EXPECT_GE(p["gold"].get<long long>(), before["gold"].get<long long>() + 1000);
  EXPECT_EQ(claim(c, 114), 2);
  EXPECT_EQ(claim(c, 9999), 2);

  // Chain 108, 109, 110, 111: one fight today meets 108, an endless run would meet 111, but
  // the chain stands at 109 after the claim of 108.
  ASSERT_EQ(engine::getInt(c.send(1003, {{"fightType", 1}}).body, "result"), 1);
  EXPECT_EQ(c.send(1031).body["taskId"], Value::parse("[108]"));
  EXPECT_EQ(claim(c, 109), 2);
  ASSERT_EQ(claim(c, 108), 1);
  EXPECT_EQ(claim(c, 111), 2);
  EXPECT_TRUE(c.send(1031).body["taskId"].empty());  // 109 needs 3 fights
  advance(86400);  // a claim moves the chain on for good; the counts start again each day
  EXPECT_EQ(claim(c, 108), 2);
}

TEST_F(TaskTest, AFreshPlayerClaimsNoTaskWhoseGoalTheServerDidNotSee) {
  ServerTestClient c = newPlayer(18);
  const Value before = player(c);
  // Friends, hero level, purchases, endless kills, crystals, wins, pickups, stars, levels won
  // without the skill, the boss, the first level, sweeps, fights, endless runs.
  for (long long task : {1, 22, 15, 38, 53, 66, 71, 77, 83, 89, 114, 95, 108, 20, 9}) {
    EXPECT_EQ(claim(c, task), 2) << task;
  }
  EXPECT_EQ(player(c), before);

  // The first task of a chain that the teaching battle (no account yet) can meet is paid.
  EXPECT_EQ(claim(c, 8), 1);  // hero level 1 and one endless reward stage
  EXPECT_EQ(claim(c, 9), 2);  // hero level 3

  ASSERT_EQ(engine::getInt(c.send(1017, {{"reqId", 90001}}).body, "result"), 1);  // accepts at once
  EXPECT_EQ(claim(c, 1), 1);
  EXPECT_EQ(claim(c, 2), 2);
  ASSERT_EQ(engine::getInt(c.send(1025, {{"friendId", 90001}}).body, "result"), 1);
  ASSERT_EQ(engine::getInt(c.send(1017, {{"reqId", 90002}}).body, "result"), 1);
  ASSERT_EQ(engine::getInt(c.send(1017, {{"reqId", 90003}}).body, "result"), 1);
  EXPECT_EQ(claim(c, 2), 1);  // two friends, met once, stays met

  ASSERT_EQ(engine::getInt(c.send(1003, {{"fightType", 1}}).body, "result"), 1);
  EXPECT_EQ(claim(c, 38), 1);  // 50 kills in endless runs: a run since the chain began
  EXPECT_EQ(claim(c, 39), 2);  // the next task needs a run of its own
  ASSERT_EQ(engine::getInt(c.send(1003, {{"fightType", 1}}).body, "result"), 1);
  EXPECT_EQ(claim(c, 39), 1);

  win(c, 1, 2);
  EXPECT_EQ(claim(c, 66), 1);  // one win
  EXPECT_EQ(claim(c, 67), 2);  // three wins
  EXPECT_EQ(claim(c, 77), 2);  // level 1 with 3 stars
  EXPECT_EQ(claim(c, 114), 1);
  win(c, 1, 3);
  EXPECT_EQ(claim(c, 77), 1);
  EXPECT_EQ(claim(c, 71), 1);  // two pickups in an adventure run: a run since the chain began
  EXPECT_EQ(claim(c, 83), 2);  // level 5 without the skill
}

TEST_F(TaskTest, EachItemTaskNeedsAPurchaseOfItsOwn) {
  ServerTestClient c = newPlayer(19);
  ASSERT_EQ(result(c.send(1028, {{"exchangeId", 6}})), 1);  // 5500 gold
  EXPECT_EQ(claim(c, 15), 2);
  ASSERT_EQ(result(c.send(1007, {{"itemId", 2}})), 1);  // type 1: tasks 16 and 18
  EXPECT_EQ(claim(c, 15), 2);
  ASSERT_EQ(result(c.send(1007, {{"itemId", 4}})), 1);  // type 5: task 15
  ASSERT_EQ(claim(c, 15), 1);
  ASSERT_EQ(claim(c, 16), 1);
  ASSERT_EQ(result(c.send(1007, {{"itemId", 1}})), 1);  // type 4: task 17
  ASSERT_EQ(claim(c, 17), 1);
  EXPECT_EQ(claim(c, 18), 2);  // bought again: the purchase for 16 does not count twice
  ASSERT_EQ(result(c.send(1007, {{"itemId", 2}})), 1);
  EXPECT_EQ(claim(c, 18), 1);
}

TEST_F(TaskTest, TheAnnouncedPiecesOfATaskAreAdded) {
  ServerTestClient c = newPlayer(20);
  for (int k = 0; k < 4; ++k) ASSERT_EQ(result(c.send(1028, {{"exchangeId", 6}})), 1);  // 22000 gold
  for (int level = 1; level < 20; ++level) ASSERT_EQ(result(c.send(1004, {{"actorId", 1}})), 1);
  const size_t pieces = player(c)["equipments"].size();
  EXPECT_EQ(claim(c, 25), 2);  // the chain stands at 22
  for (long long task : {22, 23, 24}) ASSERT_EQ(claim(c, task), 1) << task;
  ASSERT_EQ(claim(c, 25), 1);
  const Value p = player(c);
  ASSERT_EQ(p["equipments"].size(), pieces + 1);
  EXPECT_EQ(p["equipments"].back()["equipId"], 7);
  EXPECT_EQ(p["equipments"].back()["level"], 1);
  EXPECT_EQ(itemCount(p, 1), 0);
}
