#include "engine/base/LayerColor.h"

namespace engine {

LayerColor::LayerColor(Color4B color) {
  // The fill colour and its alpha belong to the layer alone; children keep their own looks.
  setCascadeColorEnabled(false);
  setCascadeOpacityEnabled(false);
  setColor(color.rgb());
  setOpacity(color.a);
}

LayerColor::LayerColor(Color4B color, float width, float height) : LayerColor(color) {
  setContentSize(Size(width, height));
}

}  // namespace engine
