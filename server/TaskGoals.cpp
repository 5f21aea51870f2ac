/*
 * Judges the task table's goals from the account's stored JSON. The static counters write the
 * account's "tally" object, laid out by freshTally, and met() reads it back beside the friends,
 * daily, missions and player records. Chains are not stored anywhere: predecessor() finds a link
 * by scanning for the row whose "afterid" names a task, and placeInChain, chainHeads,
 * currentOfChain and purchasesNeeded all build on that scan. When "tally" is not an object, the
 * counters leave the account uncounted.
 */
#include "server/TaskGoals.h"

#include <algorithm>
#include <optional>
#include <string>

namespace standin {

namespace {

using engine::getInt;

// The keys must stay the same as in freshTally and in the tallied() calls of met(); AdventureWin
// takes the default branch.
const char* eventKey(TaskGoals::Event event) {
  switch (event) {
    case TaskGoals::Event::EndlessBattle: return "endless";
    case TaskGoals::Event::AdventureBattle: return "adventure";
    default: return "wins";
  }
}

// A tally count; empty for an account stored before the tally existed.
std::optional<long long> tallied(const Value& account, const char* key) {
  const Value& tally = engine::getField(account, "tally");
  if (!tally.is_object()) return std::nullopt;
  return getInt(tally, key);
}

// At least `needed`, or unknown.
bool atLeast(const std::optional<long long>& count, long long needed) { return !count || *count >= needed; }

// Goes by the strongest actor; with no actor list the level is 0, so a goal asking for level 1 or
// more is not met.
long long heroLevel(const Value& player) {
  long long level = 0;
  const Value& actors = engine::getField(player, "actorinfo");
  if (actors.is_array())
    for (const Value& actor : actors) level = std::max(level, getInt(actor, "actorLevel"));
  return level;
}

const Value* levelRecord(const Value& account, long long level) {
  const Value& missions = engine::getField(account, "missions");
  // Level n is stored at index n - 1, so level 3 is missions[2]. The range test has to come before
  // the cast, where level 0 would wrap round to a huge index.
  if (!missions.is_array() || level < 1 || level > static_cast<long long>(missions.size())) return nullptr;
  const Value& record = missions[static_cast<size_t>(level - 1)];
  // The id must agree with the position, so a list stored in another order yields no record rather
  // than the wrong one.
  return getInt(record, "missionId") == level ? &record : nullptr;
}

long long starsOf(const Value& account, long long level) {
  const Value* record = levelRecord(account, level);
  return record ? getInt(*record, "star1") + getInt(*record, "star2") + getInt(*record, "star3") : 0;
}

// A win opens the next level; the last level shows its win by its stars.
bool levelWon(const Value& account, long long level) {
  const Value& missions = engine::getField(account, "missions");
  const long long open = missions.is_array() ? static_cast<long long>(missions.size()) : 0;
  // With 4 records, levels 1 to 3 count as won because a later one is open, while level 4 needs at
  // least one star. Level 5 has no record, so its stars are 0 and it is not won.
  return level >= 1 && (level < open || starsOf(account, level) > 0);
}

// The "buyitem" type whose purchase meets a goal of kind 6 ("1|k"); 0 for none.
long long itemTypeFor(const Value& row) {
  const std::vector<double> value = DesignTables::numbers(engine::getField(row, "value"));
  if (getInt(row, "missionType") != 6 || value.size() != 2 || value[0] != 1) return 0;
  // A value of "1|3" gives type 4. Both "1|2" and "1|4" give type 1, which is why one chain can
  // ask for the same type twice and purchasesNeeded has to count.
  switch (static_cast<int>(value[1])) {
    case 1: return 5;
    case 2: case 4: return 1;
    case 3: return 4;
    case 5: return 2;
    default: return 0;
  }
}

}  // namespace

Value TaskGoals::freshTally() {
  return {{"endless", 0}, {"adventure", 0}, {"wins", 0}, {"friends", 0}, {"bought", Value::object()}};
}

void TaskGoals::count(Value& account, Event event) {
  Value& tally = account["tally"];
  if (!tally.is_object()) return;  // an account from before the tally keeps none
  tally[eventKey(event)] = getInt(tally, eventKey(event)) + 1;
}

void TaskGoals::countPurchase(Value& account, long long itemType) {
  Value& tally = account["tally"];
  if (!tally.is_object()) return;
  Value& bought = tally["bought"];
  // Counts are kept by item type as a string key, so two purchases of type 5 read {"5": 2}.
  if (!bought.is_object()) bought = Value::object();
  const std::string key = std::to_string(itemType);
  bought[key] = getInt(bought, key) + 1;
}

void TaskGoals::noteFriends(Value& account) {
  Value& tally = account["tally"];
  if (!tally.is_object()) return;
  const Value& friends = engine::getField(account, "friends");
  const long long now = friends.is_array() ? static_cast<long long>(friends.size()) : 0;
  // The stored number never falls: with 7 noted and 4 friends now, it stays 7.
  tally["friends"] = std::max(getInt(tally, "friends"), now);
}

bool TaskGoals::isClaimed(const Value& account, long long taskId) {
  const Value& claimed = engine::getField(account, "claimedTasks");
  // A claim is the presence of the id as a decimal string key; the value stored under it is not
  // looked at.
  return claimed.is_object() && claimed.contains(std::to_string(taskId));
}

long long TaskGoals::dailyCount(const Value& account, long long missionType) {
  // Every kind other than 2 and 3 reads the endless counter, so callers have to pass a daily kind,
  // as met() does.
  const char* counter = missionType == 2 ? "sweeps" : missionType == 3 ? "fights" : "endless";
  return getInt(engine::getField(account, "daily"), counter);
}

// The result points into the design table, not to a copy. Id 0 has no predecessor, so a row whose
// "afterid" reads 0 is not taken for a link to anything.
const Value* TaskGoals::predecessor(long long taskId) const {
  for (const Value& row : tables_.rows("task"))
    if (getInt(row, "afterid") == taskId && taskId != 0) return &row;
  return nullptr;
}

long long TaskGoals::placeInChain(long long taskId) const {
  long long place = 1;
  // In a chain 10, 11, 12, task 12 has two predecessors and gets place 3. The row count bounds the
  // walk, so "afterid" links that form a ring cannot keep it running.
  const size_t bound = tables_.rows("task").size();
  for (const Value* before = predecessor(taskId); before != nullptr && static_cast<size_t>(place) <= bound;
       before = predecessor(getInt(*before, "id")))
    ++place;
  return place;
}

std::vector<long long> TaskGoals::chainHeads() const {
  // Each row costs another scan of the table, so the work grows with the square of its length.
  std::vector<long long> heads;
  for (const Value& row : tables_.rows("task"))
    if (predecessor(getInt(row, "id")) == nullptr) heads.push_back(getInt(row, "id"));
  return heads;
}

const Value* TaskGoals::currentOfChain(const Value& account, long long taskId) const {
  const Value* task = &tables_.row("task", taskId);
  if (!task->is_object()) return nullptr;
  // First back to the head, then forward past the claimed tasks, so any task of a chain gives the
  // same answer: with 10 and 11 claimed and 12 open, all three ids lead to 12.
  const size_t bound = tables_.rows("task").size();
  for (size_t steps = 0; steps < bound; ++steps) {
    const Value* before = predecessor(getInt(*task, "id"));
    if (before == nullptr) break;
    task = before;
  }
  for (size_t steps = 0; task->is_object() && isClaimed(account, getInt(*task, "id")) && steps < bound; ++steps)
    task = &tables_.row("task", getInt(*task, "afterid"));
  // The claim is tested again because the walk can also end on its step bound, while still on a
  // claimed task.
  return task->is_object() && !isClaimed(account, getInt(*task, "id")) ? task : nullptr;
}

long long TaskGoals::purchasesNeeded(const Value& row, long long itemType) const {
  long long needed = 0;
  const size_t bound = tables_.rows("task").size();
  const Value* task = &row;
  // Counts this row and its predecessors that need the same type. In a chain "1|2", "1|1", "1|4"
  // the third task needs two purchases of type 1, because the first already uses one up.
  for (size_t steps = 0; task != nullptr && steps <= bound; ++steps) {
    if (itemTypeFor(*task) == itemType) ++needed;
    task = predecessor(getInt(*task, "id"));
  }
  return needed;
}

bool TaskGoals::met(const Value& account, const Value& row) const {
  const Value& player = engine::getField(account, "player");
  const std::vector<double> value = DesignTables::numbers(engine::getField(row, "value"));
  // A number missing from the value reads as 0, which a count goal meets at once.
  const long long first = value.empty() ? 0 : static_cast<long long>(value[0]);
  const long long second = value.size() < 2 ? 0 : static_cast<long long>(value[1]);
  const long long place = placeInChain(getInt(row, "id"));
  const std::optional<long long> endless = tallied(account, "endless");
  const std::optional<long long> adventure = tallied(account, "adventure");
  switch (getInt(row, "missionType")) {
    case 1: {
      const Value& friends = engine::getField(account, "friends");
      const long long now = friends.is_array() ? static_cast<long long>(friends.size()) : 0;
      // Without a tally the present friend list decides alone; with one, the larger of the two
      // counts, so losing friends does not undo the goal.
      return std::max(now, tallied(account, "friends").value_or(0)) >= first;
    }
    case 2: case 3: case 4:
      return dailyCount(account, getInt(row, "missionType")) >= first;
    case 5:
      return heroLevel(player) >= first;
    case 6: {
      const long long type = itemTypeFor(row);
      if (type == 0) return false;
      const Value& tally = engine::getField(account, "tally");
      // The type test stands before this one, so a row with an unknown value stays unmet even for
      // an account without a tally.
      if (!tally.is_object()) return true;
      return getInt(engine::getField(tally, "bought"), std::to_string(type)) >= purchasesNeeded(row, type);
    }
    // The teaching battle runs in endless mode and may meet the first task of these chains.
    case 7:
      // The third task of the chain needs two endless battles here, the first needs none; the hero
      // level is required in either case.
      return heroLevel(player) >= first && atLeast(endless, place - 1);
    case 8:
      // Battles of both modes add up: the fourth task needs 3, for example 1 endless and 2
      // adventure.
      return !endless || !adventure || *endless + *adventure >= place - 1;
    case 9: case 17:
      return atLeast(endless, place - 1);
    case 10:
      // The first task passes unconditionally. For later ones the distance is checked even when
      // the tally is missing, since "bestLength" lies outside it.
      return place == 1 || (atLeast(endless, place - 1) && getInt(account, "bestLength") >= first);
    case 14: case 16:
      // These chains make no allowance for the teaching battle: the first task already needs one
      // counted battle.
      return atLeast(endless, place);
    case 11:
      return atLeast(tallied(account, "wins"), first);
    case 12:
      return atLeast(adventure, place);
    case 13:
      // The second number is the least star total; when it is absent it is 0 and the win alone is
      // enough.
      return levelWon(account, first) && starsOf(account, first) >= second;
    case 15: case 18:
      return levelWon(account, first);
    case 19:
      return levelWon(account, 1);
    default:
      return false;
  }
}

}  // namespace standin
