/*
 * Builds the retry box and carries one action until it is run or handed on. The action enters
 * through `show`, and either the button takes it in `retry` or `onExit` passes it to a new prompt.
 * Whether `onRetry_` is still set is what tells a prompt that was displaced from one that was
 * pressed.
 */
#include "kxcore/manager/RetryPrompt.h"

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/base/TouchListener.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace kx {

std::shared_ptr<RetryPrompt> RetryPrompt::create(std::function<void()> onRetry) {
  auto prompt = std::make_shared<RetryPrompt>(std::move(onRetry));
  prompt->init();
  return prompt;
}

std::shared_ptr<RetryPrompt> RetryPrompt::show(std::function<void()> onRetry) {
  auto scene = engine::Director::instance().getRunningScene();
  if (!scene) {
    engine::Log::error("RetryPrompt: no running scene to show the prompt on");
    return nullptr;
  }
  auto prompt = create(std::move(onRetry));
  scene->addChild(prompt, kZOrder);
  return prompt;
}

RetryPrompt::RetryPrompt(std::function<void()> onRetry) : onRetry_(std::move(onRetry)) { setName("RetryPrompt"); }

void RetryPrompt::init() {
  const engine::Vec2 center = engine::Director::instance().getCenter();

  auto box = engine::Panel::create();
  box->setName("retryBox");
  box->setContentSize(engine::Size(420, 220));
  box->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  box->setPosition(center);
  box->setBackGroundColor(engine::Color3B(40, 40, 40));
  box->setBackGroundColorOpacity(230);
  addChild(box);

  auto text = engine::Text::create(kText, "Arial", 26);
  text->setName("retryText");
  text->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // Positions are inside the 420 by 220 box, so 210 is its horizontal middle.
  text->setPosition(210, 140);
  box->addChild(text);

  auto buttonBack = engine::Panel::create();
  buttonBack->setContentSize(engine::Size(160, 56));
  buttonBack->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  buttonBack->setPosition(210, 60);
  buttonBack->setBackGroundColor(engine::Color3B(70, 130, 200));
  box->addChild(buttonBack);

  button_ = engine::Button::create();
  button_->setName("retryButton");
  button_->setContentSize(engine::Size(160, 56));
  button_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  button_->setPosition(210, 60);
  button_->setTitleText(kButtonText);
  button_->setTitleFontSize(24);
  button_->addClickEventListener([this](engine::Widget*) { retry(); });
  box->addChild(button_);

  // Modal: everything that misses the button stops here.
  auto listener = engine::TouchListener::create();
  listener->setSwallowTouches(true);
  listener->onBegan = [](const engine::Touch&) { return true; };
  addTouchListener(listener);
}

void RetryPrompt::onExit() {
  // An empty action means `retry` has already taken it, so the prompt leaves for good.
  if (!onRetry_) return;
  auto scene = engine::Director::instance().getRunningScene();
  // No running scene: the director is being torn down, and the request with it.
  if (!scene) return;
  show(std::move(onRetry_));
  // A moved-from std::function may still hold something, so it is emptied explicitly; a second
  // exit then cannot show another prompt.
  onRetry_ = nullptr;
}

// The action is taken out before the prompt is removed, because `onExit` would otherwise find it
// and put up a new prompt. It lives in a local, since the removal may free this object; no member
// is touched after that.
void RetryPrompt::retry() {
  std::function<void()> action = std::move(onRetry_);
  onRetry_ = nullptr;
  removeFromParent();
  if (action) action();
}

}  // namespace kx
