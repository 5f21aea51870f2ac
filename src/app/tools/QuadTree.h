#pragma once
// A fixed-depth region quadtree over collision rectangles: a broad phase that gives every
// filed rectangle whose pixel extent shares a pixel with the query's extent (and perhaps
// more). Objects are filed in leaves only and held by address: the caller keeps them alive
// until the next `removeAllObjects`.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "app/tools/CollisionRect.h"

namespace kx {

class QuadTree {
 public:
  using Object = const CollisionRect*;

  // `new`: a leaf covering x left..left+width-1 and y bottom..bottom+height-1.
  QuadTree(float left, float bottom, float width, float height);
  static std::unique_ptr<QuadTree> create(float left, float bottom, float width, float height) {
    return std::make_unique<QuadTree>(left, bottom, width, height);
  }
  QuadTree(const QuadTree&) = delete;
  QuadTree& operator=(const QuadTree&) = delete;

  // A leaf gets four children (lower-left, lower-right, upper-left, upper-right); a node with
  // children subdivides each child.
  void subdivide();
  // Files the object into every leaf whose region overlaps its extent; refuses, with an error
  // line, an object a leaf already holds. False when it was refused somewhere.
  bool addObject(Object object);
  // Files `count` objects laid out one after another from `first` (a CollisionRect or a type
  // made from one), in that order, as addObject would one by one. False when one was refused.
  template <class Rect>
  bool addObjects(const Rect* first, size_t count);
  // Empties every leaf; the structure stays.
  void removeAllObjects();
  // Candidates for the query, once per leaf reached; the query itself is left out.
  std::vector<Object> getCollidableObjects(const CollisionRect& query) const;
  // The same, appended to `out` (lets a caller reuse one buffer).
  void getCollidableObjects(const CollisionRect& query, std::vector<Object>& out) const;
  // The same candidates in the same order, each handed to `visit` instead of collected.
  template <class Visit>
  void forEachCollidable(const CollisionRect& query, Visit&& visit) const;
  // Of those candidates, in the same order, the ones that pass `checkCollsion` with the query.
  template <class Visit>
  void forEachOverlapping(const CollisionRect& query, Visit&& visit) const;

  // The children whose region overlaps the rectangle's extent.
  std::vector<QuadTree*> check(const CollisionRect& rect) const;
  // True when the rectangle's pixel extent overlaps this node's region.
  bool overlaps(const CollisionRect& rect) const;

  bool isLeaf() const { return children.empty(); }
  size_t leafCount() const;

  float left;
  float bottom;
  float width;
  float height;
  std::vector<Object> objects;
  std::vector<std::unique_ptr<QuadTree>> children;

 private:
  // The pixel extent of a rectangle: from its lower-left corner over width and height pixels,
  // both far ends included.
  struct Extent {
    float x0, y0, x1, y1;
  };
  // The columns (or rows) of a grid along one axis, each starting and ending on a whole pixel.
  struct Axis {
    std::vector<float> starts, ends;  // each span's first and last pixel, ascending
    // For each whole pixel from one before the first span to one after the last, the first span
    // that ends at or after it and the number of spans that start at or before it.
    int firstPixel = 0;
    std::vector<uint32_t> firstEndingFrom, startedBy;
    float below = 0, above = 0;  // the first and last pixel the tables hold

    // Makes the tables; false when a span does not lie on whole pixels (or the axis is too long).
    bool build();
    // The spans a pixel extent from..to overlaps, as first and one past the last: a span ends at
    // or after `from` when it ends at or after the first whole pixel from there, and starts at
    // or before `to` when it starts at or before the last whole pixel up to there.
    void spansByPixel(float from, float to, size_t& first, size_t& last) const {
      float f = from < below ? below : from;
      f = f > above ? above : f;
      float t = to < below ? below : to;
      t = t > above ? above : t;
      int up = static_cast<int>(f);
      up += static_cast<float>(up) < f;
      int down = static_cast<int>(t);
      down -= static_cast<float>(down) > t;
      first = firstEndingFrom[static_cast<size_t>(up - firstPixel + 1)];
      last = startedBy[static_cast<size_t>(down - firstPixel + 1)];
      last = last < first ? first : last;
    }
  };
  // The leaves of an evenly subdivided tree on whole pixels as a grid of columns and rows, so
  // that filing and queries reach the leaves an extent covers without descending. The leaves
  // are the tree's own.
  struct Grid {
    size_t side = 0;                // leaves per row and per column
    Axis columns, rows;
    std::vector<QuadTree*> leaves;  // by row * side + column
    std::vector<uint32_t> order;    // each leaf's place in a descent, by the same index
  };
  // The columns and rows an extent overlaps, as half-open ranges; false for an extent that
  // compares with nothing (a NaN), which only a descent handles as the tree always has.
  struct Cells {
    size_t c0, c1, r0, r1;
  };

