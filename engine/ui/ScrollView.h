#pragma once
// A clipping view over an inner container that the finger drags within bounds. Children added
// to the scroll view go into the inner container, at its coordinates. The inner container is
// never smaller than the view. A drag that passes kDragThreshold from where the touch began
// scrolls, and cancels the press of the child widget under the finger.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Panel.h"

namespace engine {

class ScrollView : public Widget {
 public:
  enum class Direction { Vertical, Horizontal };
  static constexpr float kDragThreshold = 10;

  ScrollView();
  static std::shared_ptr<ScrollView> create() { return std::make_shared<ScrollView>(); }

  void setContentSize(const Size& size) override;

  // The inner container: its size is clamped to at least the view's; when it changes, the
  // content keeps its distance from the view's top.
  void setInnerContainerSize(const Size& size);
  const Size& getInnerContainerSize() const { return inner_->getContentSize(); }
  Panel* getInnerContainer() const { return inner_.get(); }
  const Vec2& getInnerContainerPosition() const { return inner_->getPosition(); }
  // Placed within the scroll bounds.
  void setInnerContainerPosition(const Vec2& position);

  void setDirection(Direction d) { direction_ = d; }
  Direction getDirection() const { return direction_; }
  void setBounceEnabled(bool on) { bounce_ = on; }
  bool isBounceEnabled() const { return bounce_; }

  // The top of the content at the top of the view (and its left edge at the left).
  void jumpToTop();
  // The same, moved over `seconds`; `attenuated` slows towards the end.
  void scrollToTop(float seconds, bool attenuated = true);
  bool isAutoScrolling() const { return autoScrolling_; }
  bool isDragging() const { return dragging_; }

  // Children live in the inner container. These hide Node's versions of the same name, so
  // calls through a ScrollView reach the container's rows.
  void addChild(const Node::Ptr& child) { inner_->addChild(child); }
  void addChild(const Node::Ptr& child, int localZOrder) { inner_->addChild(child, localZOrder); }
  void addChild(const Node::Ptr& child, int localZOrder, int tag) { inner_->addChild(child, localZOrder, tag); }
  void addChild(const Node::Ptr& child, int localZOrder, const std::string& name) {
    inner_->addChild(child, localZOrder, name);
  }
  const std::vector<Node::Ptr>& getChildren() const { return inner_->getChildren(); }
  size_t getChildrenCount() const { return inner_->getChildrenCount(); }
  Node* getChildByName(const std::string& name) const { return inner_->getChildByName(name); }
  Node* getChildByTag(int tag) const { return inner_->getChildByTag(tag); }
  void removeChild(Node* child, bool cleanup = true) { inner_->removeChild(child, cleanup); }
  void removeAllChildren(bool cleanup = true) { inner_->removeAllChildren(cleanup); }

 protected:
  bool onTouchBegan(const Touch& touch) override;
  void onTouchMoved(const Touch& touch) override;
  void onTouchEnded(const Touch& touch) override;
  void onTouchCancelled(const Touch& touch) override;
  bool interceptsChildTouches() const override { return true; }
  void interceptTouchEvent(TouchPhase phase, Widget* sender, const Touch& touch) override;

 private:
  // True when `touch` is the touch already followed (began in this same dispatch below).
  bool followsSameTouch(const Touch& touch) const;
  void beginTracking(const Vec2& location);
  void trackMove(const Vec2& location);
  bool isTrackedChild(const Widget* sender) const;
  void endTracking();
  // The lowest and highest inner-container positions on each axis.
  Vec2 minOffset() const;
  Vec2 maxOffset() const { return Vec2(0, 0); }
  Vec2 clampToBounds(const Vec2& p, float slack) const;
  void startAutoScroll(const Vec2& target, float seconds, bool attenuated);
  void stopAutoScroll();
  void stepAutoScroll(float dt);

  std::shared_ptr<Panel> inner_;
  Direction direction_ = Direction::Vertical;
  bool bounce_ = false;

  // The touch being followed: began on the view itself or on a widget inside it.
  bool tracking_ = false;
  bool trackingSelf_ = false;
  // The widgets inside that claimed the touch; the first one's phases drive the drag.
  std::vector<std::weak_ptr<Node>> pressed_;
  bool dragging_ = false;
  Vec2 startLocation_;
  Vec2 lastLocation_;

  bool autoScrolling_ = false;
  bool autoAttenuated_ = false;
  Vec2 autoFrom_, autoTo_;
  float autoSeconds_ = 0, autoElapsed_ = 0;
};

}  // namespace engine
