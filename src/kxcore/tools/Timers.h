#pragma once
// Node timers. A timer is a timed action on its node, and that action is its handle: stop it
// on the node (node->stopAction(handle)) to cancel early. Timers end with their node and do
// not advance while the game loop is paused.
#include <functional>
#include <memory>

#include "engine/actions/Action.h"
#include "engine/base/Node.h"

namespace kx {

using TimerCallback = std::function<void(engine::Node*)>;

// Waits `seconds`, then calls `callback` with the node once. Null without a node.
engine::ActionPtr scheduleOnce(engine::Node* node, TimerCallback callback, double seconds);
engine::ActionPtr scheduleOnce(engine::Node* node, std::function<void()> callback, double seconds);

// Calls `callback` every `seconds`, the first time one interval after the start.
engine::ActionPtr scheduleForever(engine::Node* node, TimerCallback callback, double seconds);
engine::ActionPtr scheduleForever(engine::Node* node, std::function<void()> callback, double seconds);

}  // namespace kx
