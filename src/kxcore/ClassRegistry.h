#pragma once
// Classes that subsystems reach by name: a name and the factory that makes an instance.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Node.h"

namespace kx {

class ClassRegistry {
 public:
  using Factory = std::function<std::shared_ptr<engine::Node>()>;

  // Registers (or replaces) a class; the order of first registration is kept.
  void add(const std::string& name, Factory factory);
  bool has(const std::string& name) const;
  // A new instance; null, with an error line, for a name not registered.
  std::shared_ptr<engine::Node> create(const std::string& name) const;
  // Registered names in registration order.
  std::vector<std::string> names() const;
  void clear() { entries_.clear(); }

 private:
  struct Entry {
    std::string name;
    Factory factory;
  };
  const Entry* find(const std::string& name) const;

  std::vector<Entry> entries_;
};

// The classes registered at start-up.
inline ClassRegistry classRegistry;

}  // namespace kx
