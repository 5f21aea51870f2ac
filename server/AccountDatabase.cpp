#include "server/AccountDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/io/Log.h"

namespace standin {

namespace {

// The layout that user_version 1 names; a database with another version is not read.
constexpr int kSchemaVersion = 1;
constexpr const char* kCreateSchema =
    "CREATE TABLE accounts(number INTEGER PRIMARY KEY, record TEXT NOT NULL);"
    "CREATE TABLE counters(name TEXT PRIMARY KEY, value INTEGER NOT NULL);"
    "PRAGMA user_version = 1;";

// A single-row, single-column answer as text; empty when there is none.
std::string firstText(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  std::string text;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
    const unsigned char* value = sqlite3_column_text(statement, 0);
    if (value != nullptr) text = reinterpret_cast<const char*>(value);
  }
  sqlite3_finalize(statement);
  return text;
}

}  // namespace

AccountDatabase::~AccountDatabase() {
  if (syncer_.joinable()) {
    {
      std::lock_guard lock(syncMutex_);
      closing_ = true;
    }
    syncWake_.notify_one();
    syncer_.join();
  }
  // The last connection to close checkpoints the log into the database and syncs it.
  sqlite3_finalize(putRecord_);
  sqlite3_finalize(putNextUserId_);
  sqlite3_close(db_);
}

std::string AccountDatabase::lastError() const { return db_ == nullptr ? "out of memory" : sqlite3_errmsg(db_); }

bool AccountDatabase::run(const char* sql, std::string& error) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  error = lastError();
  return false;
}

bool AccountDatabase::mayHold(const std::string& path) {
  static constexpr char kHeader[] = "SQLite format 3";  // with its closing NUL, the file's first 16 bytes
  std::ifstream in(path, std::ios::binary);
  char start[sizeof kHeader] = {};
  in.read(start, sizeof start);
  return !in.is_open() || in.gcount() == 0 || (in && std::memcmp(start, kHeader, sizeof kHeader) == 0);
}

bool AccountDatabase::open(const std::string& path, std::string& error) {
  // Made here rather than by SQLite so that it is owner-only from its first byte: it holds every
  // login identity. SQLite gives the log and its index the mode of the database.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  ::fchmod(fd, 0600);
  ::close(fd);
  for (const char* companion : {"-wal", "-shm"}) ::chmod((path + companion).c_str(), 0600);

  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    error = lastError();
    return false;
  }
  sqlite3_busy_timeout(db_, 5000);
  // A commit is on the disk, in the log, when it returns, so an answered change outlives a power
  // cut as well as a kill; the syncing thread's checkpoints stand in for the ones SQLite would
  // make within the commits.
  if (firstText(db_, "PRAGMA journal_mode = WAL") != "wal") {
    error = lastError();
    return false;
  }
  if (!run("PRAGMA synchronous = FULL", error)) return false;
  const std::string version = firstText(db_, "PRAGMA user_version");
  if (version != "0" && version != std::to_string(kSchemaVersion)) {
    error = version.empty() ? lastError() : "an unknown layout (version " + version + ")";
    return false;
  }
  empty_ = version == "0";
  if (!empty_ && !prepareStatements(error)) return false;
  sqlite3_wal_hook(db_, &AccountDatabase::onCommit, this);
  syncer_ = std::thread([this, path] { syncLoop(path); });
  return true;
}

int AccountDatabase::onCommit(void* self, sqlite3* db, const char*, int pages) {
  if (pages >= kLogPagesLimit) sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  auto* database = static_cast<AccountDatabase*>(self);
  {
    std::lock_guard lock(database->syncMutex_);
    database->unsynced_ = true;
  }
  database->syncWake_.notify_one();
  return SQLITE_OK;
}

void AccountDatabase::syncLoop(const std::string& path) {
  // A connection of its own: a passive checkpoint lets the writes go on beside it. It finds the
  // log once it has read the database.
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
      firstText(db, "PRAGMA journal_mode") != "wal") {
    // The writes still reach the log; it is checkpointed when the database closes.
    engine::Log::error("standin: cannot open the data file to sync it: " + std::string(sqlite3_errmsg(db)));
    sqlite3_close(db);
    return;
  }
  std::unique_lock lock(syncMutex_);
  for (;;) {
    syncWake_.wait(lock, [this] { return unsynced_ || closing_; });
    // The commits of the delay go to the disk together.
    if (syncWake_.wait_for(lock, kSyncDelay, [this] { return closing_; })) break;
    unsynced_ = false;
    lock.unlock();
    const int status = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (status != SQLITE_OK && status != SQLITE_BUSY) {
      engine::Log::error("standin: cannot sync the data file: " + std::string(sqlite3_errmsg(db)));
    }
    lock.lock();
  }
  sqlite3_close(db);
}

bool AccountDatabase::prepareStatements(std::string& error) {
  if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO accounts(number, record) VALUES (?, ?)", -1, &putRecord_,
                         nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO counters(name, value) VALUES ('nextUserId', ?)", -1,
                         &putNextUserId_, nullptr) == SQLITE_OK) {
    return true;
  }
  error = lastError();
  return false;
}

bool AccountDatabase::read(std::vector<Row>& rows, long long& nextUserId, std::string& error) {
  rows.clear();
  nextUserId = 0;
  if (empty_) return true;
  sqlite3_stmt* statement = nullptr;
  int status = sqlite3_prepare_v2(db_, "SELECT number, record FROM accounts ORDER BY number", -1, &statement, nullptr);
  while (status == SQLITE_OK && (status = sqlite3_step(statement)) == SQLITE_ROW) {
    const unsigned char* record = sqlite3_column_text(statement, 1);
    rows.push_back({sqlite3_column_int64(statement, 0), record == nullptr ? "" : reinterpret_cast<const char*>(record)});
    status = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  if (status != SQLITE_DONE) {
    error = lastError();
    return false;
  }
  const std::string next = firstText(db_, "SELECT value FROM counters WHERE name = 'nextUserId'");
  nextUserId = next.empty() ? 0 : std::stoll(next);
  return true;
}

bool AccountDatabase::write(const std::map<long long, std::string>& records, long long nextUserId, std::string& error) {
  if (!run("BEGIN IMMEDIATE", error)) return false;
  const bool created = empty_;
  if ((created && !(run(kCreateSchema, error) && prepareStatements(error))) ||
      !writeRows(records, nextUserId, error) || !run("COMMIT", error)) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (created) {
      // The statements named the tables that the rollback took away again.
      sqlite3_finalize(putRecord_);
      sqlite3_finalize(putNextUserId_);
      putRecord_ = putNextUserId_ = nullptr;
    }
    return false;
  }
  empty_ = false;
  return true;
}

bool AccountDatabase::writeRows(const std::map<long long, std::string>& records, long long nextUserId,
                                std::string& error) {
  for (const auto& [number, record] : records) {
    sqlite3_bind_int64(putRecord_, 1, number);
    sqlite3_bind_text(putRecord_, 2, record.data(), static_cast<int>(record.size()), SQLITE_STATIC);
    if (!stepOnce(putRecord_, error)) return false;
  }
  sqlite3_bind_int64(putNextUserId_, 1, nextUserId);
  return stepOnce(putNextUserId_, error);
}

bool AccountDatabase::stepOnce(sqlite3_stmt* statement, std::string& error) {
  const bool done = sqlite3_step(statement) == SQLITE_DONE;
  if (!done) error = lastError();
  sqlite3_reset(statement);
  return done;
}

}  // namespace standin
