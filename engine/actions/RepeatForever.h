#pragma once
// Runs an action again and again, completing it at most once a frame (see Repeat). This is
// the repeating timer: RepeatForever(Sequence(DelayTime(s), CallFunc(f))).
#include <memory>

#include "engine/actions/Action.h"

namespace engine {

class RepeatForever : public Action {
 public:
  explicit RepeatForever(ActionPtr inner) : inner_(std::move(inner)) {}
  static std::shared_ptr<RepeatForever> create(ActionPtr inner) {
    return std::make_shared<RepeatForever>(std::move(inner));
  }

  void startWithTarget(Node* target) override;
  double advance(double dt) override;
  double getDuration() const override { return kForever; }
  bool isDone() const override { return false; }

 protected:
  void onStop() override;

 private:
  ActionPtr inner_;
  double carry_ = 0;
};

}  // namespace engine
