#pragma once
// Calls a function once, with or without the node it runs on. What the function throws is
// logged and the action counts as done.
#include <functional>
#include <memory>

#include "engine/actions/IntervalAction.h"

namespace engine {

class CallFunc : public IntervalAction {
 public:
  using Fn = std::function<void()>;
  using NodeFn = std::function<void(Node*)>;

  explicit CallFunc(Fn fn) : IntervalAction(0), fn_(std::move(fn)) {}
  explicit CallFunc(NodeFn fn) : IntervalAction(0), nodeFn_(std::move(fn)) {}
  static std::shared_ptr<CallFunc> create(Fn fn) { return std::make_shared<CallFunc>(std::move(fn)); }
  static std::shared_ptr<CallFunc> create(NodeFn fn) { return std::make_shared<CallFunc>(std::move(fn)); }

  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Fn fn_;
  NodeFn nodeFn_;
  bool called_ = false;
};

}  // namespace engine
