/*
 * Computes the offset to a fixed position at start; MoveBy does the rest.
 */
#include "engine/actions/MoveTo.h"

#include "engine/base/Node.h"

namespace engine {

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  delta_ = end_ - target->getPosition();
}

}  // namespace engine
