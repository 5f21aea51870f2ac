/*
 * Plays accounts through a running server and checks what fights, results, sweeps, upgrades,
 * revives and guide steps do to the stored player. A fight is requested with 1003 and settled with
 * 1011 for a level or 1010 for an endless run, and past the first guide a settlement needs a fight
 * still open. Most checks compare the player before and after, so the expected sums are written
 * out from the starting 3000 gold, 200 diamonds and 15 stamina. Server time moves by advance,
 * which drives regeneration, daily counts and the least time a battle may take.
 */
#include "ServerFixture.h"

namespace {

// Fight type 2 names a level by missionId; the endless type 1 is sent without one.
Value fightAdventure(long long missionId) { return {{"fightType", 2}, {"missionId", missionId}}; }

Value winLevel(int s1, int s2, int s3, long long point, long long gold) {
  return {{"star1", s1}, {"star2", s2}, {"star3", s3}, {"point", point}, {"gold", gold}};
}

}  // namespace

using ProgressTest = ServerFixture;

TEST_F(ProgressTest, ANewAccountStartsAtLevelOneWithFullStaminaAndTheFirstLevelOpen) {
  ServerTestClient c = client();
  ASSERT_EQ(c.registerAccount(1), 1);
  const Value p = player(c);
  EXPECT_GE(p["userId"].get<long long>(), 100001);
  EXPECT_EQ(p["userName"], "飞行员");
  EXPECT_EQ(p["headId"], 2);
  EXPECT_EQ(p["level"], 1);
  EXPECT_EQ(p["exp"], 0);
  EXPECT_GT(p["gold"].get<long long>(), 0);
  EXPECT_GT(p["diamond"].get<long long>(), 0);
  EXPECT_EQ(p["strength"], 15);
  // At full stamina the wait is reported as a whole period of 600 seconds, not as zero.
  EXPECT_EQ(p["restTime"], 600);
  EXPECT_EQ(p["guideStep"], 0);
  EXPECT_EQ(p["landAwardCount"], 1);
  EXPECT_EQ(p["curActorID"], 1);
  EXPECT_EQ(p["actorinfo"], Value::parse(R"([{"actorId":1,"actorLevel":1}])"));
  EXPECT_EQ(p["petinfo"], Value::parse(R"([{"petId":1,"petLevel":1}])"));
  // Only level 1 is listed, because a level appears once the one before it has been won.
  const Value missions = c.send(1002, {{"reqType", 1}}).body["missions"];
  ASSERT_EQ(missions.size(), 1u);
  EXPECT_EQ(missions[0], Value::parse(R"({"missionId":1,"star1":0,"star2":0,"star3":0,"fightCount":5,"sweepCount":3})"));
}

TEST_F(ProgressTest, FightsSpendStaminaAndFightsAndRefuseWithTheirCodes) {
  ServerTestClient c = newPlayer(2);
  struct Case {
    Value request;
    long long expected;
  };
  // Level 2 is not open yet, level 0 does not exist and type 3 is no fight. The refusals cost no
  // stamina, or the three fights below could not be paid from 15.
  const Case refusals[] = {{fightAdventure(2), 2}, {fightAdventure(0), 2}, {{{"fightType", 3}}, 2}};
  for (const Case& r : refusals) EXPECT_EQ(result(c.send(1003, r.request)), r.expected) << r.request.dump();

  for (int k = 0; k < 3; ++k) ASSERT_EQ(result(c.send(1003, fightAdventure(1))), 1);  // 5 stamina each
  EXPECT_EQ(player(c)["strength"], 0);
  // Two fights on the level remain, so code 3 here speaks of stamina. Code 4 further down is the
  // opposite case.
  EXPECT_EQ(result(c.send(1003, fightAdventure(1))), 3);
  EXPECT_EQ(result(c.send(1003, {{"fightType", 1}})), 3);
  EXPECT_EQ(c.send(1002, {{"reqType", 1}}).body["missions"][0]["fightCount"], 2);

  advance(600);  // one point per 600 s
  Value p = player(c);
  EXPECT_EQ(p["strength"], 1);
  EXPECT_EQ(p["restTime"], 600);
  // Two more periods and 599 seconds: the points go from 1 to 3, and the next is a second away.
  advance(1799);
  p = player(c);
  EXPECT_EQ(p["strength"], 3);
  EXPECT_EQ(p["restTime"], 1);

  // With 3 + 20 = 23 points the two fights are affordable. They are the fourth and fifth of the
  // day, so the next is refused with 13 points in hand.
  ASSERT_EQ(result(c.send(1028, {{"exchangeId", 3}})), 1);  // 20 stamina
  ASSERT_EQ(result(c.send(1003, fightAdventure(1))), 1);
  ASSERT_EQ(result(c.send(1003, fightAdventure(1))), 1);
  EXPECT_EQ(result(c.send(1003, fightAdventure(1))), 4);

  advance(86400);  // fights are allowed anew the next day
  EXPECT_EQ(c.send(1002, {{"reqType", 1}}).body["missions"][0]["fightCount"], 5);
}

