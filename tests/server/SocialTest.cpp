/*
 * Plays the friend, mail and rank requests against a running server, with accounts made afresh for
 * each test. An action by one client is checked through a later request, often by the other
 * client, so the tests see what the server kept and not just its reply. Lists held in a Value are
 * snapshots: they do not follow later requests. Time passes only through advance, which lets
 * cooldowns and the week's end be met to the second.
 */
#include "ServerFixture.h"

namespace {

bool listed(const Value& list, long long id) {
  for (const Value& f : list)
    if (f["friendId"] == id) return true;
  return false;
}

}  // namespace

using SocialTest = ServerFixture;

TEST_F(SocialTest, FriendRequestsGiftsAndRemovalBetweenTwoPlayers) {
  ServerTestClient a = newPlayer(21);
  ServerTestClient b = newPlayer(22);
  const long long idA = player(a)["userId"];
  const long long idB = player(b)["userId"];

  Value lists = a.send(1016).body;
  EXPECT_TRUE(lists["friends"].empty());
  EXPECT_FALSE(lists["invited"].empty());  // one of the server's own players asks
  // The list stops at five, so B may be left out of a full one; a shorter list must name B.
  EXPECT_TRUE(listed(lists["recommendFriends"], idB) || lists["recommendFriends"].size() == 5u);

  EXPECT_EQ(result(a.send(1017, {{"reqId", idA}})), 2);
  EXPECT_EQ(result(a.send(1017, {{"reqId", 123}})), 2);
  ASSERT_EQ(result(a.send(1017, {{"reqId", idB}})), 1);
  EXPECT_TRUE(listed(b.send(1016).body["invited"], idA));
  // An acceptance needs a request from that very id; A's request stays open after this refusal and
  // is accepted next.
  EXPECT_EQ(result(b.send(1018, {{"reqType", 1}, {"friendId", 4242}})), 2);
  ASSERT_EQ(result(b.send(1018, {{"reqType", 1}, {"friendId", idA}})), 1);
  EXPECT_TRUE(listed(a.send(1016).body["friends"], idB));
  EXPECT_TRUE(listed(b.send(1016).body["friends"], idA));

  ASSERT_EQ(result(a.send(1020, {{"friendId", idB}})), 1);
  EXPECT_EQ(result(a.send(1020, {{"friendId", idB}})), 2);  // 5400 s cooldown
  // The set clock has not moved since the gift, so the whole cooldown is still left.
  EXPECT_EQ(a.send(1016).body["friends"][0]["remainTimeStr"], 5400);
  const Value mails = b.send(1027).body["mails"];
  // A new mail stands at the end of the list, behind those the account began with. The reference
  // points into mails, which must outlive it.
  const Value& gift = mails.back();
  EXPECT_EQ(gift["mailType"], 1);
  EXPECT_EQ(gift["name"], "飞行员");
  const long long stamina = player(b)["strength"];
  // The type must fit as well as the uid. The refusal must not use up the gift, since the next
  // request collects it.
  EXPECT_EQ(result(b.send(1021, {{"getType", 1}, {"mailType", 2}, {"mailId", gift["uid"]}})), 2);
  ASSERT_EQ(result(b.send(1021, {{"getType", 1}, {"mailType", 1}, {"mailId", gift["uid"]}})), 1);
  EXPECT_EQ(player(b)["strength"], stamina + 1);
  // The cooldown is over at exactly 5400 seconds, not one second later.
  advance(5400);
  EXPECT_EQ(result(a.send(1020, {{"friendId", idB}})), 1);

  ASSERT_EQ(result(a.send(1025, {{"friendId", idB}})), 1);
  EXPECT_EQ(result(a.send(1025, {{"friendId", idB}})), 2);
  // A's removal also takes A off B's list.
  EXPECT_TRUE(b.send(1016).body["friends"].empty());
  EXPECT_EQ(result(a.send(1020, {{"friendId", idB}})), 2);
}

TEST_F(SocialTest, SearchFindsPlayersAndTheServersOwnPlayersAcceptAtOnce) {
  ServerTestClient a = newPlayer(23);
  ServerTestClient b = newPlayer(24);
  const long long idB = player(b)["userId"];
  const Value found = a.send(1019, {{"searchId", idB}}).body;
  EXPECT_EQ(found["result"], 1);
  EXPECT_EQ(found["info"]["name"], "飞行员");
  EXPECT_EQ(found["info"]["level"], 1);
  EXPECT_EQ(result(a.send(1019, {{"searchId", 4242}})), 2);

  const Value lists = a.send(1016).body;
  ASSERT_FALSE(lists["recommendFriends"].empty());
  const long long bot = lists["recommendFriends"][0]["friendId"];
  // No answer from the other side is needed: the next list already shows the friend and no longer
  // recommends it.
  ASSERT_EQ(result(a.send(1017, {{"reqId", bot}})), 1);
  const Value after = a.send(1016).body;
  EXPECT_TRUE(listed(after["friends"], bot));
  EXPECT_FALSE(listed(after["recommendFriends"], bot));
  // Taken from the list read before the friend request, which leaves the invitation untouched.
  // With reqType 2 the invitation goes away.
  const long long asking = lists["invited"][0]["friendId"];
  ASSERT_EQ(result(a.send(1018, {{"reqType", 2}, {"friendId", asking}})), 1);
  EXPECT_TRUE(a.send(1016).body["invited"].empty());
}

