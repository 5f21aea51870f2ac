/*
 * Makes a layer as large as the visible area, with its pivot at the centre while its position
 * still places its corner.
 */
#include "engine/base/Layer.h"

#include "engine/base/Director.h"

namespace engine {

Layer::Layer() {
  setContentSize(Director::instance().getVisibleSize());
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setIgnoreAnchorPointForPosition(true);
}

}  // namespace engine