TEST_F(ProgressTest, ALevelResultPaysGoldAndDropsAndOpensTheNextLevelOncePerFight) {
  ServerTestClient c = newPlayer(3);
  // While guide one lasts, a won level may be settled again without a new fight. The guide is
  // finished here so that the refusals at both ends of this test hold.
  finishGuideOne(c);
  EXPECT_EQ(result(c.send(1011, winLevel(1, 1, 1, 0, 0))), 2);  // no fight started
  const long long gold = player(c)["gold"];
  ASSERT_EQ(result(c.send(1003, fightAdventure(1))), 1);
  const Value r = c.send(1011, winLevel(1, 0, 1, 900, 9)).body;
  ASSERT_EQ(r["result"], 1);
  const long long reward = r["gold"];
  EXPECT_GT(reward, 0);
  EXPECT_EQ(r["userLevel"], 1);
  EXPECT_EQ(r["curExp"], r["exp"].get<long long>() + 3);       // the level's experience + point / 300
  EXPECT_EQ(r["materialId"], Value::parse("[1,1,1,2]"));        // "1|2" with counts "3|1"
  const Value p = player(c);
  // The 9 reported by the client is paid on top of the level's own reward.
  EXPECT_EQ(p["gold"], gold + reward + 9);
  EXPECT_EQ(p["equipments"].size(), 2u + r["equips"].size());
  const Value missions = c.send(1002, {{"reqType", 1}}).body["missions"];
  ASSERT_EQ(missions.size(), 2u);
  EXPECT_EQ(missions[0]["star1"], 1);
  // The stars are kept one by one, so a missing second star does not cost the third.
  EXPECT_EQ(missions[0]["star2"], 0);
  EXPECT_EQ(missions[0]["star3"], 1);
  EXPECT_EQ(missions[1]["missionId"], 2);
  EXPECT_EQ(result(c.send(1011, winLevel(1, 1, 1, 900, 9))), 2);  // the fight is used up
}

TEST_F(ProgressTest, ResultsRaiseTheLevelFromTheLevelTableAndGrantTheLevelReached) {
  ServerTestClient c = newPlayer(4);
  ASSERT_EQ(result(c.send(1003, {{"fightType", 1}})), 1);
  advance(120);  // a run long enough for these figures
  // 30000 points / 300 = 100 experience, exactly what level 1 asks for, so level 2 begins at 0.
  const Value r = c.send(1010, {{"gold", 10}, {"point", 30000}, {"length", 4000}}).body;  // 100 experience
  EXPECT_EQ(r["userLevel"], 2);
  EXPECT_EQ(r["curExp"], 0);
  Value p = player(c);
  EXPECT_EQ(p["level"], 2);
  // 10 medals x 0.955 = 9.55, of which 9 are paid.
  EXPECT_EQ(p["gold"], 3000 + 9 + 600);  // medals x 0.955, level 2's gold
  EXPECT_EQ(p["strength"], 14 + 5);      // one spent, level 2's stamina
  // The first result closed the fight, so the same report cannot be paid twice.
  EXPECT_EQ(result(c.send(1010, {{"gold", 10}, {"point", 30000}, {"length", 4000}})), 2);

  // Two levels in one result: as the settlement does, only level 4's row is granted.
  ASSERT_EQ(result(c.send(1003, {{"fightType", 1}})), 1);
  advance(120);
  // The 407 experience pays level 2's 160 and level 3's 240 and leaves 7.
  const Value two = c.send(1010, {{"gold", 0}, {"point", 300 * (160 + 240 + 7)}, {"length", 1}}).body;
  EXPECT_EQ(two["userLevel"], 4);
  EXPECT_EQ(two["curExp"], 7);
  p = player(c);
  EXPECT_EQ(p["gold"], 3000 + 9 + 600 + 800);
  // One point for the second run and 5 from level 4. Nothing regenerates in the 120 seconds, as 18
  // is above the cap.
  EXPECT_EQ(p["strength"], 19 - 1 + 5);
}

