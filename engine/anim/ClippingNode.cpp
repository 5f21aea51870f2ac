/*
 * Decides whether a world point shows through a stencil, using the stencil's transformed rectangle
 * and not the alpha threshold.
 */
#include "engine/anim/ClippingNode.h"

#include <algorithm>
#include <cmath>

namespace engine {

ClippingNode::ClippingNode(std::shared_ptr<Node> stencil) : stencil_(std::move(stencil)) {}

// NaN would pass through clamp, so non-finite input becomes 0.
void ClippingNode::setAlphaThreshold(float t) { alphaThreshold_ = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f; }

Affine ClippingNode::getStencilWorldTransform() const {
  Affine world = getNodeToWorldTransform();
  return stencil_ ? world * stencil_->getNodeToParentTransform() : world;
}

bool ClippingNode::isPointVisible(const Vec2& world) const {
  if (!stencil_) return true;
  const Size& s = stencil_->getContentSize();
  // A hidden or zero-sized stencil contains no point, so everything is clipped, or nothing when
  // inverted_ is set.
  bool inStencil = stencil_->isVisible() && s.width > 0 && s.height > 0 &&
                   getStencilWorldTransform().apply(Rect(0, 0, s.width, s.height)).containsPoint(world);
  return inStencil != inverted_;
}

}  // namespace engine
