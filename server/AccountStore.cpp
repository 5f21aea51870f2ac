/*
 * Keeps the accounts in memory and writes their changes to an SQLite database, importing an older
 * JSON document when the database is still empty. Changes go in two steps: create or record puts
 * an account's text in unwritten_ and returns a change number, then persist with that number
 * returns once a write covers it. recordedMutex_ guards the pending rows and is held briefly,
 * while writeMutex_ is held through the database write, so changes can be recorded during it. With
 * no path there is no database, and everything stays in memory.
 */
#include "server/AccountStore.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/io/Log.h"
#include "server/AccountDatabase.h"

namespace standin {

namespace {

bool isWhole(const Value& v) { return v.is_number_integer(); }

// A list that the service walks: absent (or null) is an empty list; anything else must be a
// list of records.
std::string listProblem(const Value& table, const char* key, const std::string& where) {
  const Value& list = engine::getField(table, key);
  if (list.is_null()) return {};
  if (!list.is_array()) return where + "." + key + " is not a list";
  // The problem names the exact element, such as "accounts[2].player.itemList[0] is not a record".
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i].is_object()) return where + "." + key + "[" + std::to_string(i) + "] is not a record";
  }
  return {};
}

// What is wrong with the shape of the stored accounts; empty when nothing is. Fields that are
// missing are read with their defaults; fields present with the wrong type are refused.
std::string shapeProblem(const Value& state) {
  const Value& accounts = engine::getField(state, "accounts");
  // Callers pass a state whose "accounts" is already known to be an array.
  for (size_t i = 0; i < accounts.size(); ++i) {
    const Value& account = accounts[i];
    const std::string where = "accounts[" + std::to_string(i) + "]";
    if (!account.is_object()) return where + " is not a record";
    // These fields have no default: a null is not an integer, so an account without one is
    // refused. A number written as 5.0 is refused too, because it parses as floating point.
    for (const char* key : {"userId", "channel", "channelUId"}) {
      if (!isWhole(engine::getField(account, key))) return where + "." + key + " is not a whole number";
    }
    const Value& player = engine::getField(account, "player");
    if (!player.is_object()) return where + ".player is not a record";
    for (const char* key : {"actorinfo", "petinfo", "equipments", "materials", "itemList"}) {
      std::string problem = listProblem(player, key, where + ".player");
      if (!problem.empty()) return problem;
    }
    for (const char* key : {"missions", "mails"}) {
      std::string problem = listProblem(account, key, where);
      if (!problem.empty()) return problem;
    }
    // Only the container is checked here; the elements of these lists are not looked at.
    for (const char* key : {"friends", "invited", "requested"}) {
      const Value& list = engine::getField(account, key);
      if (!list.is_null() && !list.is_array()) return where + "." + key + " is not a list";
    }
    for (const char* key : {"daily", "fight", "giftTimes", "claimedTasks"}) {
      const Value& record = engine::getField(account, key);
      if (!record.is_null() && !record.is_object()) return where + "." + key + " is not a record";
    }
  }
  return {};
}

// An older server's save wrote "<file>.tmp<pid>" and renamed it over the file; a save cut short
// by a kill left it behind. Those of processes that no longer run (or of this one) are removed.
void removeStaleTemporaries(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path file(path);
  // For "save.json" the prefix is "save.json.tmp", and a name such as "save.json.tmp1234" yields
  // process id 1234 below.
  const std::string prefix = file.filename().string() + ".tmp";
  std::error_code ec;
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    // At most nine digits keep the number below 1,000,000,000, so neither std::stol nor the
    // narrowing to a 32-bit process id can overflow.
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(digits));
    // Signal 0 sends nothing and only tests whether the process exists; EPERM means it does, under
    // another user. This process's own id counts as stale, since an earlier process may have had
    // the same one.
    if (pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM)) continue;  // a live writer's
    // A separate error code, so that one failed removal does not end the loop, which stops on ec.
    std::error_code removeError;
    if (fs::remove(it->path(), removeError)) {
      engine::Log::info("standin: removed the stale temporary file " + it->path().string());
    }
  }
}

// The data file of an older server, parsed and checked; nullopt after one error line.
std::optional<Value> readDocument(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::optional<Value> parsed = engine::parseJson(text.str(), path);
  // The order matters: indexing by key needs an object, so is_object is tested first. A missing
  // "accounts" becomes null and fails the array test.
  if (!in || !parsed || !parsed->is_object() || !(*parsed)["accounts"].is_array()) {
    engine::Log::error("standin: the data file is damaged and is left as it is: " + path);
    return std::nullopt;
  }
  const std::string problem = shapeProblem(*parsed);
  if (!problem.empty()) {
    engine::Log::error("standin: the data file has the wrong shape (" + problem + ") and is left as it is: " + path);
    return std::nullopt;
  }
  return parsed;
}

}  // namespace

