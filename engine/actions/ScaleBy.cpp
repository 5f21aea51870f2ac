/*
 * Turns the factors into end scales once the base has read the start scale.
 */
#include "engine/actions/ScaleBy.h"

namespace engine {

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  endX_ = startX_ * factorX_;
  endY_ = startY_ * factorY_;
}

}  // namespace engine