TEST_F(ProgressTest, GuideOnesRetryReplaysTheLevelWithoutANewFight) {
  ServerTestClient c = newPlayer(9);
  // Step 25 puts the guide on the level map, from where the guided retry is allowed.
  ASSERT_EQ(result(c.send(1029, {{"step", 25}})), 1);
  EXPECT_EQ(result(c.send(1011, winLevel(1, 1, 1, 0, 0))), 2);  // no battle was ever started
  EXPECT_EQ(result(c.send(1015)), 2);
  ASSERT_EQ(result(c.send(1003, fightAdventure(1))), 1);
  ASSERT_EQ(result(c.send(1011, winLevel(1, 0, 0, 0, 0))), 1);
  // Taken after the fight was paid for, so the equality further down shows that the replay cost
  // nothing. The 30 seconds in between are too short to regenerate a point.
  const long long stamina = player(c)["strength"];
  // The settlement's guided retry: a revive and a result in the replayed battle, no 1003.
  ASSERT_EQ(result(c.send(1015)), 1);
  EXPECT_EQ(player(c)["diamond"], 200 - 20);
  EXPECT_EQ(result(c.send(1011, winLevel(1, 1, 1, 0, 0))), 2) << "no time to fly the level again";
  advance(30);
  ASSERT_EQ(result(c.send(1011, winLevel(1, 1, 1, 0, 0))), 1);
  const Value p = player(c);
  EXPECT_EQ(p["strength"], stamina);
  const Value record = c.send(1002, {{"reqType", 1}}).body["missions"][0];
  // The replay adds the star that the first result lacked.
  EXPECT_EQ(record["star2"], 1);
  EXPECT_EQ(record["fightCount"], 4);  // only the one fight request spent a fight
  finishGuideOne(c);
  EXPECT_EQ(result(c.send(1015)), 2);  // past guide one a result needs its own fight
  EXPECT_EQ(result(c.send(1011, winLevel(1, 1, 1, 0, 0))), 2);
}

TEST_F(ProgressTest, DropsFollowTheLevelsListsAndTheSeed) {
  struct Case {
    uint32_t seed;
    const char* equips;     // equipIds of the first win of level 1
    const char* materials;
  };
  const Case cases[] = {{0, "[1]", "[1,1,1,2]"}, {11, "[]", "[]"}, {14, "[1]", "[]"}, {9, "[]", "[2]"}};
  for (const Case& k : cases) {
    // startServer reads seed_, so it has to be set before the restart.
    seed_ = k.seed;
    restartServer();
    // The data file outlives the restart, so each seed registers an identity of its own.
    ServerTestClient c = newPlayer(100 + k.seed);
    finishGuideOne(c);
    ASSERT_EQ(result(c.send(1003, fightAdventure(1))), 1);
    const Value r = c.send(1011, winLevel(1, 1, 1, 0, 0)).body;
    Value ids = Value::array();
    for (const Value& piece : r["equips"]) ids.push_back(piece["equipId"]);
    EXPECT_EQ(ids, Value::parse(k.equips)) << "seed " << k.seed;
    EXPECT_EQ(r["materialId"], Value::parse(k.materials)) << "seed " << k.seed;
  }
  // Seed 29: the fifth roll, the first win of the boss level 5, brings both pieces it lists.
  seed_ = 29;
  restartServer();
  ServerTestClient c = newPlayer(200);
  finishGuideOne(c);
  // At level 1's price of 5 the starting 15 points pay for three fights, so 20 more are bought for
  // the five levels.
  ASSERT_EQ(result(c.send(1028, {{"exchangeId", 3}})), 1);
  Value last;
  // The order matters: each win opens the next level, and last ends up with the reply for level 5.
  for (long long level = 1; level <= 5; ++level) {
    ASSERT_EQ(result(c.send(1003, fightAdventure(level))), 1) << level;
    last = c.send(1011, winLevel(1, 1, 1, 0, 0)).body;
  }
  ASSERT_EQ(last["equips"].size(), 2u);
  EXPECT_EQ(last["equips"][0]["equipId"], 8);
  EXPECT_EQ(last["equips"][1]["equipId"], 14);
}

