#include "app/tools/VisibleRows.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace kx {
namespace {

struct Filling {
  engine::ScrollView* list;
  size_t count;
  float pitch;
  float left;
  VisibleRows::MakeRow make;
  std::vector<bool> made;

  // Makes the rows within a view's height of what the view shows now.
  void makeNearRows() {
    const float view = list->getContentSize().height;
    const float top = list->getInnerContainerSize().height;
    // Where the top of the view and its bottom fall in the inner container.
    const float viewTop = view - list->getInnerContainerPosition().y;
    const float fromTop = top - viewTop - view;  // distance of the margin's top from the content's top
    const float toTop = top - viewTop + 2 * view;
    const auto first = static_cast<size_t>(std::max(0.0f, std::floor(fromTop / pitch)));
    const auto last = static_cast<size_t>(std::clamp(std::ceil(toTop / pitch), 0.0f, static_cast<float>(count)));
    for (size_t index = first; index < last; ++index) {
      if (made[index]) continue;
      made[index] = true;
      engine::Node::Ptr row = make(index);
      if (!row) continue;
      row->setPosition(left, top - pitch * static_cast<float>(index + 1));
      list->addChild(row);
    }
  }
};

}  // namespace

void VisibleRows::fill(engine::ScrollView& list, size_t count, float pitch, float left, MakeRow make) {
  list.removeAllChildren();
  list.setInnerContainerSize(engine::Size(list.getContentSize().width, pitch * static_cast<float>(count)));
  list.jumpToTop();
  if (count == 0 || pitch <= 0) return;
  auto filling = std::make_shared<Filling>(Filling{&list, count, pitch, left, std::move(make), std::vector<bool>(count)});
  filling->makeNearRows();
  // The watcher lives among the rows: filling the list again, or closing it, ends it.
  auto watcher = engine::Node::create();
  watcher->setVisible(false);
  watcher->scheduleUpdate([filling](float) { filling->makeNearRows(); });
  list.addChild(watcher);
}

}  // namespace kx
