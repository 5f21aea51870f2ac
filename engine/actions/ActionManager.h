#pragma once
// Steps the actions of every node once a frame, node by node in the order the nodes first got
// an action, and each node's actions in the order they were run.
#include <memory>
#include <vector>

namespace engine {

class Node;
class Action;

class ActionManager {
 public:
  // Registers a node that has actions (called by Node::runAction).
  void addNode(Node* node);
  // Steps every running node's actions by dt. Actions run during this step start next frame.
  void update(double dt);
  // Forgets every node (the director's reset).
  void clear();
  size_t nodeCount() const { return nodes_.size(); }
  // The serial of the step under way, or 0 outside a step.
  unsigned long long currentStep() const { return updating_ ? serial_ : 0; }

 private:
  std::vector<std::weak_ptr<Node>> nodes_;
  std::vector<std::shared_ptr<Action>> scratch_;
  bool updating_ = false;
  unsigned long long serial_ = 0;
};

}  // namespace engine
