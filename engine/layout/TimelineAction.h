#pragma once
// Plays one layout animation on its root node, once or looped.
#include <memory>

#include "engine/actions/Action.h"
#include "engine/layout/LayoutTimeline.h"

namespace engine {

class TimelineAction : public Action {
 public:
  TimelineAction(std::shared_ptr<const LayoutTimeline::Animation> animation, float fps, bool loop);

  void startWithTarget(Node* target) override;
  double advance(double dt) override;
  double getDuration() const override;

 private:
  std::shared_ptr<const LayoutTimeline::Animation> animation_;
  double fps_;
  bool loop_;
  double elapsed_ = 0;
};

}  // namespace engine
