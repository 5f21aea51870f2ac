/*
 * Builds taps and drags out of single dispatchTouch calls, starting at a given point or at a
 * node's centre.
 */
#include "engine/ui/TestTouch.h"

#include <algorithm>

#include "engine/base/Director.h"

namespace engine {

Vec2 worldCenterOf(const Node& node) {
  const Size& size = node.getContentSize();
  return node.convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

void tapAt(const Vec2& world) {
  TouchDispatcher& touch = Director::instance().touchDispatcher();
  touch.dispatchTouch(TouchPhase::Began, world);
  touch.dispatchTouch(TouchPhase::Ended, world);
}

bool tapWidget(Node* node) {
  if (!node) return false;
  tapAt(worldCenterOf(*node));
  return true;
}

void dragTouch(const Vec2& from, const Vec2& to, int steps) {
  TouchDispatcher& touch = Director::instance().touchDispatcher();
  // At least one move is sent, and the division below never meets zero.
  steps = std::max(1, steps);
  touch.dispatchTouch(TouchPhase::Began, from);
  // From x = 0 to x = 100 in 5 steps, the moves land on 20, 40, 60, 80 and 100.
  for (int i = 1; i <= steps; ++i) touch.dispatchTouch(TouchPhase::Moved, from + (to - from) * (float(i) / steps));
  touch.dispatchTouch(TouchPhase::Ended, to);
}

bool dragWidget(Node* node, const Vec2& delta, int steps) {
  if (!node) return false;
  // Taken once, so a node that moves with the drag does not bend the path.
  Vec2 from = worldCenterOf(*node);
  dragTouch(from, from + delta, steps);
  return true;
}

}  // namespace engine
