#pragma once
// Runs an action on eased time: progress t becomes t^rate. The inner action is advanced by
// the eased share of its duration, so any finite action can be eased.
#include <memory>

#include "engine/actions/Action.h"

namespace engine {

class EaseIn : public Action {
 public:
  EaseIn(ActionPtr inner, float rate);
  static std::shared_ptr<EaseIn> create(ActionPtr inner, float rate) {
    return std::make_shared<EaseIn>(std::move(inner), rate);
  }

  void startWithTarget(Node* target) override;
  double advance(double dt) override;
  double getDuration() const override { return duration_; }

 protected:
  virtual float ease(float t) const;
  void onStop() override;

  ActionPtr inner_;
  float rate_;
  double duration_ = 0;
  double elapsed_ = 0;
  float previous_ = 0;
};

}  // namespace engine
