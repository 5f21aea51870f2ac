#pragma once
// How often one address (or every address together) may do something: at most `count` times
// in each window of `seconds`. Times are the server's whole seconds, so a test steps them.
#include <mutex>
#include <string>
#include <unordered_map>

namespace standin {

class RateLimit {
 public:
  struct Rule {
    long long count = 0;  // 0: no limit
    long long seconds = 60;
  };

  // Sets the rule and forgets what was counted.
  void reset(Rule rule);

  // Whether `key` may do it once more at `time`; nothing is counted.
  bool allows(const std::string& key, long long time);
  // How often `key` did it in the window that holds `time`.
  long long used(const std::string& key, long long time);
  // Counts one for `key` at `time`.
  void count(const std::string& key, long long time);
  // Counts one when `key` may do it once more; false (and nothing counted) when it may not.
  bool take(const std::string& key, long long time);

 private:
  struct Window {
    long long start = 0;
    long long used = 0;
  };
  Window& windowOf(const std::string& key, long long time);

  Rule rule_;
  std::mutex mutex_;
  std::unordered_map<std::string, Window> windows_;
};

}  // namespace standin
