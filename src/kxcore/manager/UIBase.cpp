/*
 * Runs a window from construction to closing. Layouts are loaded into the content layer and
 * recorded in `uiNodes`, which the component lookup then searches through UIManager. A touch on
 * the background can lead to `close`, which reaches `finishClose` either directly or through the
 * pop-out's last action. `closing_` covers the time between the two.
 */
#include "kxcore/manager/UIBase.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/TouchListener.h"
#include "engine/layout/LayoutReader.h"
#include "app/tools/Common.h"
#include "kxcore/manager/UIManager.h"

namespace kx {
namespace {

// Length of one step; the pop-out has two, so it takes 0.16 s.
constexpr double kPopStepSeconds = 0.08;

const char* phaseName(engine::TouchPhase phase) {
  switch (phase) {
    case engine::TouchPhase::Began: return "began";
    case engine::TouchPhase::Moved: return "moved";
    case engine::TouchPhase::Ended: return "ended";
    case engine::TouchPhase::Cancelled: return "cancelled";
  }
  return "";
}

}  // namespace

UIBase::UIBase(std::string className) : kxclass(std::move(className)) {
  layerBg = engine::LayerColor::create(engine::Color4B(0, 0, 0, 128));
  bgListener_ = engine::TouchListener::create();
  bgListener_->setSwallowTouches(true);
  bgListener_->onBegan = [this](const engine::Touch& t) { return onBackgroundTouch(engine::TouchPhase::Began, t); };
  bgListener_->onMoved = [this](const engine::Touch& t) { onBackgroundTouch(engine::TouchPhase::Moved, t); };
  bgListener_->onEnded = [this](const engine::Touch& t) { onBackgroundTouch(engine::TouchPhase::Ended, t); };
  bgListener_->onCancelled = [this](const engine::Touch& t) {
    onBackgroundTouch(engine::TouchPhase::Cancelled, t);
  };
  layerBg->addTouchListener(bgListener_);
  addChild(layerBg);

  // Added after the background, so the content lies above it.
  layerAnim = engine::Layer::create();
  addChild(layerAnim);
}

// `layerBg` is a public shared pointer, so the background can outlive the window while its
// listener still captures `this`.
UIBase::~UIBase() {
  // The handler points back at this window.
  if (layerBg) layerBg->removeTouchListener(bgListener_);
}

// The result counts only for Began, where it claims the touch or lets it pass; the other handlers
// discard it. For example, a throughable window with a visible `layerBg` returns true and keeps
// the touch, and with a hidden one it returns false.
bool UIBase::onBackgroundTouch(engine::TouchPhase phase, const engine::Touch& touch) {
  // A window that is not shown takes no touches at all.
  if (!isVisibleInTree()) return false;
  say("Touch at me", phaseName(phase), touch.location.x, touch.location.y);
  switch (phase) {
    // A window that dims what lies beneath it takes the touches meant for what it covers.
    case engine::TouchPhase::Began: return clickType_ != UIClickTypeThroughable || layerBg->isVisible();
    case engine::TouchPhase::Ended:
      if (clickType_ == UIClickTypeClose) close();
      return false;
    default: return false;
  }
}

UIBase* UIBase::addCsbFile(const std::string& path) {
  engine::LoadedLayout layout = engine::LayoutReader::load(path);
  layerAnim->addChild(layout.root);
  layout.root->setContentSize(engine::Director::instance().getVisibleSize());
  timelines_.push_back(layout.timeline);
  uiNodes.push_back(layout.root);
  return this;
}

// Names are tried in all layouts before any tag, so a name match in the last layout wins over a
// tag match in the first.
engine::Node* UIBase::getComponent(const std::string& name, const std::string& kind, const std::string& tagText) {
  UIManager& stack = UIManager::getInstance();
  for (const auto& root : uiNodes) {
    if (engine::Node* hit = stack.seekNodeByName(root.get(), name)) return hit;
  }
  std::optional<double> tag = toNumber(tagText);
  // Only whole numbers count as tags: 12 passes, while 12.5 is cut to 12, differs and is skipped.
  if (tag && *tag == static_cast<double>(static_cast<int>(*tag))) {
    for (const auto& root : uiNodes) {
      if (engine::Node* hit = stack.seekNodeByTag(root.get(), static_cast<int>(*tag))) return hit;
    }
  }
  say("未找到组件", name, kind, tagText);
  return nullptr;
}

// The list holds raw pointers that own nothing, so they are good only while the children live.
// Without a node the result is null even if a list was passed, and that list is left unchanged.
std::shared_ptr<std::vector<engine::Node*>> UIBase::seekNodeChildRen(
    engine::Node* node, std::shared_ptr<std::vector<engine::Node*>> list) const {
  if (!node) return nullptr;
  if (!list) list = std::make_shared<std::vector<engine::Node*>>();
  for (const auto& child : node->getChildren()) list->push_back(child.get());
  return list;
}

void UIBase::setPosition(float x, float y) {
  say("UIBase:setPosition", x, y);
  layerAnim->setPosition(x, y);
}

void UIBase::setPosition(const engine::Vec2& point) {
  say("UIBase:setPosition", point.x, point.y);
  layerAnim->setPosition(point);
}

bool UIBase::close() {
  // A second tap while the pop-out runs changes nothing.
  if (closing_) return true;
  say("close");
  say("hide");
  // A hidden window, or one with `popAnimation` off, has finished closing before this call
  // returns.
  if (isVisible() && popAnimation) {
    closing_ = true;
    // The callback holds the window weakly, so a pending pop-out neither keeps it alive nor
    // touches it after it is gone.
    std::weak_ptr<engine::Node> self = weak_from_this();
    layerAnim->runAction(engine::Sequence::create(
        engine::ScaleTo::create(kPopStepSeconds, 1.1f), engine::ScaleTo::create(kPopStepSeconds, 0.0f),
        engine::CallFunc::create([self] {
          if (auto window = std::static_pointer_cast<UIBase>(self.lock())) window->finishClose();
        })));
  } else {
    finishClose();
  }
  return true;
}

// The window is hidden first, so it takes no more background touches whatever `removeUI` answers.
// Clearing `closing_` lets a later `close` run again.
void UIBase::finishClose() {
  closing_ = false;
  setVisible(false);
  UIManager::getInstance().removeUI(this);
}

}  // namespace kx
