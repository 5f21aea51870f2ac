// Results that no battle could have brought: guided retries faster than the level can be flown,
// and reported medals, points and metres beyond what the level or the run's time holds.
#include "ServerFixture.h"

namespace {

Value win(long long point, long long gold) { return {{"star1", 1}, {"star2", 1}, {"star3", 1}, {"point", point}, {"gold", gold}}; }
Value run(long long medals, long long point, long long length) { return {{"gold", medals}, {"point", point}, {"length", length}}; }

constexpr long long kLargest = 2147483647;

using ResultBoundsTest = ServerFixture;

TEST_F(ResultBoundsTest, AGuidedRetryCountsOnlyOnceTheLevelCouldHaveBeenFlownAgain) {
  ServerTestClient c = newPlayer(41);
  ASSERT_EQ(result(c.send(1029, {{"step", 25}})), 1);  // the guide leads from the level map into level 1
  ASSERT_EQ(result(c.send(1003, {{"fightType", 2}, {"missionId", 1}})), 1);
  ASSERT_EQ(result(c.send(1011, win(0, 0))), 1);
  const Value before = player(c);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(result(c.send(1011, win(0, 0))), 2) << "result " << k;
  EXPECT_EQ(player(c)["gold"], before["gold"]);
  EXPECT_EQ(player(c)["equipments"].size(), before["equipments"].size());
  advance(30);
  EXPECT_EQ(result(c.send(1011, win(0, 0))), 1);

  // A player whom the guide never led to the level map is offered no guided retry.
  ServerTestClient unguided = newPlayer(42);
  ASSERT_EQ(result(unguided.send(1003, {{"fightType", 2}, {"missionId", 1}})), 1);
  ASSERT_EQ(result(unguided.send(1011, win(0, 0))), 1);
  advance(30);
  EXPECT_EQ(result(unguided.send(1011, win(0, 0))), 2);
  EXPECT_EQ(result(unguided.send(1015)), 2);
}

TEST_F(ResultBoundsTest, ReportsBeyondWhatTheBattleHeldAreRefusedAndChangeNothing) {
  struct Case {
    const char* what;
    int msgId;  // 1011 after a fight of level 1, 1010 after an endless one
    long long seconds;
    Value report;
    long long expected;
  };
  // Level 1 holds 24 enemies and no coins: 24 medals, of which the game reports 95.5 %.
  const Case cases[] = {
      {"level: all its medals", 1011, 40, win(3000, 22), 1},
      {"level: one medal more", 1011, 40, win(3000, 23), 2},
      {"level: the largest gold", 1011, 40, win(0, kLargest), 2},
      {"level: the largest point", 1011, 40, win(kLargest, 0), 2},
      {"level: negative gold", 1011, 40, win(0, -5), 2},
      {"run: a minute's honest figures", 1010, 60, run(100, 50000, 6000), 1},
      {"run: the largest medals", 1010, 60, run(kLargest, 0, 0), 2},
      {"run: the largest point", 1010, 60, run(0, kLargest, 0), 2},
      {"run: the largest length", 1010, 60, run(0, 0, kLargest), 2},
      {"run: an hour's medals in a second", 1010, 1, run(5000, 0, 0), 2},
  };
  long long channelUId = 500;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ServerTestClient c = newPlayer(++channelUId);
    finishGuideOne(c);
    const Value fight = k.msgId == 1011 ? Value{{"fightType", 2}, {"missionId", 1}} : Value{{"fightType", 1}};
    ASSERT_EQ(result(c.send(1003, fight)), 1);
    advance(k.seconds);
    const Value before = player(c);
    EXPECT_EQ(result(c.send(k.msgId, k.report)), k.expected);
    if (k.expected == 2) {
      const Value after = player(c);
      for (const char* field : {"gold", "exp", "level"}) EXPECT_EQ(after[field], before[field]) << field;
    }
  }
}

}  // namespace
