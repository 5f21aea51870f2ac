#pragma once
// The guide's short wait on its target widget. When the wait runs out it calls `done`; when it
// ends any other way (stopped, or the target left the scene and was cleaned up) it calls
// `cancelled` instead, also when it leaves before its first step. Exactly one of the two runs,
// once.
#include <functional>
#include <memory>

#include "engine/actions/IntervalAction.h"

namespace kx {

class GuideWait : public engine::IntervalAction {
 public:
  GuideWait(double seconds, std::function<void()> done, std::function<void()> cancelled)
      : engine::IntervalAction(seconds), done_(std::move(done)), cancelled_(std::move(cancelled)) {}
  static std::shared_ptr<GuideWait> create(double seconds, std::function<void()> done,
                                           std::function<void()> cancelled) {
    return std::make_shared<GuideWait>(seconds, std::move(done), std::move(cancelled));
  }

  // Ends the wait as cancelled when it has not ended yet (for a wait that never started, e.g.
  // because its target never entered a running scene).
  void cancel();
  bool hasEnded() const { return ended_; }

 protected:
  void update(float t) override;
  void onStop() override;
  void onDiscard() override;

 private:
  bool ended_ = false;
  std::function<void()> done_;
  std::function<void()> cancelled_;
};

}  // namespace kx
