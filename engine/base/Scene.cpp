/*
 * Sizes a new scene to the director's visible size and positions it by its lower-left corner.
 */
#include "engine/base/Scene.h"

#include "engine/base/Director.h"

namespace engine {

Scene::Scene(const std::string& name) {
  setName(name);
  setContentSize(Director::instance().getVisibleSize());
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setIgnoreAnchorPointForPosition(true);
}

}  // namespace engine