TEST_F(ProgressTest, ASweepGainsOneLevelAtMostAndKeepsTheExperienceAsTheGameDoes) {
  ServerTestClient c = newPlayer(10);
  finishGuideOne(c);
  ASSERT_EQ(result(c.send(1003, fightAdventure(1))), 1);
  ASSERT_EQ(result(c.send(1011, winLevel(1, 1, 1, 0, 0))), 1);  // 20 experience
  ASSERT_EQ(result(c.send(1003, {{"fightType", 1}})), 1);
  advance(60);
  // 21000 / 300 = 70 experience on top of the 20 from level 1.
  ASSERT_EQ(result(c.send(1010, {{"gold", 0}, {"point", 300 * 70}, {"length", 1}})), 1);  // 90
  const long long gold = player(c)["gold"];
  const Value r = c.send(1022, {{"missionId", 1}}).body;  // +20: 110, level 1 needs 100
  ASSERT_EQ(r["result"], 1);
  // The reply carries the experience and level from before the sweep; the stored player has
  // already moved on.
  EXPECT_EQ(r["curExp"], 90);
  EXPECT_EQ(r["userLevel"], 1);
  Value p = player(c);
  EXPECT_EQ(p["level"], 2);
  // Reaching level 2 does not take its 100 away, so the next sweep counts on from 110 to 130.
  EXPECT_EQ(p["exp"], 110);
  EXPECT_EQ(p["gold"], gold + r["gold"].get<long long>() + 600);
  ASSERT_EQ(result(c.send(1022, {{"missionId", 1}})), 1);  // 130, level 2 needs 160
  p = player(c);
  EXPECT_EQ(p["level"], 2);
  EXPECT_EQ(p["exp"], 130);
}

TEST_F(ProgressTest, SweepsNeedThreeStarsSweepsAndStaminaAndReportThePreviousExperience) {
  ServerTestClient c = newPlayer(5);
  // An unopened level gives 2, while an open one without its three stars gives 5.
  EXPECT_EQ(result(c.send(1022, {{"missionId", 2}})), 2);
  EXPECT_EQ(result(c.send(1022, {{"missionId", 1}})), 5);
  ASSERT_EQ(result(c.send(1003, fightAdventure(1))), 1);
  ASSERT_EQ(result(c.send(1011, winLevel(1, 1, 1, 0, 0))), 1);
  const Value before = player(c);
  const Value r = c.send(1022, {{"missionId", 1}}).body;
  ASSERT_EQ(r["result"], 1);
  EXPECT_EQ(r["curExp"], before["exp"]);
  EXPECT_EQ(r["userLevel"], before["level"]);
  const Value after = player(c);
  EXPECT_EQ(after["exp"], before["exp"].get<long long>() + r["exp"].get<long long>());
  EXPECT_EQ(after["gold"], before["gold"].get<long long>() + r["gold"].get<long long>());
  // 15 less 5 for the fight and 5 for the sweep.
  EXPECT_EQ(after["strength"], 5);
  ASSERT_EQ(result(c.send(1022, {{"missionId", 1}})), 1);
  // One sweep is still allowed, but the second one took the last stamina.
  EXPECT_EQ(result(c.send(1022, {{"missionId", 1}})), 3);
  ASSERT_EQ(result(c.send(1028, {{"exchangeId", 2}})), 1);
  ASSERT_EQ(result(c.send(1022, {{"missionId", 1}})), 1);
  EXPECT_EQ(result(c.send(1022, {{"missionId", 1}})), 4);
  const Value record = c.send(1002, {{"reqType", 1}}).body["missions"][0];
  EXPECT_EQ(record["sweepCount"], 0);
  // Sweeps use up the level's fights too: 5 - 1 fight - 3 sweeps = 1.
  EXPECT_EQ(record["fightCount"], 1);
}

