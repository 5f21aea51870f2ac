#pragma once
// Draws its children only where its stencil draws (or, inverted, only where it does not).
// The stencil is held, not a child: it is placed in the clipping node's space and drawn only
// as the mask. A stencil pixel counts when its alpha is above the threshold (0..1).
#include <memory>

#include "engine/base/Affine.h"
#include "engine/base/Node.h"
#include "engine/base/Vec2.h"

namespace engine {

class ClippingNode : public Node {
 public:
  explicit ClippingNode(std::shared_ptr<Node> stencil = nullptr);
  static std::shared_ptr<ClippingNode> create(std::shared_ptr<Node> stencil = nullptr) {
    return std::make_shared<ClippingNode>(std::move(stencil));
  }

  void setStencil(std::shared_ptr<Node> stencil) { stencil_ = std::move(stencil); }
  const std::shared_ptr<Node>& getStencil() const { return stencil_; }
  // Clamped to 0..1; 0 (the default) counts every pixel that is not fully transparent.
  void setAlphaThreshold(float threshold);
  float getAlphaThreshold() const { return alphaThreshold_; }
  void setInverted(bool inverted) { inverted_ = inverted; }
  bool isInverted() const { return inverted_; }

  // The stencil's transform to world space (this node's world transform after the
  // stencil's own); the drawer draws the stencil with it.
  Affine getStencilWorldTransform() const;
  // Whether the children show at `world`, judged by the stencil's world bounding box (pixels
  // are not known here). With no stencil everything shows.
  bool isPointVisible(const Vec2& world) const;

 private:
  std::shared_ptr<Node> stencil_;
  float alphaThreshold_ = 0;
  bool inverted_ = false;
};

}  // namespace engine
