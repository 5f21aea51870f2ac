#pragma once
// The accounts and their progress, kept as one JSON document and written whole to the data
// file after each change. Not thread-safe: the game service holds the lock.
#include <string>

#include "engine/io/Json.h"

namespace standin {

using engine::Value;

class AccountStore {
 public:
  // First id handed to a registered player; the server's own players sit below it.
  static constexpr long long kFirstUserId = 100001;

  // Reads the data file. A missing file starts an empty store; a file that does not parse, or
  // whose accounts have the wrong shape (a player that is no record, a list that is no list of
  // records, ids that are no whole numbers), gives false and one error line, so that it is
  // never overwritten. Temporary files that a cut-short save left beside it are removed first.
  bool load(const std::string& path);
  // Writes the whole store atomically, readable by its owner only (mode 0600: it holds every
  // login identity); no-op without a data file.
  bool save() const;

  // The account with that identity, or nullptr.
  Value* findByChannel(long long channel, long long channelUId);
  Value* findById(long long userId);
  // Creates an account and gives it.
  Value& create(long long channel, long long channelUId, const Value& player);
  Value& accounts() { return state_["accounts"]; }

  // The server's own players (suggestions, friend requests, ranks, mail senders).
  static const Value& bots();
  static const Value* findBot(long long userId);

 private:
  std::string path_;
  Value state_ = {{"nextUserId", kFirstUserId}, {"accounts", Value::array()}};
};

}  // namespace standin
