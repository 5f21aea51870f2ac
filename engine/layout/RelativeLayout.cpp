/*
 * Positions widgets by their alignment and margins against the content size of their parent.
 * apply() walks the tree from the root down and calls place() on each node, which changes
 * positions but no sizes, so the sizes must be final beforehand.
 */
#include "engine/layout/RelativeLayout.h"

#include <cmath>

#include "engine/ui/Widget.h"

namespace engine {

void RelativeLayout::place(Node* node) {
  auto* widget = Widget::asWidget(node);
  if (!widget || !widget->getParent()) return;
  const LayoutParameter& p = widget->getLayoutParameter();
  if (!p.isActive()) return;
  const Size& parent = widget->getParent()->getContentSize();
  const Size& size = widget->getContentSize();
  // The absolute value keeps the extent positive for a mirrored widget with a negative scale.
  float w = size.width * std::fabs(widget->getScaleX());
  float h = size.height * std::fabs(widget->getScaleY());
  Vec2 anchor = widget->isIgnoreAnchorPointForPosition() ? Vec2(0, 0) : widget->getAnchorPoint();
  Vec2 pos = widget->getPosition();
  using H = LayoutParameter::Horizontal;
  using V = LayoutParameter::Vertical;
  // An axis set to None keeps its current coordinate. For Right with parent width 200, margin 10,
  // w 50 and anchor 0.5, x is 200 - 10 - 25 = 165.
  switch (p.horizontal) {
    case H::Left: pos.x = p.margin.left + anchor.x * w; break;
    case H::Right: pos.x = parent.width - p.margin.right - (1 - anchor.x) * w; break;
    case H::Center: pos.x = (parent.width - w) / 2 + anchor.x * w + p.margin.left - p.margin.right; break;
    case H::None: break;
  }
  switch (p.vertical) {
    case V::Bottom: pos.y = p.margin.bottom + anchor.y * h; break;
    case V::Top: pos.y = parent.height - p.margin.top - (1 - anchor.y) * h; break;
    case V::Center: pos.y = (parent.height - h) / 2 + anchor.y * h + p.margin.bottom - p.margin.top; break;
    case V::None: break;
  }
  widget->setPosition(pos);
}

void RelativeLayout::apply(Node* root) {
  if (!root) return;
  place(root);
  for (const auto& child : root->getChildren()) apply(child.get());
}

}  // namespace engine
