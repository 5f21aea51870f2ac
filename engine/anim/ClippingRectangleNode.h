#pragma once
// Draws its children only inside a rectangle of its own space.
#include <memory>

#include "engine/base/Node.h"
#include "engine/base/Rect.h"

namespace engine {

class ClippingRectangleNode : public Node {
 public:
  explicit ClippingRectangleNode(const Rect& region = Rect()) : region_(region) {}
  static std::shared_ptr<ClippingRectangleNode> create(const Rect& region = Rect()) {
    return std::make_shared<ClippingRectangleNode>(region);
  }

  void setClippingRegion(const Rect& region) { region_ = region; }
  const Rect& getClippingRegion() const { return region_; }
  // When off, the children draw unclipped.
  void setClippingEnabled(bool on) { enabled_ = on; }
  bool isClippingEnabled() const { return enabled_; }

  // The region in world space (the axis-aligned box around it when the node is turned).
  Rect getWorldClipRect() const { return getNodeToWorldTransform().apply(region_); }
  bool containsWorldPoint(const Vec2& world) const { return !enabled_ || getWorldClipRect().containsPoint(world); }

 private:
  Rect region_;
  bool enabled_ = true;
};

}  // namespace engine