TEST_F(ProgressTest, UpgradesChargeTheirPriceAndRefuseWithoutGold) {
  ServerTestClient c = newPlayer(6);
  ASSERT_EQ(result(c.send(1004, {{"actorId", 1}})), 1);  // 200 + 1 x 100
  ASSERT_EQ(result(c.send(1023, {{"petId", 1}})), 1);    // 150 + 1 x 80
  Value p = player(c);
  EXPECT_EQ(p["gold"], 3000 - 300 - 230);
  EXPECT_EQ(p["actorinfo"][0]["actorLevel"], 2);
  EXPECT_EQ(p["petinfo"][0]["petLevel"], 2);
  // These purchases bring the gold from 2470 down to 70, below either upgrade.
  for (int k = 0; k < 3; ++k) ASSERT_EQ(result(c.send(1007, {{"itemId", 2}})), 1);  // 800 each
  EXPECT_EQ(result(c.send(1004, {{"actorId", 1}})), 2);  // 400 needed, 70 left
  EXPECT_EQ(result(c.send(1023, {{"petId", 1}})), 2);
  // Hero 9 is refused as such with 3, although the gold would not suffice either.
  EXPECT_EQ(result(c.send(1004, {{"actorId", 9}})), 3);
  p = player(c);
  EXPECT_EQ(p["gold"], 70);
  EXPECT_EQ(p["actorinfo"][0]["actorLevel"], 2);
}

TEST_F(ProgressTest, RevivesCostTwentyFortySixtyDiamondsWithinOneFight) {
  ServerTestClient c = newPlayer(7);
  EXPECT_EQ(result(c.send(1015)), 2);  // no fight
  ASSERT_EQ(result(c.send(1003, {{"fightType", 1}})), 1);
  for (int k = 0; k < 3; ++k) ASSERT_EQ(result(c.send(1015)), 1);
  EXPECT_EQ(result(c.send(1015)), 2);
  EXPECT_EQ(player(c)["diamond"], 200 - 20 - 40 - 60);
  ASSERT_EQ(result(c.send(1003, {{"fightType", 1}})), 1);
  // 80 diamonds are left after the first fight's 120, and the price of 20 takes them to 60.
  EXPECT_EQ(result(c.send(1015)), 1);  // a new fight starts again at 20
  EXPECT_EQ(player(c)["diamond"], 60);
}

TEST_F(ProgressTest, GuideStepsAndTheCurrentHeroAndPetAreKept) {
  ServerTestClient c = newPlayer(8);
  ASSERT_EQ(result(c.send(1029, {{"step", 7}})), 1);
  // The older step is accepted, yet the stored step stays at 7.
  ASSERT_EQ(result(c.send(1029, {{"step", 5}})), 1);  // a step shown again after a resume
  ASSERT_EQ(result(c.send(1030, {{"actorId", 1}, {"petId", 1}})), 1);
  // A new account has hero 1 and pet 1 alone. The two refusals must leave the choice made above as
  // it was.
  EXPECT_EQ(result(c.send(1030, {{"actorId", 2}, {"petId", 0}})), 2);
  EXPECT_EQ(result(c.send(1030, {{"actorId", 1}, {"petId", 3}})), 2);
  const Value p = player(c);
  EXPECT_EQ(p["guideStep"], 7);
  EXPECT_EQ(p["curPetId"], 1);
}
