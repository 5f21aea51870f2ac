#pragma once
// The accounts and their progress, kept in the data file as one JSON document that is written
// whole and atomically after each change.
//
// Locking is the caller's (the game service): the list of accounts changes only by create(),
// which needs the accounts to itself, and an account's record is read or changed by one holder
// at a time (under its `mutex`, or with the accounts to itself). record() and persist() are
// safe from several threads at once.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/io/Json.h"

namespace standin {

using engine::Value;

class AccountStore {
 public:
  // First id handed to a registered player; the server's own players sit below it.
  static constexpr long long kFirstUserId = 100001;

  struct Account {
    Account(long long id, Value stored) : userId(id), record(std::move(stored)) {}
    const long long userId;
    std::mutex mutex;
    Value record;

   private:
    friend class AccountStore;
    std::string text;  // the record as recorded last, what the next write of the file holds
  };

  // Reads the data file. A missing file starts an empty store; a file that does not parse, or
  // whose accounts have the wrong shape (a player that is no record, a list that is no list of
  // records, ids that are no whole numbers), gives false and one error line, so that it is
  // never overwritten. Temporary files that a cut-short save left beside it are removed first.
  bool load(const std::string& path);

  // The account with that identity, or nullptr.
  Account* findByChannel(long long channel, long long channelUId) const;
  Account* findById(long long userId) const;
  // The id the next account gets.
  long long nextUserId() const { return nextUserId_; }
  // Adds an account with the next id and the identity, its record recorded (see record()).
  uint64_t create(long long channel, long long channelUId, Value record);
  // Every account, oldest first.
  const std::vector<std::unique_ptr<Account>>& accounts() const { return accounts_; }

  // Takes the account's record as it is now for the writes of the file that follow; the caller
  // holds the account. Gives the number of this change for persist().
  uint64_t record(Account& account);
  // Returns once the file holds change `change` (and every earlier one), writing it if no
  // write since has; false when the write failed. The file is written readable by its owner
  // only (mode 0600: it holds every login identity); no-op without a data file.
  bool persist(uint64_t change);

  // The server's own players (suggestions, friend requests, ranks, mail senders).
  static const Value& bots();
  static const Value* findBot(long long userId);

 private:
  std::string document() const;

  std::string path_;
  std::vector<std::unique_ptr<Account>> accounts_;
  std::unordered_map<long long, Account*> byId_;
  std::map<std::pair<long long, long long>, Account*> byChannel_;
  long long nextUserId_ = kFirstUserId;
  Value otherFields_ = Value::object();  // the document's fields beside the accounts, kept as read

  // The recorded texts, the account list as the writes see it and the change count.
  mutable std::mutex recordedMutex_;
  uint64_t recorded_ = 0;
  // One write of the file at a time (they share the temporary file); the last change written.
  std::mutex writeMutex_;
  uint64_t written_ = 0;
};

}  // namespace standin