  // A rectangle off the whole pixels covers each pixel it reaches into, so that two rectangles
  // that overlap always share a pixel; on whole pixels that is width pixels from the corner.
  static Extent extentOf(const CollisionRect& rect) {
    const float x0 = rect.x - rect.width / 2;
    const float y0 = rect.y - rect.height / 2;
    return {std::floor(x0), std::floor(y0), std::ceil(x0 + rect.width) - 1, std::ceil(y0 + rect.height) - 1};
  }
  bool overlaps(const Extent& e) const;
  bool file(Object object, const Extent& e);
  // A second filing in a leaf is told without searching it: objects filed in ascending address
  // order (as from one array) are new by that order alone; otherwise the leaf keeps its objects
  // in an open-addressed set (a power of two in size, at most half full) until it is emptied.
  __attribute__((always_inline)) bool fileInLeaf(Object object) {
    if (!hashed_ && (objects.empty() || reinterpret_cast<std::uintptr_t>(object) >
                                            reinterpret_cast<std::uintptr_t>(objects.back()))) {
      objects.push_back(object);
      return true;
    }
    return fileOutOfOrder(object);
  }
  bool fileOutOfOrder(Object object);
  bool remember(Object object);
  // The grid of this tree when this node is its root and it is evenly subdivided; else null.
  const Grid* grid() const { return root_ != this ? nullptr : gridStale_ ? freshGrid() : grid_.get(); }
  const Grid* freshGrid() const;
  void buildGrid() const;
  static bool cellsOf(const Grid& grid, const Extent& e, Cells& out);
  // Calls `leafVisit(leaf)` for every leaf the query reaches, in the order a descent reaches them.
  template <class LeafVisit>
  void forEachLeaf(const CollisionRect& query, LeafVisit&& leafVisit) const;
  template <class LeafVisit>
  void descend(const Extent& e, LeafVisit& leafVisit) const;

  std::vector<Object> slots_;
  bool hashed_ = false;
  QuadTree* root_ = this;
  mutable bool gridStale_ = true;
  mutable std::unique_ptr<Grid> grid_;
};

inline bool QuadTree::cellsOf(const Grid& g, const Extent& e, Cells& out) {
  // NaN anywhere (or infinities that cancel) leaves the extent to a descent.
  if (std::isnan(e.x0 + e.x1 + e.y0 + e.y1)) return false;
  g.columns.spansByPixel(e.x0, e.x1, out.c0, out.c1);
  g.rows.spansByPixel(e.y0, e.y1, out.r0, out.r1);
  return true;
}

template <class Rect>
bool QuadTree::addObjects(const Rect* first, size_t count) {
  const Grid* g = isLeaf() ? nullptr : grid();
  if (!g) {
    bool ok = true;
    for (size_t i = 0; i < count; ++i) ok = addObject(&first[i]) && ok;
    return ok;
  }
  const Axis& columns = g->columns;
  const Axis& rows = g->rows;
  QuadTree* const* leaves = g->leaves.data();
  const size_t side = g->side;
  bool ok = true;
  for (size_t i = 0; i < count; ++i) {
    const CollisionRect& rect = first[i];
    const Extent e = extentOf(rect);
    if (std::isnan(e.x0 + e.x1 + e.y0 + e.y1)) {
      ok = file(&rect, e) && ok;
      continue;
    }
    size_t c0, c1, r0, r1;
    columns.spansByPixel(e.x0, e.x1, c0, c1);
    rows.spansByPixel(e.y0, e.y1, r0, r1);
    if (c1 - c0 == 1 && r1 - r0 == 1) {  // most lie in one leaf
      ok = leaves[r0 * side + c0]->fileInLeaf(&rect) && ok;
      continue;
    }
    for (size_t r = r0; r < r1; ++r) {
      for (size_t c = c0; c < c1; ++c) ok = leaves[r * side + c]->fileInLeaf(&rect) && ok;
    }
  }
  return ok;
}

template <class LeafVisit>
void QuadTree::descend(const Extent& e, LeafVisit& leafVisit) const {
  if (isLeaf()) {
    leafVisit(*this);
    return;
  }
  for (const auto& child : children) {
    if (child->overlaps(e)) child->descend(e, leafVisit);
  }
}

template <class LeafVisit>
void QuadTree::forEachLeaf(const CollisionRect& query, LeafVisit&& leafVisit) const {
  if (isLeaf()) {
    leafVisit(*this);
    return;
  }
  const Extent e = extentOf(query);
  const Grid* g = grid();
  Cells cells{};
  constexpr size_t kSmall = 16;
  if (!g || !cellsOf(*g, e, cells) || (cells.c1 - cells.c0) * (cells.r1 - cells.r0) > kSmall) {
    for (const auto& child : children) {
      if (child->overlaps(e)) child->descend(e, leafVisit);
    }
    return;
  }
  // A descent reaches leaves in the order of their place in it: sort the few reached by it.
  std::array<std::pair<uint32_t, const QuadTree*>, kSmall> reached;
  size_t n = 0;
  for (size_t r = cells.r0; r < cells.r1; ++r) {
    for (size_t c = cells.c0; c < cells.c1; ++c) {
      const size_t at = r * g->side + c;
      reached[n++] = {g->order[at], g->leaves[at]};
    }
  }
  for (size_t i = 1; i < n; ++i) {
    for (size_t j = i; j > 0 && reached[j].first < reached[j - 1].first; --j) std::swap(reached[j], reached[j - 1]);
  }
  for (size_t i = 0; i < n; ++i) leafVisit(*reached[i].second);
}

template <class Visit>
void QuadTree::forEachCollidable(const CollisionRect& query, Visit&& visit) const {
  forEachLeaf(query, [&](const QuadTree& leaf) {
    for (Object object : leaf.objects) {
      if (object != &query) visit(object);
    }
  });
}

template <class Visit>
void QuadTree::forEachOverlapping(const CollisionRect& query, Visit&& visit) const {
  forEachLeaf(query, [&](const QuadTree& leaf) {
    for (Object object : leaf.objects) {
      if (checkCollsion(*object, query) && object != &query) visit(object);
    }
  });
}

}  // namespace kx
