#pragma once
// The window stack `kx::uiManager`. Windows attach directly to their openers, so the stack
// holds none: what it does at run time is the node search behind `UIBase::getComponent` and
// refusing the removal that a closing window asks for.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Node.h"
#include "kxcore/kxclass.h"

namespace engine {
class Scene;
}

namespace kx {

class UIBase;

class UIManager : public kxclass {
 public:
  // The one window stack, made on the first call.
  static UIManager& getInstance();
  // Drops the window stack; the next getInstance makes a fresh one (start-up rebuilds it).
  static void destroyInstance();

  // The first node named `name` under `root`: each direct child of the root, whatever its
  // kind, then below it widgets only, a parent before its children. The root is not tested.
  engine::Node* seekNodeByName(engine::Node* root, const std::string& name) const;
  // The first node tagged `tag` in the subtree of `node`, the node included, any kind.
  engine::Node* seekNodeByTag(engine::Node* node, int tag) const;

  // Takes a closing window off the stack of `scene` (the running scene when none is given).
  // No window is ever on it, so this logs the refusal and gives false.
  bool removeUI(UIBase* window, engine::Scene* scene = nullptr);

 private:
  UIManager();

  // The windows of each scene, in stack order. Nothing enters it.
  std::map<const engine::Scene*, std::vector<std::weak_ptr<UIBase>>> windows_;
};

// The window stack of the game (set by start-up).
inline UIManager* uiManager = nullptr;

}  // namespace kx
