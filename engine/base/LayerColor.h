#pragma once
#include <memory>

#include "engine/base/Color4B.h"
#include "engine/base/Layer.h"

namespace engine {

// A layer filled with one colour; the colour's alpha is the node's opacity. Neither the colour
// nor the opacity cascades to children.
class LayerColor : public Layer {
 public:
  explicit LayerColor(Color4B color = Color4B(0, 0, 0, 0));
  LayerColor(Color4B color, float width, float height);
  static std::shared_ptr<LayerColor> create(Color4B color = Color4B(0, 0, 0, 0)) {
    return std::make_shared<LayerColor>(color);
  }
  static std::shared_ptr<LayerColor> create(Color4B color, float width, float height) {
    return std::make_shared<LayerColor>(color, width, height);
  }
  Color4B getColor4B() const { return Color4B(getColor(), getOpacity()); }
};

}  // namespace engine
