#pragma once
#include <memory>
#include <string>

#include "engine/base/Node.h"

namespace engine {

// The root of a tree the director runs: full visible size at the origin.
class Scene : public Node {
 public:
  explicit Scene(const std::string& name = "");
  static std::shared_ptr<Scene> create(const std::string& name = "") {
    return std::make_shared<Scene>(name);
  }
};

}  // namespace engine
