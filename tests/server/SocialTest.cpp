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
  EXPECT_TRUE(listed(lists["recommendFriends"], idB) || lists["recommendFriends"].size() == 5u);

  EXPECT_EQ(result(a.send(1017, {{"reqId", idA}})), 2);
  EXPECT_EQ(result(a.send(1017, {{"reqId", 123}})), 2);
  ASSERT_EQ(result(a.send(1017, {{"reqId", idB}})), 1);
  EXPECT_TRUE(listed(b.send(1016).body["invited"], idA));
  EXPECT_EQ(result(b.send(1018, {{"reqType", 1}, {"friendId", 4242}})), 2);
  ASSERT_EQ(result(b.send(1018, {{"reqType", 1}, {"friendId", idA}})), 1);
  EXPECT_TRUE(listed(a.send(1016).body["friends"], idB));
  EXPECT_TRUE(listed(b.send(1016).body["friends"], idA));

  ASSERT_EQ(result(a.send(1020, {{"friendId", idB}})), 1);
  EXPECT_EQ(result(a.send(1020, {{"friendId", idB}})), 2);  // 5400 s cooldown
  EXPECT_EQ(a.send(1016).body["friends"][0]["remainTimeStr"], 5400);
  const Value mails = b.send(1027).body["mails"];
  const Value& gift = mails.back();
  EXPECT_EQ(gift["mailType"], 1);
  EXPECT_EQ(gift["name"], "飞行员");
  const long long stamina = player(b)["strength"];
  EXPECT_EQ(result(b.send(1021, {{"getType", 1}, {"mailType", 2}, {"mailId", gift["uid"]}})), 2);
  ASSERT_EQ(result(b.send(1021, {{"getType", 1}, {"mailType", 1}, {"mailId", gift["uid"]}})), 1);
  EXPECT_EQ(player(b)["strength"], stamina + 1);
  advance(5400);
  EXPECT_EQ(result(a.send(1020, {{"friendId", idB}})), 1);

  ASSERT_EQ(result(a.send(1025, {{"friendId", idB}})), 1);
  EXPECT_EQ(result(a.send(1025, {{"friendId", idB}})), 2);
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
  ASSERT_EQ(result(a.send(1017, {{"reqId", bot}})), 1);
  const Value after = a.send(1016).body;
  EXPECT_TRUE(listed(after["friends"], bot));
  EXPECT_FALSE(listed(after["recommendFriends"], bot));
  const long long asking = lists["invited"][0]["friendId"];
  ASSERT_EQ(result(a.send(1018, {{"reqType", 2}, {"friendId", asking}})), 1);
  EXPECT_TRUE(a.send(1016).body["invited"].empty());
}

TEST_F(SocialTest, OfficialMailPaysItsValueOnce) {
  ServerTestClient c = newPlayer(25);
  const Value mails = c.send(1027).body["mails"];
  ASSERT_EQ(mails.size(), 2u);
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
  EXPECT_EQ(ranks["myRankNoend"], 0);
  EXPECT_GT(ranks["myRankStory"].get<long long>(), 0);
  EXPECT_FALSE(ranks["dayNoend"].get<std::string>().empty());
  ASSERT_EQ(result(c.send(1003, {{"fightType", 1}})), 1);
  c.send(1010, {{"gold", 0}, {"point", 60000}, {"length", 5000}});
  ranks = c.send(1024).body;
  EXPECT_EQ(ranks["myRankNoend"], 1);
  const Value& top = ranks["listNoend"][0]["noEndPlayers"][0];
  EXPECT_EQ(top["name"], "飞行员");
  EXPECT_EQ(top["point"], 60000);
  const Value& story = ranks["listStory"][0]["storyPlayers"][0];
  EXPECT_GT(story["stars"].get<long long>(), 0);
}
