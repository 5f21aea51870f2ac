/*
 * Walks a weakly held list of nodes, starting each action just before its first advance and
 * handing ended ones back to their node. A closing sweep drops nodes that are gone or have no
 * actions left.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Guard.h"
#include "engine/base/Node.h"

namespace engine {

void ActionManager::addNode(Node* node) { nodes_.push_back(node->weak_from_this()); }

void ActionManager::update(double dt) {
  updating_ = true;
  ++serial_;
  // Nodes appended by a callback wait for the next update; indexing survives the vector's
  // reallocation.
  size_t n = nodes_.size();
  for (size_t i = 0; i < n; ++i) {
    std::shared_ptr<Node> node = nodes_[i].lock();
    if (!node || !node->isRunning() || node->actions_.empty()) continue;
    // Iterates over a copy, since a callback may change the node's own list.
    scratch_.assign(node->actions_.begin(), node->actions_.end());
    for (const std::shared_ptr<Action>& action : scratch_) {
      if (!node->isRunning()) break;
      // An earlier action may have detached this one or moved it to another node.
      if (!action->attached_ || action->owner_ != node.get() || action->runSerial_ == serial_) continue;
      bool ok = guardedCall("action", [&] {
        if (!action->started_) {
          action->started_ = true;
          action->startWithTarget(node.get());
        }
        action->advance(dt);
      });
      // A failed call ends the action too, unless its callback already detached it.
      if ((!ok || action->isDone()) && action->attached_ && action->owner_ == node.get()) {
        node->finishAction(action);
      }
    }
    scratch_.clear();
  }
  nodes_.erase(std::remove_if(nodes_.begin(), nodes_.end(),
                              [](const std::weak_ptr<Node>& w) {
                                std::shared_ptr<Node> node = w.lock();
                                if (!node) return true;
                                if (!node->actions_.empty()) return false;
                                // Cleared along with the entry, so the flag keeps matching the
                                // list.
                                node->inActionManager_ = false;
                                return true;
                              }),
               nodes_.end());
  updating_ = false;
}

void ActionManager::clear() {
  for (auto& w : nodes_) {
    if (auto node = w.lock()) {
      node->stopAllActions();
      node->inActionManager_ = false;
    }
  }
  nodes_.clear();
  scratch_.clear();
}

}  // namespace engine