AccountStore::AccountStore() = default;
AccountStore::~AccountStore() = default;

// "save.json" gives "save.db". A plain "save" is used as it is when it is missing, empty or an
// SQLite file; with other content it is taken for an older document and gives "save.db".
std::string AccountStore::databasePath(const std::string& path) {
  const std::string ending = ".json";
  const bool named = path.size() > ending.size() && path.compare(path.size() - ending.size(), ending.size(), ending) == 0;
  if (!named && AccountDatabase::mayHold(path)) return path;
  return (named ? path.substr(0, path.size() - ending.size()) : path) + ".db";
}

// Starts from nothing each time, then goes through opening, a possible import, and reading the
// rows back. After an import the accounts are also taken from the database, so both routes pass
// the same checks.
bool AccountStore::load(const std::string& path) {
  // Closes the previous database first, which ends its syncing thread before a file is opened
  // again.
  database_.reset();
  accounts_.clear();
  byId_.clear();
  byChannel_.clear();
  unwritten_.clear();
  nextUserId_ = kFirstUserId;
  recorded_ = written_ = 0;
  if (path.empty()) return true;
  removeStaleTemporaries(path);
  const std::string database = databasePath(path);
  const bool older = database != path && std::filesystem::exists(path);
  // An older server's document is read before its database is made, so that a damaged one
  // leaves nothing behind; once the database holds the accounts, it is not read again.
  std::optional<Value> document;
  if (older && !std::filesystem::exists(database) && !(document = readDocument(path))) return false;
  database_ = std::make_unique<AccountDatabase>();
  std::string error;
  if (!database_->open(database, error)) {
    engine::Log::error("standin: the data file cannot be opened or is damaged (" + error + ") and is left as it is: " +
                       database);
    database_.reset();
    return false;
  }
  // An import is due only when an older document exists and the database was never written. That
  // includes a database file left empty by an import that failed, in which case the document is
  // read here for the first time.
  const bool importedIfDue = !older || !database_->empty() ||
                             ((document || (document = readDocument(path))) && import(path, *document));
  if (importedIfDue && readDatabase(database)) return true;
  database_.reset();  // refused: nothing is written
  return false;
}

bool AccountStore::import(const std::string& path, const Value& document) {
  // The document holds every login identity too: only its owner may read it.
  std::error_code ec;
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace, ec);
  std::map<long long, std::string> rows;
  // The size is taken before the insertion, so the rows are numbered 1, 2, 3 in document order.
  for (const Value& account : document["accounts"]) rows.emplace(static_cast<long long>(rows.size()) + 1, account.dump());
  std::string error;
  // All rows go in as one transaction. A failure leaves the database empty, and the next load
  // tries the import again.
  if (!database_->write(rows, std::max(engine::getInt(document, "nextUserId"), kFirstUserId), error)) {
    engine::Log::error("standin: cannot import the data file " + path + ": " + error);
    return false;
  }
  engine::Log::info("standin: imported " + std::to_string(rows.size()) + " accounts of " + path +
                    ", which is left as it is, into " + databasePath(path));
  return true;
}

bool AccountStore::readDatabase(const std::string& path) {
  std::vector<AccountDatabase::Row> rows;
  long long nextUserId = 0;
  std::string error;
  Value state = {{"accounts", Value::array()}};
  bool parsed = database_->read(rows, nextUserId, error);
  for (size_t i = 0; parsed && i < rows.size(); ++i) {
    // Parsing without exceptions marks bad text as discarded, which ends the loop and refuses the
    // whole database.
    Value record = Value::parse(rows[i].record, nullptr, false);
    parsed = !record.is_discarded();
    if (parsed) state["accounts"].push_back(std::move(record));
  }
  if (!parsed) {
    engine::Log::error("standin: the data file is damaged" + (error.empty() ? "" : " (" + error + ")") +
                       " and is left as it is: " + path);
    return false;
  }
  const std::string problem = shapeProblem(state);
  if (!problem.empty()) {
    engine::Log::error("standin: the data file has the wrong shape (" + problem + ") and is left as it is: " + path);
    return false;
  }
  nextUserId_ = std::max(nextUserId, kFirstUserId);
  // Reached only after every record has passed, so a refused database adds no accounts. Records
  // were appended in row order, so index i means the same account in both lists.
  for (size_t i = 0; i < rows.size(); ++i) add(rows[i].number, std::move(state["accounts"][i]));
  return true;
}

void AccountStore::add(long long row, Value record) {
  const long long userId = engine::getInt(record, "userId");
  // Both keys are read before the record is moved into the account.
  const std::pair identity{engine::getInt(record, "channel"), engine::getInt(record, "channelUId")};
  // Each account lives in its own allocation, so the raw pointers in the two indexes stay valid
  // when accounts_ grows.
  auto& account = accounts_.emplace_back(std::make_unique<Account>(userId, std::move(record)));
  account->row = row;
  // Where two accounts share an id or an identity, the first one is found, as it always was.
  byId_.emplace(userId, account.get());
  byChannel_.emplace(identity, account.get());
}

