#pragma once
// The accounts and their progress, kept in an SQLite database (see AccountDatabase): each change
// of an account writes that account's row in a small transaction, synced before persist()
// returns. A JSON data file of an older server is imported once (see load()).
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
class AccountDatabase;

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
    long long row = 0;  // its row in the database
  };

  AccountStore();
  ~AccountStore();

  // Opens the accounts of `path`, an empty path keeping them in memory only. The database is
  // `path` itself, made where no file is, unless the name ends in ".json" or the file is a JSON
  // document: such a file is the data file of an older server, and the database is the one
  // beside it with ".db" in place of the ending ".json" (or added). While that database holds
  // nothing, the document's accounts are imported into it in one transaction, and the document
  // is left as it is. A file that does not parse, or whose accounts have the wrong shape (a
  // player that is no record, a list that is no list of records, ids that are no whole
  // numbers), gives false and one error line, so that it is never overwritten. Temporary files
  // that a cut-short save of an older server left beside `path` are removed first.
  bool load(const std::string& path);
  // The database that load() opened for `path`.
  static std::string databasePath(const std::string& path);

  // The account with that identity, or nullptr.
  Account* findByChannel(long long channel, long long channelUId) const;
  Account* findById(long long userId) const;
  // The id the next account gets.
  long long nextUserId() const { return nextUserId_; }
  // Adds an account with the next id and the identity, its record recorded (see record()).
  uint64_t create(long long channel, long long channelUId, Value record);
  // Every account, oldest first.
  const std::vector<std::unique_ptr<Account>>& accounts() const { return accounts_; }

  // Takes the account's record as it is now for the write that follows; the caller holds the
  // account. Gives the number of this change for persist().
  uint64_t record(Account& account);
  // Returns once the database holds change `change` (and every earlier one), writing the
  // accounts recorded since the last write in one transaction if no write since has; false when
  // the write failed (what it held is written with the next one). No-op without a data file.
  bool persist(uint64_t change);

  // The server's own players (suggestions, friend requests, ranks, mail senders).
  static const Value& bots();
  static const Value* findBot(long long userId);

 private:
  bool import(const std::string& path, const Value& document);
  bool readDatabase(const std::string& path);
  void add(long long row, Value record);

  std::unique_ptr<AccountDatabase> database_;
  std::vector<std::unique_ptr<Account>> accounts_;
  std::unordered_map<long long, Account*> byId_;
  std::map<std::pair<long long, long long>, Account*> byChannel_;
  long long nextUserId_ = kFirstUserId;

  // The records recorded and not yet written (by row), the next id and the change count.
  mutable std::mutex recordedMutex_;
  std::map<long long, std::string> unwritten_;
  uint64_t recorded_ = 0;
  // One write of the database at a time; the last change written.
  std::mutex writeMutex_;
  uint64_t written_ = 0;
};

}  // namespace standin
