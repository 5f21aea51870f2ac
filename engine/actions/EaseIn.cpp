/*
 * Converts elapsed time to eased progress and advances the inner action by the difference from the
 * previous step.
 */
#include "engine/actions/EaseIn.h"

#include <algorithm>
#include <cmath>

namespace engine {

EaseIn::EaseIn(ActionPtr inner, float rate) : inner_(std::move(inner)), rate_(rate) {
  duration_ = inner_ ? inner_->getDuration() : 0;
}

void EaseIn::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  previous_ = 0;
  if (inner_) inner_->startWithTarget(target);
}

float EaseIn::ease(float t) const { return std::pow(t, rate_); }

double EaseIn::advance(double dt) {
  if (done_) return dt;
  if (!inner_) {
    done_ = true;
    return dt;
  }
  elapsed_ += dt;
  bool end = elapsed_ + kEpsilon >= duration_;
  float t = end || duration_ <= 0 ? 1.0f : static_cast<float>(elapsed_ / duration_);
  float eased = end ? 1.0f : std::clamp(ease(t), 0.0f, 1.0f);
  // With rate 2 over 4 s, progress 0.5 is eased to 0.25, so after 2 s the inner action has
  // received 1 s. A falling curve gives a step of 0.
  double step = std::max(0.0, static_cast<double>(eased - previous_) * duration_);
  previous_ = eased;
  // The extra kEpsilon on the last step makes up for rounding in the summed steps, which could
  // leave the inner action just short of its end.
  inner_->advance(end ? step + kEpsilon : step);
  if (stopped_) return 0;
  if (!end) return 0;
  done_ = true;
  return std::max(0.0, elapsed_ - duration_);
}

void EaseIn::onStop() {
  if (inner_) inner_->stop();
}

}  // namespace engine