AccountStore::Account* AccountStore::findByChannel(long long channel, long long channelUId) const {
  const auto it = byChannel_.find({channel, channelUId});
  return it == byChannel_.end() ? nullptr : it->second;
}

AccountStore::Account* AccountStore::findById(long long userId) const {
  const auto it = byId_.find(userId);
  return it == byId_.end() ? nullptr : it->second;
}

// Returns the change number to hand to persist, or 0 when there is no database.
uint64_t AccountStore::create(long long channel, long long channelUId, Value record) {
  const long long userId = nextUserId_;
  record["userId"] = userId;
  record["channel"] = channel;
  record["channelUId"] = channelUId;
  std::string text = database_ ? record.dump() : std::string();
  // Rows are read in ascending order and added at the end, so the last account has the highest
  // number: after rows 1, 2 and 5 comes 6.
  const long long row = accounts_.empty() ? 1 : accounts_.back()->row + 1;
  std::lock_guard lock(recordedMutex_);
  add(row, std::move(record));
  // Advanced under the lock because persist reads it there, together with the pending rows.
  nextUserId_ = userId + 1;
  if (!database_) return 0;
  unwritten_[row] = std::move(text);
  return ++recorded_;
}

uint64_t AccountStore::record(Account& account) {
  if (!database_) return 0;
  // The text is a snapshot made before the lock is taken. Two changes of one account before a
  // write share a row, and the later text replaces the earlier.
  std::string text = account.record.dump();
  std::lock_guard lock(recordedMutex_);
  unwritten_[account.row] = std::move(text);
  return ++recorded_;
}

// One write can serve several callers. If changes 5, 6 and 7 are pending, persist(5) writes all
// three and sets written_ to 7; the callers with 6 and 7 wait on writeMutex_ and then return at
// once.
bool AccountStore::persist(uint64_t change) {
  if (!database_) return true;
  std::lock_guard writing(writeMutex_);
  // A write that began after this change was recorded holds it already.
  if (written_ >= change) return true;
  std::map<long long, std::string> rows;
  uint64_t holds = 0;
  long long nextUserId = 0;
  {
    std::lock_guard lock(recordedMutex_);
    // The rows, the change number and the next id are taken under one lock. Were the number read
    // later, written_ could claim a change that is not in this batch.
    rows.swap(unwritten_);
    holds = recorded_;
    nextUserId = nextUserId_;
  }
  std::string error;
  if (!database_->write(rows, nextUserId, error)) {
    engine::Log::error("standin: cannot write the data file: " + error);
    // Kept for the next write, unless a later change of the account replaced them already.
    std::lock_guard lock(recordedMutex_);
    // merge leaves a key that is already present alone, so the newer text wins over the one that
    // failed. written_ has not moved, so a later persist tries again.
    unwritten_.merge(rows);
    return false;
  }
  written_ = holds;
  return true;
}

const Value& AccountStore::bots() {
  // Parsed once, on the first call, and never changed, so the pointers that findBot returns stay
  // valid.
  static const Value list = Value::parse(R"([
    {"userId": 90001, "userName": "星河猎手", "headId": 1, "level": 12, "actorLevel": 15, "petLevel": 10,
     "power": 820, "bestPoint": 48200, "bestLength": 3100, "openLevel": 9, "stars": 24},
    {"userId": 90002, "userName": "疾风少女", "headId": 2, "level": 9, "actorLevel": 11, "petLevel": 8,
     "power": 640, "bestPoint": 35600, "bestLength": 2450, "openLevel": 7, "stars": 18},
    {"userId": 90003, "userName": "银翼骑士", "headId": 3, "level": 7, "actorLevel": 8, "petLevel": 6,
     "power": 510, "bestPoint": 21900, "bestLength": 1720, "openLevel": 5, "stars": 13},
    {"userId": 90004, "userName": "流星火花", "headId": 4, "level": 5, "actorLevel": 6, "petLevel": 4,
     "power": 420, "bestPoint": 12800, "bestLength": 990, "openLevel": 4, "stars": 9},
    {"userId": 90005, "userName": "蓝月飞行员", "headId": 1, "level": 3, "actorLevel": 3, "petLevel": 2,
     "power": 300, "bestPoint": 5600, "bestLength": 480, "openLevel": 2, "stars": 4}
  ])");
  return list;
}

const Value* AccountStore::findBot(long long userId) {
  for (const Value& bot : bots()) {
    if (engine::getInt(bot, "userId") == userId) return &bot;
  }
  return nullptr;
}

}  // namespace standin
