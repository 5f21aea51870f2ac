#pragma once
// The base that gives a class of the game its name and its `say` log line.
#include <string>
#include <vector>

#include "engine/io/Json.h"

namespace kx {

class kxclass {
 public:
  explicit kxclass(std::string className) : className_(std::move(className)) {}
  virtual ~kxclass() = default;

  // The name given at creation. A class that passes no name of its own (a screen class made
  // directly on `UIBase`) answers with its base's name.
  const std::string& getClassName() const { return className_; }

  // One log line: the class name, " say:", then each argument, tab-separated.
  void say(const std::vector<engine::Value>& args) const;
  template <typename... Args>
  void say(const Args&... args) const {
    say(std::vector<engine::Value>{engine::Value(args)...});
  }

 private:
  std::string className_;
};

}  // namespace kx
