#pragma once
#include <memory>

#include "engine/base/Node.h"

namespace engine {

// A full-screen node at the origin that scales and turns about its centre.
class Layer : public Node {
 public:
  Layer();
  static std::shared_ptr<Layer> create() { return std::make_shared<Layer>(); }
};

}  // namespace engine
