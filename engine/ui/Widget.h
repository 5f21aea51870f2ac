#pragma once
// The base of every widget. A widget takes touches through its own one-by-one listener on the
// touch dispatcher: it claims a touch that begins inside its content box while it is
// touch-enabled, enabled, visible with every ancestor and inside every clipping ancestor, and
// passes the phases on to its touch-event listeners.
#include <functional>
#include <memory>

#include "engine/base/Node.h"
#include "engine/base/Touch.h"
#include "engine/ui/LayoutParameter.h"

namespace engine {

enum class TouchEventType { Began, Moved, Ended, Cancelled };

class Widget : public Node {
 public:
  using TouchEventFn = std::function<void(Widget* sender, TouchEventType type)>;
  using ClickFn = std::function<void(Widget* sender)>;

  Widget();
  ~Widget() override;
  static std::shared_ptr<Widget> create() { return std::make_shared<Widget>(); }

  // Works for any node.
  static Widget* asWidget(Node* node) { return dynamic_cast<Widget*>(node); }
  static bool isWidget(const Node* node) { return dynamic_cast<const Widget*>(node) != nullptr; }

  // A disabled widget shows its disabled look and takes no touches.
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
  bool isTouchEnabled() const { return touchEnabled_; }
  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const { return swallow_; }
  // True while a touch that this widget claimed is held inside it (the pressed look).
  bool isHighlighted() const { return highlighted_; }

  // A clipping widget draws its descendants only inside its content box, and they take
  // touches only there.
  void setClippingEnabled(bool on) { clipping_ = on; }
  bool isClippingEnabled() const { return clipping_; }
  // The content box in world space (what the front end clips to).
  Rect getClippingRect() const { return getWorldBoundingBox(); }

  // One listener of each kind; setting one replaces the previous.
  void addTouchEventListener(TouchEventFn fn) { touchEventFn_ = std::move(fn); }
  void addClickEventListener(ClickFn fn) { clickFn_ = std::move(fn); }

  // The world point lies inside this widget's content box.
  bool hitTest(const Vec2& world) const;
  // The world point lies inside every clipping ancestor.
  bool isClippingParentContainsPoint(const Vec2& world) const;
  // Everything a touch beginning at `world` needs to be claimed by this widget.
  bool acceptsTouchAt(const Vec2& world) const;

  // Ends the press of the touch this widget holds: its listener gets `Cancelled` and nothing
  // more of that touch. Used by scroll views once a drag starts.
  void cancelTouch();
  bool isTouchActive() const { return touchActive_; }

  const Vec2& getTouchBeganPosition() const { return touchBegan_; }
  const Vec2& getTouchMovePosition() const { return touchMoved_; }
  const Vec2& getTouchEndPosition() const { return touchEnded_; }

  void setLayoutParameter(const LayoutParameter& p) { layoutParameter_ = p; }
  const LayoutParameter& getLayoutParameter() const { return layoutParameter_; }

  // The widget's own touch listener (null until the widget first entered a running tree).
  const std::shared_ptr<TouchListener>& getTouchListener() const { return listener_; }

 protected:
  void onEnter() override;

  virtual bool onTouchBegan(const Touch& touch);
  virtual void onTouchMoved(const Touch& touch);
  virtual void onTouchEnded(const Touch& touch);
  virtual void onTouchCancelled(const Touch& touch);

  // A touch ended inside: `Ended`, then the click listener.
  virtual void releaseUpEvent();
  // A touch ended outside or was cancelled.
  virtual void cancelUpEvent();
  virtual void onPressStateChanged() {}
  // Containers that watch their descendants' touches (scroll views) answer true and get
  // every phase of a touch claimed below them through interceptTouchEvent.
  virtual bool interceptsChildTouches() const { return false; }
  virtual void interceptTouchEvent(TouchPhase phase, Widget* sender, const Touch& touch);

  void fireTouchEvent(TouchEventType type);
  void setHighlighted(bool on);

 private:
  void registerListener();
  void propagateToParent(TouchPhase phase, const Touch& touch);

  bool enabled_ = true;
  bool touchEnabled_ = false;
  bool swallow_ = true;
  bool highlighted_ = false;
  bool clipping_ = false;
  bool touchActive_ = false;
  bool pressCancelled_ = false;
  Vec2 touchBegan_, touchMoved_, touchEnded_;
  LayoutParameter layoutParameter_;
  TouchEventFn touchEventFn_;
  ClickFn clickFn_;
  std::shared_ptr<TouchListener> listener_;
};

}  // namespace engine
