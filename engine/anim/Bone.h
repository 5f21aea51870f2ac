#pragma once
// One bone of an armature: a node whose local transform the animation sets each frame.
// Child bones are its child nodes; its display (when it has one) is a child node too.
#include <memory>
#include <string>

#include "engine/base/Node.h"

namespace engine {

class Bone : public Node {
 public:
  explicit Bone(const std::string& name);

  // The node that shows the bone (a sprite or a coloured rectangle), or null. Its world
  // position and world bounding box follow the current frame.
  Node* getDisplayRenderNode() const { return display_.get(); }
  void setDisplay(std::shared_ptr<Node> display);

 private:
  std::shared_ptr<Node> display_;
};

}  // namespace engine
