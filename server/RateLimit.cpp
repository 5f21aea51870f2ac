/*
 * Counts uses per key in fixed windows. Calls under a limit take the mutex and go through
 * windowOf, which renews an ended window before its count is read, so even a mere query can add a
 * key.
 */
#include "server/RateLimit.h"

namespace standin {

namespace {
// Beyond this many keys the windows that have ended are forgotten.
constexpr size_t kKeysKept = 4096;
}  // namespace

void RateLimit::reset(Rule rule) {
  std::lock_guard lock(mutex_);
  rule_ = rule;
  windows_.clear();
}

// The caller must hold mutex_ for as long as it uses the returned reference.
RateLimit::Window& RateLimit::windowOf(const std::string& key, long long time) {
  if (windows_.size() >= kKeysKept && windows_.find(key) == windows_.end()) {
    for (auto it = windows_.begin(); it != windows_.end();)
      it = time - it->second.start >= rule_.seconds ? windows_.erase(it) : std::next(it);
  }
  Window& window = windows_[key];
  // An unused window restarts, so time runs from the first counted use; with 60 seconds, one begun
  // at 100 ends at 160. A clock set back also restarts it.
  if (window.used == 0 || time - window.start >= rule_.seconds || time < window.start) window = {time, 0};
  return window;
}

bool RateLimit::allows(const std::string& key, long long time) {
  if (rule_.count <= 0) return true;
  std::lock_guard lock(mutex_);
  return windowOf(key, time).used < rule_.count;
}

long long RateLimit::used(const std::string& key, long long time) {
  if (rule_.count <= 0) return 0;
  std::lock_guard lock(mutex_);
  return windowOf(key, time).used;
}

void RateLimit::count(const std::string& key, long long time) {
  if (rule_.count <= 0) return;
  std::lock_guard lock(mutex_);
  ++windowOf(key, time).used;
}

bool RateLimit::take(const std::string& key, long long time) {
  if (rule_.count <= 0) return true;
  std::lock_guard lock(mutex_);
  // Check and count share one lock, so two threads cannot both take the last use.
  Window& window = windowOf(key, time);
  if (window.used >= rule_.count) return false;
  ++window.used;
  return true;
}

}  // namespace standin
