#pragma once
// Touch helpers for tests: they send touches through the director's dispatcher at once, as the
// host's input step would.
#include <string>

#include "engine/base/Node.h"
#include "engine/base/Vec2.h"

namespace engine {

// The world position of the centre of a node's content box.
Vec2 worldCenterOf(const Node& node);
// Began and ended at the node's world centre; false (nothing sent) without a node.
bool tapWidget(Node* node);
// Began and ended at one point.
void tapAt(const Vec2& world);
// Began at `from`, `steps` moves evenly towards `to`, then ended there.
void dragTouch(const Vec2& from, const Vec2& to, int steps = 5);
// A drag that starts at the node's world centre and moves by `delta`.
bool dragWidget(Node* node, const Vec2& delta, int steps = 5);

}  // namespace engine
