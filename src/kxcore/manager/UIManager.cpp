/*
 * Searches node trees depth first by name or tag, and takes windows off lists kept per scene.
 * UIBase uses the searches for its component lookup and `removeUI` at the end of a close. The
 * single instance is made on first use and again after `destroyInstance`.
 */
#include "kxcore/manager/UIManager.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/io/Log.h"
#include "engine/ui/Widget.h"
#include "kxcore/manager/UIBase.h"

namespace kx {
namespace {

std::unique_ptr<UIManager>& instanceSlot() {
  static std::unique_ptr<UIManager> instance;
  return instance;
}

// Tests `node`, then enters its widget children only.
engine::Node* seekWidgets(engine::Node* node, const std::string& name) {
  if (node->getName() == name) return node;
  for (const auto& child : node->getChildren()) {
    // A child that is no widget hides its whole subtree from the search.
    if (!engine::Widget::isWidget(child.get())) continue;
    if (engine::Node* hit = seekWidgets(child.get(), name)) return hit;
  }
  return nullptr;
}

}  // namespace

UIManager::UIManager() : kxclass("UIManager") { say("UIManager:ctor"); }

UIManager& UIManager::getInstance() {
  auto& slot = instanceSlot();
  if (!slot) slot.reset(new UIManager());
  return *slot;
}

void UIManager::destroyInstance() {
  // Compared before the reset, so that `uiManager` is not left pointing at a freed object.
  if (uiManager == instanceSlot().get()) uiManager = nullptr;
  instanceSlot().reset();
}

// The root itself is not tested, and its direct children are tested whatever their kind; the
// widget filter starts one level deeper.
engine::Node* UIManager::seekNodeByName(engine::Node* root, const std::string& name) const {
  if (!root) return nullptr;
  for (const auto& child : root->getChildren()) {
    if (engine::Node* hit = seekWidgets(child.get(), name)) return hit;
  }
  return nullptr;
}

// Unlike the name search, this tests the starting node too and enters children of every kind.
engine::Node* UIManager::seekNodeByTag(engine::Node* node, int tag) const {
  if (!node) return nullptr;
  if (node->getTag() == tag) return node;
  for (const auto& child : node->getChildren()) {
    if (engine::Node* hit = seekNodeByTag(child.get(), tag)) return hit;
  }
  return nullptr;
}

bool UIManager::removeUI(UIBase* window, engine::Scene* scene) {
  say("UIManager:removeUI", window ? window->getName() : std::string(), scene ? scene->getName() : std::string("nil"));
  // Without a scene the running one is used; the log line above has already shown "nil".
  if (!scene) scene = engine::Director::instance().getRunningScene().get();
  auto it = windows_.find(scene);
  if (it == windows_.end() || it->second.empty()) {
    engine::Log::error("没有UI可以弹出");
    return false;
  }
  auto& list = it->second;
  auto pos = std::find_if(list.begin(), list.end(), [window](const std::weak_ptr<UIBase>& w) {
    // An expired entry locks to null, so a null `window` matches the first dead entry, which is
    // then erased with nothing to detach.
    return w.lock().get() == window;
  });
  if (pos == list.end()) {
    engine::Log::error("没有UI可以弹出");
    return false;
  }
  list.erase(pos);
  if (window) window->removeFromParent();
  return true;
}

}  // namespace kx
