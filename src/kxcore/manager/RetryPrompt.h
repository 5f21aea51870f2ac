#pragma once
// The modal network-retry prompt: a box with the text "联网重试提示" and one button "重试".
// It stands above every busy overlay and swallows every touch that misses its button.
// Pressing the button closes the prompt, then runs the retry action. A prompt that leaves the
// screen before it was pressed (its scene was replaced) comes back on the running scene with
// the same action, so the request it stands for is never orphaned.
#include <functional>
#include <memory>

#include "engine/base/Layer.h"

namespace engine {
class Button;
}

namespace kx {

class RetryPrompt : public engine::Layer {
 public:
  static constexpr const char* kText = "联网重试提示";
  static constexpr const char* kButtonText = "重试";
  // Above the busy overlays, which sit at z 0 of the running scene.
  static constexpr int kZOrder = 100000;

  static std::shared_ptr<RetryPrompt> create(std::function<void()> onRetry);
  // Creates a prompt and adds it to the running scene; null when no scene runs.
  static std::shared_ptr<RetryPrompt> show(std::function<void()> onRetry);

  explicit RetryPrompt(std::function<void()> onRetry);
  engine::Button* getButton() const { return button_.get(); }
  // What the button does: close, then retry.
  void retry();

 protected:
  void onExit() override;

 private:
  void init();

  std::function<void()> onRetry_;
  std::shared_ptr<engine::Button> button_;
};

}  // namespace kx
