#pragma once
// The relative-layout pass: places every widget that carries an active layout parameter
// inside its parent's content box, parents before their children.
#include "engine/base/Node.h"

namespace engine {

class RelativeLayout {
 public:
  static void apply(Node* root);
  // Places one widget from its parameter and its parent's size; nothing for other nodes.
  static void place(Node* node);
};

}  // namespace engine
