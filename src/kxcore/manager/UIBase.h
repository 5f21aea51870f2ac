#pragma once
// The base of every screen, panel, list cell and popup: a full-screen dimming background
// `layerBg` that handles touches by the click type, under a content layer `layerAnim` that
// holds the loaded layouts. A window is made with `create<T>()`, attached to the node that
// opens it and leaves by removing itself.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Layer.h"
#include "engine/base/LayerColor.h"
#include "engine/base/Touch.h"
#include "engine/layout/LayoutTimeline.h"
#include "kxcore/kxclass.h"

namespace engine {
class TouchListener;
}

namespace kx {

// Pop types: what the window stack would do with the previous top window.
inline constexpr int UIPopTypeClosePre = 0;
inline constexpr int UIPopTypeHidePre = 1;
inline constexpr int UIPopTypeShowDirect = 2;

// Click types: what the background does with a touch that reaches it.
inline constexpr int UIClickTypeNomal = 0;        // claims and swallows it
inline constexpr int UIClickTypeThroughable = 1;  // lets it through to what lies below, unless dimmed
inline constexpr int UIClickTypeClose = 3;        // swallows it and closes the window when it ends

class UIBase : public engine::Layer, public kxclass {
 public:
  // Constructs the window, then runs its creation hook.
  template <class T, class... Args>
  static std::shared_ptr<T> create(Args&&... args) {
    auto window = std::make_shared<T>(std::forward<Args>(args)...);
    static_cast<UIBase*>(window.get())->onCreate();
    return window;
  }

  // A window class passes its own name; one that passes none answers "UIBase".
  explicit UIBase(std::string className = "UIBase");
  ~UIBase() override;

  // Loads a layout file into the content layer at the visible size, with its timeline bound
  // but not playing. Never fails: a file that cannot be read gives an empty layout.
  UIBase* addCsbFile(const std::string& path);

  // The node of the loaded layouts with that name (see UIManager::seekNodeByName), else, when
  // `tagText` is a number, the node with that tag; else null and one "未找到组件" line.
  // `kind` is only logged.
  engine::Node* getComponent(const std::string& name, const std::string& kind = "",
                             const std::string& tagText = "");
  template <class T>
  T* getComponent(const std::string& name, const std::string& kind = "", const std::string& tagText = "") {
    return dynamic_cast<T*>(getComponent(name, kind, tagText));
  }

  // Appends the direct children of `node` to `list` and gives it; none without a node.
  std::shared_ptr<std::vector<engine::Node*>> seekNodeChildRen(
      engine::Node* node, std::shared_ptr<std::vector<engine::Node*>> list = nullptr) const;

  void setPopType(int type) { popType_ = type; }
  int getPopType() const { return popType_; }
  void setClickType(int type) { clickType_ = type; }
  int getClickType() const { return clickType_; }

  // Moves the content layer; the window node and its background stay in place.
  void setPosition(float x, float y);
  void setPosition(const engine::Vec2& point);

  // Plays the pop-out (content layer to 1.1 in 0.08 s, then to 0 in 0.08 s), makes the window
  // invisible and asks the window stack to remove it, which refuses: the window stays attached.
  bool close();
  // True from a close until its pop-out has finished.
  bool isClosing() const { return closing_; }

  // Stores the window that opened this one.
  virtual void setParent(const std::shared_ptr<engine::Node>& opener) { parent = opener; }

  std::shared_ptr<engine::LayerColor> layerBg;
  std::shared_ptr<engine::Layer> layerAnim;
  std::vector<std::shared_ptr<engine::Node>> uiNodes;  // loaded layout roots, in load order
  bool isUIBase = true;
  bool popAnimation = true;
  // The opener; usually, but not always, the node's parent in the scene tree.
  std::weak_ptr<engine::Node> parent;

 protected:
  // Every window class loads its layout, binds its widgets and sets its types here.
  virtual void onCreate() = 0;

 private:
  bool onBackgroundTouch(engine::TouchPhase phase, const engine::Touch& touch);
  void finishClose();

  int popType_ = UIPopTypeShowDirect;
  int clickType_ = UIClickTypeClose;
  bool closing_ = false;
  std::shared_ptr<engine::TouchListener> bgListener_;
  std::vector<std::shared_ptr<engine::LayoutTimeline>> timelines_;
};

}  // namespace kx