TEST_F(SocialTest, OfficialMailPaysItsValueOnce) {
  ServerTestClient c = newPlayer(25);
  const Value mails = c.send(1027).body["mails"];
  ASSERT_EQ(mails.size(), 2u);
  // Still usable after the claim, because it points into the list read beforehand; the second
  // claim needs its uid.
  const Value& official = mails[0];
  ASSERT_EQ(official["mailType"], 2);
  const long long gold = player(c)["gold"];
  ASSERT_EQ(result(c.send(1021, {{"getType", 1}, {"mailType", 2}, {"mailId", official["uid"]}})), 1);
  EXPECT_EQ(player(c)["gold"], gold + official["value"].get<long long>());
  EXPECT_EQ(result(c.send(1021, {{"getType", 1}, {"mailType", 2}, {"mailId", official["uid"]}})), 2);
  EXPECT_EQ(c.send(1027).body["mails"].size(), 1u);
}

TEST_F(SocialTest, RanksPlaceTheBestEndlessRunAndEveryPlayersStars) {
  ServerTestClient c = newPlayer(26);
  Value ranks = c.send(1024).body;
  // Place 0 means that the player has no endless run on the board yet.
  EXPECT_EQ(ranks["myRankNoend"], 0);
  EXPECT_GT(ranks["myRankStory"].get<long long>(), 1000);  // below the server's crowd: no reward band
  EXPECT_EQ(ranks["listNoend"].size(), 1000u);              // as far as the last reward band
  EXPECT_EQ(ranks["listStory"].size(), 1000u);
  EXPECT_EQ(ranks["dayNoend"], "5天23小时");                // Tuesday 01:00 to Monday 00:00
  ASSERT_EQ(result(c.send(1003, {{"fightType", 1}})), 1);
  advance(60);  // a run long enough for that score
  ASSERT_EQ(result(c.send(1010, {{"gold", 0}, {"point", 70000}, {"length", 5000}})), 1);
  ranks = c.send(1024).body;
  EXPECT_EQ(ranks["myRankNoend"], 1);
  // Each place wraps its player in a list of its own, hence the two indexes.
  const Value& top = ranks["listNoend"][0]["noEndPlayers"][0];
  EXPECT_EQ(top["name"], "飞行员");
  EXPECT_EQ(top["point"], 70000);
  const Value& story = ranks["listStory"][0]["storyPlayers"][0];
  EXPECT_GT(story["stars"].get<long long>(), 0);
}

TEST_F(SocialTest, TheWeeklyCloseMailsTheRewardOfEachBoardsBand) {
  ServerTestClient c = newPlayer(27);
  ASSERT_EQ(result(c.send(1003, {{"fightType", 1}})), 1);
  ASSERT_EQ(result(c.send(1010, {{"gold", 0}, {"point", 5000}, {"length", 10}})), 1);
  // Read before the week closes, since the reward mails must carry this very place.
  const long long rank = c.send(1024).body["myRankNoend"];
  ASSERT_GE(rank, 201);  // 5000 points stand in the band of places 201 to 1000
  ASSERT_LE(rank, 1000);
  // From Tuesday 01:00, five days lead to Sunday 01:00 and 22 hours more to 23:00. The 3600
  // seconds added below land exactly on Monday 00:00, the first moment of the new week.
  advance(5 * 86400 + 22 * 3600);  // Sunday 23:00: still the same week
  EXPECT_EQ(c.send(1027).body["mails"].size(), 2u);
  advance(3600);
  const Value mails = c.send(1027).body["mails"];
  ASSERT_EQ(mails.size(), 2u + 3u);  // gold, diamonds, points of band 6; the story rank has none
  // Pairs of mail type and value, in the order the mails arrive behind the first two.
  const long long expected[][2] = {{2, 1000}, {3, 10}, {4, 50}};
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(mails[2 + k]["mailType"], expected[k][0]);
    EXPECT_EQ(mails[2 + k]["value"], expected[k][1]);
    EXPECT_EQ(mails[2 + k]["rank"], rank);
  }
  const long long diamonds = player(c)["diamond"];
  // The request's mailType is 2 although these mails are of types 3 and 4: here 2 stands for mail
  // from the server, where 1 stood for a friend's gift.
  ASSERT_EQ(result(c.send(1021, {{"getType", 1}, {"mailType", 2}, {"mailId", mails[3]["uid"]}})), 1);
  ASSERT_EQ(result(c.send(1021, {{"getType", 1}, {"mailType", 2}, {"mailId", mails[4]["uid"]}})), 1);
  const Value p = player(c);
  EXPECT_EQ(p["diamond"], diamonds + 10);
  EXPECT_EQ(p["credit"], 50);
  // Five mails less the two collected; reading the list again in the new week must add none.
  EXPECT_EQ(c.send(1027).body["mails"].size(), 3u);  // the week's rewards come once
}
