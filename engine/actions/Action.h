#pragma once
// The base of every timed action. An action runs on one node; the node's owner steps it once a
// frame with the frame's time. advance() hands back the part of that time the action did not
// need, so a sequence passes the rest of a frame on to its next action.
#include <limits>
#include <memory>

namespace engine {

class Node;

class Action : public std::enable_shared_from_this<Action> {
 public:
  // Durations within this of the elapsed time count as reached (so 6 × 1/60 s ends 0.1 s).
  static constexpr double kEpsilon = 1e-7;
  static constexpr double kForever = std::numeric_limits<double>::infinity();

  virtual ~Action() = default;

  // Binds the action to its target and resets its progress. Composite actions start their
  // parts as they reach them.
  virtual void startWithTarget(Node* target);
  // Advances by `dt` seconds and returns the time left over (non-zero only when the action
  // finished inside `dt`).
  virtual double advance(double dt) = 0;
  // Called once after a start when the action ends: finished, stopped, or its node cleaned up
  // or destroyed. Composite actions stop the part that is running.
  void stop();
  // Called instead of stop() when the action leaves its node before its first step (stopped,
  // or its node cleaned up or destroyed first): it never ran, and will not.
  void discard() { onDiscard(); }
  bool isStopped() const { return stopped_; }
  virtual bool isDone() const { return done_; }
  // Total time; kForever for actions that never end.
  virtual double getDuration() const { return 0; }

  Node* getTarget() const { return target_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  // True while the action is attached to a node (from runAction until it finishes or stops).
  bool isRunning() const { return attached_; }

 protected:
  virtual void onStop() {}
  virtual void onDiscard() {}

  Node* target_ = nullptr;
  bool done_ = false;
  bool stopped_ = false;

 private:
  friend class Node;
  friend class ActionManager;
  int tag_ = -1;
  bool attached_ = false;
  bool started_ = false;
  const Node* owner_ = nullptr;  // the node whose list holds this action
  unsigned long long runSerial_ = 0;  // the manager step it was run in, if run during one
};

using ActionPtr = std::shared_ptr<Action>;

}  // namespace engine
