#pragma once
// The task chains of the "task" table as an account stands in them, and the goals of the tasks
// as far as the server's record of the account can tell that they are met.
//
// The account keeps a tally of what the goals need beyond its player record: battles started
// in each mode, adventure wins, purchases by item type and the most friends it had. An account
// stored before the tally existed has none; its history is unknown, so the goals that need the
// tally count as met for it.
#include "engine/io/Json.h"
#include "server/DesignTables.h"

namespace standin {

using engine::Value;

class TaskGoals {
 public:
  explicit TaskGoals(const DesignTables& tables) : tables_(tables) {}

  // The tally of a new account: nothing done yet.
  static Value freshTally();
  // An endless battle started (1003 type 1), an adventure battle started (1003 type 2 or a
  // guided replay), an adventure level won (1011 accepted), an item of a "buyitem" type bought.
  enum class Event { EndlessBattle, AdventureBattle, AdventureWin };
  static void count(Value& account, Event event);
  static void countPurchase(Value& account, long long itemType);
  // Keeps the most friends the account has had (a goal once met stays met).
  static void noteFriends(Value& account);

  static bool isClaimed(const Value& account, long long taskId);
  // The task the chain of `taskId` stands at: the first task from the chain's head that is not
  // claimed; null when every task of the chain is, or `taskId` is no task.
  const Value* currentOfChain(const Value& account, long long taskId) const;
  // The chain heads: the tasks that no `afterid` names.
  std::vector<long long> chainHeads() const;
  // Today's count of sweeps (goal kind 2), adventure fights (3) or endless runs (4).
  static long long dailyCount(const Value& account, long long missionType);

  // Whether the task's goal is met by the account's record. The goals the game judges from its
  // battles are met by what the server saw of them: a battle of the mode the goal counts in for
  // each task of its chain up to this one (the teaching battle, played before the account
  // exists, may meet the first task of a chain it can count in), the level won or its stars,
  // the wins, the single run's distance, the purchases and the friends.
  bool met(const Value& account, const Value& row) const;

 private:
  const Value* predecessor(long long taskId) const;
  // 1 for a chain head, 2 for the task after it, ...
  long long placeInChain(long long taskId) const;
  // How many tasks of the chain up to and including this one a purchase of this item type meets.
  long long purchasesNeeded(const Value& row, long long itemType) const;

  const DesignTables& tables_;
};

}  // namespace standin
