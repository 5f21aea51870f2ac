/*
 * Turns the touches of one listener into a press: Began claims it, Moved updates the highlight,
 * and Ended or Cancelled closes it. touchActive_ holds from the claim to the end. pressCancelled_
 * marks a press cut short by cancelTouch, after which the remaining phases still reach the
 * intercepting ancestor but no longer this widget's own listener. On a move the ancestor is told
 * first, so a cancel made there suppresses the widget's own Moved event.
 */
#include "engine/ui/Widget.h"

#include "engine/base/TouchListener.h"

namespace engine {

Widget::Widget() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Widget::~Widget() = default;

void Widget::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) setHighlighted(false);
}

void Widget::setSwallowTouches(bool swallow) {
  swallow_ = swallow;
  if (listener_) listener_->setSwallowTouches(swallow);
}

bool Widget::hitTest(const Vec2& world) const {
  Vec2 local = convertToNodeSpace(world);
  const Size& size = getContentSize();
  return Rect(0, 0, size.width, size.height).containsPoint(local);
}

bool Widget::isClippingParentContainsPoint(const Vec2& world) const {
  for (const Node* p = getParent(); p; p = p->getParent()) {
    const auto* w = dynamic_cast<const Widget*>(p);
    if (w && w->isClippingEnabled() && !w->hitTest(world)) return false;
  }
  return true;
}

bool Widget::acceptsTouchAt(const Vec2& world) const {
  return touchEnabled_ && enabled_ && isVisibleInTree() && hitTest(world) &&
         isClippingParentContainsPoint(world);
}

void Widget::onEnter() {
  // A listener that is still attached is kept, so entering again does not register a second one.
  if (!listener_ || !listener_->isAttached()) registerListener();
}

void Widget::registerListener() {
  auto listener = TouchListener::create();
  listener->setSwallowTouches(swallow_);
  // The widget owns the listener through listener_, so a strong pointer in these callbacks would
  // form a cycle and neither would be freed. Once the widget is gone, lock() gives null and a
  // touch is simply not claimed.
  std::weak_ptr<Node> weak = weak_from_this();
  listener->onBegan = [weak](const Touch& t) {
    auto self = weak.lock();
    return self && static_cast<Widget*>(self.get())->onTouchBegan(t);
  };
  listener->onMoved = [weak](const Touch& t) {
    if (auto self = weak.lock()) static_cast<Widget*>(self.get())->onTouchMoved(t);
  };
  listener->onEnded = [weak](const Touch& t) {
    if (auto self = weak.lock()) static_cast<Widget*>(self.get())->onTouchEnded(t);
  };
  listener->onCancelled = [weak](const Touch& t) {
    if (auto self = weak.lock()) static_cast<Widget*>(self.get())->onTouchCancelled(t);
  };
  listener_ = addTouchListener(listener);
}

bool Widget::onTouchBegan(const Touch& touch) {
  if (!acceptsTouchAt(touch.location)) return false;
  touchActive_ = true;
  pressCancelled_ = false;
  touchBegan_ = touchMoved_ = touch.location;
  setHighlighted(true);
  propagateToParent(TouchPhase::Began, touch);
  fireTouchEvent(TouchEventType::Began);
  return true;
}

void Widget::onTouchMoved(const Touch& touch) {
  if (!touchActive_) return;
  touchMoved_ = touch.location;
  propagateToParent(TouchPhase::Moved, touch);
  if (pressCancelled_) return;
  setHighlighted(hitTest(touch.location));
  fireTouchEvent(TouchEventType::Moved);
}

void Widget::onTouchEnded(const Touch& touch) {
  if (!touchActive_) return;
  // Cleared before the ancestor is told, so a cancelTouch made from its interceptor returns early
  // and the release is decided once, below.
  touchActive_ = false;
  touchEnded_ = touch.location;
  propagateToParent(TouchPhase::Ended, touch);
  if (pressCancelled_) {
    pressCancelled_ = false;
    return;
  }
  bool inside = hitTest(touch.location) && isClippingParentContainsPoint(touch.location);
  setHighlighted(false);
  if (inside)
    releaseUpEvent();
  else
    cancelUpEvent();
}

void Widget::onTouchCancelled(const Touch& touch) {
  if (!touchActive_) return;
  touchActive_ = false;
  touchEnded_ = touch.location;
  propagateToParent(TouchPhase::Cancelled, touch);
  if (pressCancelled_) {
    pressCancelled_ = false;
    return;
  }
  setHighlighted(false);
  cancelUpEvent();
}

void Widget::cancelTouch() {
  if (!touchActive_ || pressCancelled_) return;
  // Set before the listener runs, so a second cancelTouch from inside it does nothing.
  // touchActive_ stays true, which lets the ancestor go on following the drag.
  pressCancelled_ = true;
  setHighlighted(false);
  cancelUpEvent();
}

void Widget::releaseUpEvent() {
  fireTouchEvent(TouchEventType::Ended);
  if (clickFn_) {
    // The copy keeps the callable alive if the click listener replaces itself while it runs.
    ClickFn fn = clickFn_;
    fn(this);
  }
}

void Widget::cancelUpEvent() { fireTouchEvent(TouchEventType::Cancelled); }

void Widget::interceptTouchEvent(TouchPhase, Widget*, const Touch&) {}

void Widget::fireTouchEvent(TouchEventType type) {
  if (!touchEventFn_) return;
  TouchEventFn fn = touchEventFn_;  // the listener may replace itself
  fn(this, type);
}

void Widget::setHighlighted(bool on) {
  if (highlighted_ == on) return;
  highlighted_ = on;
  onPressStateChanged();
}

void Widget::propagateToParent(TouchPhase phase, const Touch& touch) {
  for (Node* p = getParent(); p; p = p->getParent()) {
    auto* w = dynamic_cast<Widget*>(p);
    if (!w || !w->interceptsChildTouches()) continue;
    // Holds the ancestor for the length of the call, in case the handler removes it from the tree.
    // Only the nearest intercepting ancestor is told.
    std::shared_ptr<Node> keep = w->ptr();
    w->interceptTouchEvent(phase, this, touch);
    return;
  }
}

}  // namespace engine
