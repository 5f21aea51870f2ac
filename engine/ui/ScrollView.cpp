/*
 * Moves an inner panel behind a clipping view, by a followed touch or by a timed scroll. Touches
 * come in two ways: through the view's own handlers when it claims the touch itself, and through
 * interceptTouchEvent when a widget inside has claimed it. Both ways feed beginTracking, trackMove
 * and endTracking, and trackingSelf_ tells which one is in charge. The scroll offset is simply the
 * inner panel's position, zero or negative on each axis while within bounds. A new touch or a new
 * placement stops a running timed scroll.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// How far a bouncing view may be dragged past its bounds, as a part of the view's extent.
constexpr float kBounceSlack = 0.25f;
constexpr float kBounceBackSeconds = 0.2f;

}  // namespace

ScrollView::ScrollView() : inner_(Panel::create()) {
  setAnchorPoint(Vec2(0, 0));
  setTouchEnabled(true);
  setClippingEnabled(true);
  inner_->setAnchorPoint(Vec2(0, 0));
  // The qualified call makes the panel a child of the view; ScrollView::addChild would try to put
  // the panel into itself.
  Node::addChild(inner_);
}

void ScrollView::setContentSize(const Size& size) {
  // The gap is how far the content's top lies above the view's top, and must be taken before
  // either size changes. With a view 100 high and content 300 high at y = -200 it is 0; growing
  // the view to 150 then gives y = 150 + 0 - 300 = -150, with the top still aligned.
  float gap = inner_->getPositionY() + inner_->getContentSize().height - getContentSize().height;
  Widget::setContentSize(size);
  Size innerSize(std::max(inner_->getContentSize().width, size.width),
                 std::max(inner_->getContentSize().height, size.height));
  inner_->setContentSize(innerSize);
  inner_->setPosition(clampToBounds(Vec2(inner_->getPositionX(), size.height + gap - innerSize.height), 0));
}

void ScrollView::setInnerContainerSize(const Size& size) {
  const Size& view = getContentSize();
  float gap = inner_->getPositionY() + inner_->getContentSize().height - view.height;
  Size innerSize(std::max(size.width, view.width), std::max(size.height, view.height));
  inner_->setContentSize(innerSize);
  inner_->setPosition(clampToBounds(Vec2(inner_->getPositionX(), view.height + gap - innerSize.height), 0));
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
  // A running scroll would overwrite the new position at its next step.
  stopAutoScroll();
  inner_->setPosition(clampToBounds(position, 0));
}

Vec2 ScrollView::minOffset() const {
  const Size& view = getContentSize();
  const Size& inner = inner_->getContentSize();
  // Content 300 high in a view 100 high gives a lowest y of -200, which shows its top, while y = 0
  // shows its bottom. Content no larger than the view gives 0 and cannot move.
  return Vec2(std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height));
}

Vec2 ScrollView::clampToBounds(const Vec2& p, float slack) const {
  Vec2 lo = minOffset(), hi = maxOffset();
  const Size& view = getContentSize();
  // With a slack of 0.25 and a view 100 high, a y range of -200..0 widens to -225..25.
  float sx = slack * view.width, sy = slack * view.height;
  return Vec2(std::clamp(p.x, lo.x - sx, hi.x + sx), std::clamp(p.y, lo.y - sy, hi.y + sy));
}

void ScrollView::jumpToTop() {
  stopAutoScroll();
  inner_->setPosition(Vec2(0, minOffset().y));
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
  startAutoScroll(Vec2(0, minOffset().y), seconds, attenuated);
}

// ---------------------------------------------------------------- touches

bool ScrollView::onTouchBegan(const Touch& touch) {
  if (!acceptsTouchAt(touch.location)) return false;
  // A touch already followed through a child is claimed too, so that it is swallowed here.
  if (followsSameTouch(touch)) return true;
  pressed_.clear();
  trackingSelf_ = true;
  beginTracking(touch.location);
  fireTouchEvent(TouchEventType::Began);
  return true;
}

void ScrollView::onTouchMoved(const Touch& touch) {
  // While a child's phases drive the drag, the view's own events for the same touch stop here;
  // otherwise one move would be applied twice.
  if (!tracking_ || !trackingSelf_) return;
  trackMove(touch.location);
  fireTouchEvent(TouchEventType::Moved);
}

void ScrollView::onTouchEnded(const Touch&) {
  if (!tracking_ || !trackingSelf_) return;
  endTracking();
  fireTouchEvent(TouchEventType::Ended);
}

void ScrollView::onTouchCancelled(const Touch&) {
  if (!tracking_ || !trackingSelf_) return;
  endTracking();
  fireTouchEvent(TouchEventType::Cancelled);
}

void ScrollView::interceptTouchEvent(TouchPhase phase, Widget* sender, const Touch& touch) {
  if (!isTouchEnabled() || !isEnabled() || !isVisibleInTree()) return;
  switch (phase) {
    case TouchPhase::Began:
      // The first widget to claim a touch starts the tracking; others claiming the same touch only
      // join the list, so that a drag can cancel them too.
      if (!followsSameTouch(touch) || trackingSelf_) {
        pressed_.clear();
        trackingSelf_ = false;
        beginTracking(touch.location);
      }
      pressed_.push_back(sender->weak_from_this());
      break;
    case TouchPhase::Moved:
      if (isTrackedChild(sender)) trackMove(touch.location);
      break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      if (isTrackedChild(sender)) endTracking();
      break;
  }
}

bool ScrollView::isTrackedChild(const Widget* sender) const {
  return tracking_ && !trackingSelf_ && !pressed_.empty() && pressed_.front().lock().get() == sender;
}

bool ScrollView::followsSameTouch(const Touch& touch) const {
  if (!tracking_ || startLocation_ != touch.startLocation) return false;
  if (trackingSelf_) return true;
  auto first = pressed_.empty() ? nullptr : pressed_.front().lock();
  auto* child = static_cast<Widget*>(first.get());
  // Tracking whose first child is gone, not running or no longer touch-active counts as over, so a
  // new touch from the same point starts afresh.
  return child && child->isRunning() && child->isTouchActive();
}

void ScrollView::beginTracking(const Vec2& location) {
  stopAutoScroll();
  tracking_ = true;
  dragging_ = false;
  startLocation_ = lastLocation_ = location;
}

void ScrollView::trackMove(const Vec2& location) {
  if (!dragging_) {
    // lastLocation_ stays at the start until the threshold is passed, so the first scrolling step
    // covers the whole way: a finger found 12 units away moves the content by 12, one exactly 10
    // away moves nothing.
    if (location.distance(startLocation_) <= kDragThreshold) return;
    dragging_ = true;
    // The loop walks a copy, so it stays valid if handling a cancel reaches endTracking, which
    // clears pressed_.
    std::vector<std::weak_ptr<Node>> pressed = pressed_;
    for (auto& weak : pressed)
      if (auto child = weak.lock()) static_cast<Widget*>(child.get())->cancelTouch();
  }
  Vec2 delta = location - lastLocation_;
  lastLocation_ = location;
  Vec2 p = inner_->getPosition();
  if (direction_ == Direction::Vertical)
    p.y += delta.y;
  else
    p.x += delta.x;
  inner_->setPosition(clampToBounds(p, bounce_ ? kBounceSlack : 0));
}

void ScrollView::endTracking() {
  tracking_ = false;
  trackingSelf_ = false;
  pressed_.clear();
  dragging_ = false;
  // A bouncing drag can leave the content outside its strict bounds; it then glides back to the
  // nearest position inside.
  Vec2 inside = clampToBounds(inner_->getPosition(), 0);
  if (inside != inner_->getPosition()) startAutoScroll(inside, kBounceBackSeconds, true);
}

// ---------------------------------------------------------------- automatic scrolling

void ScrollView::startAutoScroll(const Vec2& target, float seconds, bool attenuated) {
  stopAutoScroll();
  // The negated test also catches NaN, and it keeps stepAutoScroll from dividing by a zero
  // duration.
  if (!(seconds > 0)) {
    inner_->setPosition(target);
    return;
  }
  autoScrolling_ = true;
  autoAttenuated_ = attenuated;
  autoFrom_ = inner_->getPosition();
  autoTo_ = target;
  autoSeconds_ = seconds;
  autoElapsed_ = 0;
  // The callback given to the inner panel holds the view weakly, since the view owns that panel
  // and a strong pointer could keep both alive. The view must be owned by a shared_ptr for the
  // steps to run.
  std::weak_ptr<Node> weak = weak_from_this();
  inner_->scheduleUpdate([weak](float dt) {
    if (auto self = weak.lock()) static_cast<ScrollView*>(self.get())->stepAutoScroll(dt);
  });
}

void ScrollView::stopAutoScroll() {
  if (!autoScrolling_) return;
  autoScrolling_ = false;
  inner_->unscheduleUpdate();
}

void ScrollView::stepAutoScroll(float dt) {
  if (!autoScrolling_) return;
  autoElapsed_ += dt;
  float t = std::min(1.0f, autoElapsed_ / autoSeconds_);
  // The attenuated curve is a cubic ease-out: at half the time it has covered 1 - 0.125 = 0.875 of
  // the way.
  float eased = autoAttenuated_ ? 1 - std::pow(1 - t, 3.0f) : t;
  inner_->setPosition(autoFrom_ + (autoTo_ - autoFrom_) * eased);
  // The tolerance ends the scroll even when rounding in the summed time leaves t just under 1, and
  // the target is then set exactly.
  if (t >= 1.0f - 1e-4f) {
    inner_->setPosition(autoTo_);
    stopAutoScroll();
  }
}

}  // namespace engine
