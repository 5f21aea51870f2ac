#pragma once
// The scene-graph node: a tree of shared_ptr-owned nodes. A parent owns its children; the
// back pointer to the parent is plain and is cleared when the parent goes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Affine.h"
#include "engine/base/Color3B.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

class Action;
class Scene;
class TouchListener;
class KeyListener;

class Node : public std::enable_shared_from_this<Node> {
 public:
  using Ptr = std::shared_ptr<Node>;
  using Callback = std::function<void()>;
  using UpdateFn = std::function<void(float dt)>;

  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Node::create() or Node::create<Sprite>(args...).
  template <class T = Node, class... Args>
  static std::shared_ptr<T> create(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
  }

  // --- identity ---
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }

  // --- children ---
  // Children are kept in draw order: local z, then order of arrival (equal z: later above).
  void addChild(const Ptr& child);
  void addChild(const Ptr& child, int localZOrder);
  void addChild(const Ptr& child, int localZOrder, int tag);
  void addChild(const Ptr& child, int localZOrder, const std::string& name);
  const std::vector<Ptr>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }
  Node* getChildByName(const std::string& name) const;  // direct children, first match
  Node* getChildByTag(int tag) const;
  Ptr getChildPtrByName(const std::string& name) const;
  Ptr getChildPtrByTag(int tag) const;
  // A removed node is detached at once and released at the end of the current frame, so code
  // still running inside a callback may go on using it.
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  // Removes each of these children as removeChild would, closing up the rest in one pass (the
  // others are skipped).
  void removeChildren(const std::vector<Node*>& children, bool cleanup = true);
  void removeFromParent(bool cleanup = true);
  Node* getParent() const { return parent_; }
  // The scene at the root of this node's tree, or null.
  Scene* getScene();
  Ptr ptr() { return shared_from_this(); }

  void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZ_; }
  unsigned long long getOrderOfArrival() const { return arrival_; }

  // --- geometry ---
  void setPosition(const Vec2& p) { position_ = p; }
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return position_; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }

  void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return anchor_; }
  Vec2 getAnchorPointInPoints() const;
  // When set, the position places the lower-left corner; scale and rotation still pivot on the
  // anchor (layers and scenes: full-screen at the origin, scaled about their centre).
  void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return contentSize_; }

  void setScale(float s);
  void setScale(float sx, float sy);
  void setScaleX(float sx);
  void setScaleY(float sy);
  float getScale() const { return scaleX_; }  // the x scale
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }

  // Degrees, clockwise. setRotation turns both axes; the skew rotations turn one axis each.
  void setRotation(float degrees);
  float getRotation() const { return rotationX_; }
  void setRotationSkewX(float degrees);
  void setRotationSkewY(float degrees);
  float getRotationSkewX() const { return rotationX_; }
  float getRotationSkewY() const { return rotationY_; }
  // Shear angles in degrees.
  void setSkewX(float degrees);
  void setSkewY(float degrees);
  float getSkewX() const { return skewX_; }
  float getSkewY() const { return skewY_; }

  // Local (content box, lower-left at 0,0) to parent space.
  Affine getNodeToParentTransform() const;
  Affine getNodeToWorldTransform() const;
  Affine getWorldToNodeTransform() const;
  Vec2 convertToWorldSpace(const Vec2& local) const;
  Vec2 convertToNodeSpace(const Vec2& world) const;
  // The same, with the local point relative to the anchor.
  Vec2 convertToWorldSpaceAR(const Vec2& local) const;
  Vec2 convertToNodeSpaceAR(const Vec2& world) const;
  // The content box in the parent's space (axis-aligned after rotation and scale).
  Rect getBoundingBox() const;
  // The content box in world space.
  Rect getWorldBoundingBox() const;
  // The world position of the anchor.
  Vec2 getWorldPosition() const { return convertToWorldSpaceAR(Vec2()); }

  // --- appearance (drawn by the front end, which walks the tree itself) ---
  void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }
  // Visible with every ancestor.
  bool isVisibleInTree() const;
  virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
  uint8_t getOpacity() const { return opacity_; }
  // Own opacity × the parent's displayed opacity / 255 (cascades down the tree).
  uint8_t getDisplayedOpacity() const;
  virtual void setColor(const Color3B& color) { color_ = color; }
  const Color3B& getColor() const { return color_; }
  // Own colour × the parent's displayed colour / 255, per channel.
  Color3B getDisplayedColor() const;
  void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
  bool isCascadeColorEnabled() const { return cascadeColor_; }

  // --- life in the running tree ---
  // True between entering a running tree (a scene that the director runs) and leaving it.
  bool isRunning() const { return running_; }
  // True after removal with cleanup, until the node is added to a parent again.
  bool isCleanedUp() const { return cleanedUp_; }
  void setOnEnterCallback(Callback fn) { onEnterCallback_ = std::move(fn); }
  void setOnExitCallback(Callback fn) { onExitCallback_ = std::move(fn); }
  // Stops this node's and its descendants' actions, frame update and listeners.
  void cleanup();

  // --- actions (they advance only while the node is running and the director is not paused;
  // an action run on a node outside the running tree starts when the node enters) ---
  std::shared_ptr<Action> runAction(std::shared_ptr<Action> action);
  // Stopping an action that already finished, or that belongs to another node, does nothing.
  void stopAction(const std::shared_ptr<Action>& action);
  void stopActionByTag(int tag);
  void stopAllActions();
  std::shared_ptr<Action> getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;
  const std::vector<std::shared_ptr<Action>>& actions() const { return actions_; }

  // --- frame update (once a frame, after actions and timers, in order of (re)start) ---
  // Without a function the virtual update() runs. Starting it again re-appends it at the end.
  void scheduleUpdate(UpdateFn fn = {});
  void unscheduleUpdate();
  bool isUpdateScheduled() const { return updateSerial_ != 0; }
  virtual void update(float dt);

  // --- listeners (removed by cleanup) ---
  std::shared_ptr<TouchListener> addTouchListener(std::shared_ptr<TouchListener> listener);
  void removeTouchListener(const std::shared_ptr<TouchListener>& listener);
  void removeAllTouchListeners();
  const std::vector<std::shared_ptr<TouchListener>>& touchListeners() const { return touchListeners_; }
  std::shared_ptr<KeyListener> addKeyListener(std::shared_ptr<KeyListener> listener);
  void removeKeyListener(const std::shared_ptr<KeyListener>& listener);
  void removeAllKeyListeners();
  const std::vector<std::shared_ptr<KeyListener>>& keyListeners() const { return keyListeners_; }

 protected:
  // Notifications; the engine has already updated its own state when they run.
  virtual void onEnter() {}
  virtual void onExit() {}

 private:
  friend class Director;
  friend class ActionManager;
  friend class Scheduler;

  // A child's place in the draw order. A node with many children keeps them beside `children_`
  // so that finding a child's place reads that array only, not every sibling it passes.
  static constexpr size_t kKeyedFrom = 32;
  struct ChildKey {
    int z;
    unsigned long long arrival;
  };
  void insertChild(const Ptr& child, int z);
  std::vector<Ptr>::iterator findChild(const Node* child);
  void eraseChildAt(size_t at);
  void enterTree();
  void exitTree();
  void finishAction(const std::shared_ptr<Action>& action);
  void endAction(const std::shared_ptr<Action>& action);

  std::string name_;
  int tag_ = -1;
  Node* parent_ = nullptr;
  std::vector<Ptr> children_;
  std::vector<ChildKey> childKeys_;  // empty until the children first reach kKeyedFrom
  int localZ_ = 0;
  unsigned long long arrival_ = 0;

  Vec2 position_;
  Vec2 anchor_;
  bool ignoreAnchor_ = false;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotationX_ = 0, rotationY_ = 0;
  float skewX_ = 0, skewY_ = 0;

  bool visible_ = true;
  uint8_t opacity_ = 255;
  Color3B color_;
  bool cascadeOpacity_ = true;
  bool cascadeColor_ = true;

  bool running_ = false;
  bool cleanedUp_ = false;
  bool detaching_ = false;  // marked by removeChildren for its closing pass
  Callback onEnterCallback_;
  Callback onExitCallback_;

  std::vector<std::shared_ptr<Action>> actions_;
  bool inActionManager_ = false;
  unsigned long long updateSerial_ = 0;
  bool updatePending_ = false;  // scheduled before the node had an owner (in a constructor)
  std::shared_ptr<UpdateFn> updateFn_;

  std::vector<std::shared_ptr<TouchListener>> touchListeners_;
  std::vector<std::shared_ptr<KeyListener>> keyListeners_;
};

}  // namespace engine
