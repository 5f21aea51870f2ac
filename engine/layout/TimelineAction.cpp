#include "engine/layout/TimelineAction.h"

#include <cmath>

namespace engine {
namespace {

// Sums of frame times fall a hair short of whole frames; a key on frame n counts on frame n.
constexpr double kFrameSlack = 1e-6;

}  // namespace

TimelineAction::TimelineAction(std::shared_ptr<const LayoutTimeline::Animation> animation, float fps, bool loop)
    : animation_(std::move(animation)), fps_(fps > 0 ? fps : 60), loop_(loop) {}

void TimelineAction::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
}

double TimelineAction::getDuration() const { return loop_ ? kForever : animation_->length / fps_; }

double TimelineAction::advance(double dt) {
  if (done_) return dt;
  double length = animation_->length / fps_;
  elapsed_ += dt;
  if (loop_) {
    if (length > 0) elapsed_ = std::fmod(elapsed_, length);
    LayoutTimeline::apply(*animation_, static_cast<float>(length > 0 ? elapsed_ * fps_ + kFrameSlack : 0));
    return 0;
  }
  if (elapsed_ + kEpsilon >= length) {
    LayoutTimeline::apply(*animation_, animation_->length);
    done_ = true;
    return elapsed_ - length > 0 ? elapsed_ - length : 0;
  }
  LayoutTimeline::apply(*animation_, static_cast<float>(elapsed_ * fps_ + kFrameSlack));
  return 0;
}

}  // namespace engine
