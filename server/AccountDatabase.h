#pragma once
// The accounts' SQLite database in WAL mode: one row per account holding its record as JSON
// text, numbered in the order the accounts came, and the id the next account gets. Each write is
// one transaction, in the write-ahead log when write() returns, so that no end of the process
// loses it; a thread of its own syncs the log to the disk and checkpoints it into the database
// within kSyncDelay of each write, so that no write waits for the disk.
//
// Not safe from several threads at once: the account store writes under a lock of its own.
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace standin {

class AccountDatabase {
 public:
  struct Row {
    long long number;
    std::string record;
  };

  static constexpr std::chrono::milliseconds kSyncDelay{500};
  // The log starts anew once a checkpoint has caught up with it, which writes that never pause
  // keep the syncing thread's from doing: at this many pages (about 200 MB) a commit checkpoints
  // the log itself, and the writes wait for that one sync of the disk.
  static constexpr int kLogPagesLimit = 50000;

  AccountDatabase() = default;
  ~AccountDatabase();
  AccountDatabase(const AccountDatabase&) = delete;
  AccountDatabase& operator=(const AccountDatabase&) = delete;

  // True when the file at `path` is missing, empty or begins as a database does.
  static bool mayHold(const std::string& path);
  // Opens the database at `path`, creating an empty one where no file is. The file and its
  // companions (the write-ahead log and its index) are made readable by their owner only. False
  // with `error` set for a file that is no database of accounts or that cannot be opened.
  bool open(const std::string& path, std::string& error);
  // True while nothing was ever written (the accounts table is made by the first write).
  bool empty() const { return empty_; }
  // Every row, in number order, and the next id; false with `error` set when they cannot be read.
  bool read(std::vector<Row>& rows, long long& nextUserId, std::string& error);
  // Stores the records (a row of the same number is replaced) and the next id in one transaction.
  bool write(const std::map<long long, std::string>& records, long long nextUserId, std::string& error);

 private:
  bool run(const char* sql, std::string& error);
  bool prepareStatements(std::string& error);
  bool writeRows(const std::map<long long, std::string>& records, long long nextUserId, std::string& error);
  bool stepOnce(sqlite3_stmt* statement, std::string& error);
  std::string lastError() const;
  static int onCommit(void* self, sqlite3* db, const char* name, int pages);
  void syncLoop(const std::string& path);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* putRecord_ = nullptr;
  sqlite3_stmt* putNextUserId_ = nullptr;
  bool empty_ = true;

  // The syncing thread, woken by each commit.
  std::thread syncer_;
  std::mutex syncMutex_;
  std::condition_variable syncWake_;
  bool unsynced_ = false;
  bool closing_ = false;
};

}  // namespace standin
