/*
 * Splits a region into leaves and files rectangles by address in the leaves they touch, so that a
 * query looks through nearby ones. The tree is subdivided first and then filled, queried and
 * emptied in turn. On an evenly split tree the root builds a grid of its leaves at first use, and
 * filing, queries and emptying go through it; otherwise they descend through the children. Both
 * routes must reach the same leaves in the same order.
 */
#include "app/tools/QuadTree.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/io/Log.h"

namespace kx {


QuadTree::QuadTree(float l, float b, float w, float h) : left(l), bottom(b), width(w), height(h) {}

void QuadTree::subdivide() {
  // A split changes the set of leaves, so the root must rebuild its grid at the next use.
  root_->gridStale_ = true;
  if (!isLeaf()) {
    for (auto& child : children) child->subdivide();
    return;
  }
  // What this leaf held is dropped and not handed down to its children, so subdivide before
  // filing.
  objects.clear();
  slots_.clear();
  hashed_ = false;
  float hw = std::floor(width / 2);
  float hh = std::floor(height / 2);
  children.reserve(4);
  children.push_back(create(left, bottom, hw, hh));
  children.push_back(create(left + hw, bottom, hw, hh));
  children.push_back(create(left, bottom + hh, hw, hh));
  children.push_back(create(left + hw, bottom + hh, hw, hh));
  // A new node is its own root; this link makes inner nodes decline a grid and lets later splits
  // mark the real root.
  for (auto& child : children) child->root_ = root_;
}

bool QuadTree::overlaps(const CollisionRect& rect) const { return overlaps(extentOf(rect)); }

// Both ends are inclusive: a region from 0 with width 10 covers 0 to 9, so an extent starting at 9
// overlaps and one starting at 10 does not. An extent of NaNs fails the four comparisons and so
// counts as overlapping.
bool QuadTree::overlaps(const Extent& e) const {
  float rx1 = left + width - 1;
  float ry1 = bottom + height - 1;
  return !(e.x1 < left || e.y1 < bottom || rx1 < e.x0 || ry1 < e.y0);
}

std::vector<QuadTree*> QuadTree::check(const CollisionRect& rect) const {
  std::vector<QuadTree*> hits;
  for (const auto& child : children) {
    if (child->overlaps(rect)) hits.push_back(child.get());
  }
  return hits;
}

bool QuadTree::addObject(Object object) {
  if (!object) return false;
  const Extent e = extentOf(*object);
  const Grid* g = isLeaf() ? nullptr : grid();
  Cells cells{};
  if (!g || !cellsOf(*g, e, cells)) return file(object, e);
  QuadTree* const* row = g->leaves.data() + cells.r0 * g->side;
  if (cells.r1 - cells.r0 == 1 && cells.c1 - cells.c0 == 1) return row[cells.c0]->fileInLeaf(object);  // most do
  bool ok = true;
  for (size_t r = cells.r0; r < cells.r1; ++r, row += g->side) {
    // The call stands before `&& ok`, so a refusal in one leaf does not stop the filing in the
    // others.
    for (size_t c = cells.c0; c < cells.c1; ++c) ok = row[c]->fileInLeaf(object) && ok;
  }
  return ok;
}

const QuadTree::Grid* QuadTree::freshGrid() const {
  if (root_ != this) return nullptr;
  buildGrid();
  return grid_.get();
}

void QuadTree::buildGrid() const {
  // Cleared before the checks, so a tree that cannot have a grid is not examined again until its
  // next split.
  gridStale_ = false;
  grid_.reset();
  // Every leaf must lie at one depth: then a leaf's column is the path of its x choices and its
  // row the path of its y choices, and a descent reaches leaves in the order of that path.
  size_t depth = 0;
  for (const QuadTree* n = this; !n->isLeaf(); n = n->children[0].get()) ++depth;
  // The path takes two bits a level, so 15 levels fit into its 32 bits.
  if (depth == 0 || depth > 15) return;
  auto g = std::make_unique<Grid>();
  g->side = size_t{1} << depth;
  const size_t cells = g->side * g->side;
  g->leaves.assign(cells, nullptr);
  g->order.assign(cells, 0);
  bool even = true;
  auto walk = [&](auto& self, const QuadTree& node, size_t level, size_t col, size_t row, uint32_t path) -> void {
    if (!even) return;
    if (level == depth) {
      if (!node.isLeaf()) {
        even = false;
        return;
      }
      const size_t at = row * g->side + col;
      g->leaves[at] = const_cast<QuadTree*>(&node);
      g->order[at] = path;
      return;
    }
    if (node.children.size() != 4) {
      even = false;
      return;
    }
    // Bit 0 of the child index picks the column half and bit 1 the row half. At depth 2, child 3
    // and then child 1 give column 3, row 2 and path 3 * 4 + 1 = 13.
    for (size_t i = 0; i < 4; ++i)
      self(self, *node.children[i], level + 1, col * 2 + (i & 1), row * 2 + (i >> 1),
           static_cast<uint32_t>(path * 4 + i));
  };
  walk(walk, *this, 0, 0, 0, 0);
  if (!even) return;
  for (size_t i = 0; i < g->side; ++i) {
    const QuadTree& column = *g->leaves[i];
    const QuadTree& row = *g->leaves[i * g->side];
    g->columns.starts.push_back(column.left);
    g->columns.ends.push_back(column.left + column.width - 1);
    g->rows.starts.push_back(row.bottom);
    g->rows.ends.push_back(row.bottom + row.height - 1);
  }
  // The grid stands only if every leaf spans its column and its row exactly, in ascending order.
  for (size_t r = 0; r < g->side; ++r) {
    for (size_t c = 0; c < g->side; ++c) {
      const QuadTree& leaf = *g->leaves[r * g->side + c];
      if (leaf.left != g->columns.starts[c] || leaf.left + leaf.width - 1 != g->columns.ends[c] ||
          leaf.bottom != g->rows.starts[r] || leaf.bottom + leaf.height - 1 != g->rows.ends[r])
        return;
    }
  }
  // Spans may leave gaps but must not overlap or run backwards; the negated comparisons also turn
  // away NaN.
  for (const Axis* axis : {&g->columns, &g->rows}) {
    for (size_t i = 0; i < g->side; ++i) {
      if (!(axis->ends[i] >= axis->starts[i]) || (i > 0 && !(axis->starts[i] > axis->ends[i - 1]))) return;
    }
  }
  if (!g->columns.build() || !g->rows.build()) return;
  grid_ = std::move(g);
}

bool QuadTree::Axis::build() {
  constexpr float kLongest = 1 << 16;  // longer axes are left to a descent
  auto whole = [](float v) { return std::floor(v) == v && std::fabs(v) < kLongest; };
  if (!std::all_of(starts.begin(), starts.end(), whole) || !std::all_of(ends.begin(), ends.end(), whole))
    return false;
  firstPixel = static_cast<int>(starts.front());
  const int lastPixel = static_cast<int>(ends.back());
  below = static_cast<float>(firstPixel - 1);
  above = static_cast<float>(lastPixel + 1);
  // The extra pixel at both ends gives clamped extents outside the axis an empty range. With spans
  // 0 to 9 and 10 to 19, pixel -1 holds 0 and 0 and pixel 20 holds 2 and 2, while an extent 5 to
  // 12 gets first 0 and last 2.
  for (int p = firstPixel - 1; p <= lastPixel + 1; ++p) {
    const float at = static_cast<float>(p);
    firstEndingFrom.push_back(
        static_cast<uint32_t>(std::lower_bound(ends.begin(), ends.end(), at) - ends.begin()));
    startedBy.push_back(static_cast<uint32_t>(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin()));
  }
  return true;
}

bool QuadTree::file(Object object, const Extent& e) {
  if (isLeaf()) return fileInLeaf(object);
  bool ok = true;
  for (const auto& child : children) {
    if (child->overlaps(e)) ok = child->file(object, e) && ok;
  }
  return ok;
}

bool QuadTree::fileOutOfOrder(Object object) {
  if (!hashed_) {
    hashed_ = true;
    slots_.clear();  // the next remember sizes the set and takes in the objects filed so far
  }
  // Must run before the push, since `remember` sizes the set for one object more than `objects`
  // holds.
  if (!remember(object)) {
    engine::Log::error("You cannot add the same object twice to a QuadTree");
    return false;
  }
  objects.push_back(object);
  return true;
}

bool QuadTree::remember(Object object) {
  if (slots_.size() < 2 * (objects.size() + 1)) {
    slots_.assign(std::bit_ceil(std::max<size_t>(16, 4 * (objects.size() + 1))), nullptr);
    // The table now has at least four slots per object, so these inner calls do not grow it again.
    // With 10 objects filed and 16 slots, 22 are needed and 64 are made.
    for (Object kept : objects) remember(kept);
  }
  const size_t mask = slots_.size() - 1;
  std::uint64_t h = (reinterpret_cast<std::uintptr_t>(object) >> 3) * 0x9E3779B97F4A7C15ull;
  size_t i = static_cast<size_t>(h ^ (h >> 32)) & mask;
  // Null marks a free slot, which is why `addObject` refuses null; at least half the slots stay
  // free, so the probe ends.
  while (slots_[i]) {
    if (slots_[i] == object) return false;
    i = (i + 1) & mask;
  }
  slots_[i] = object;
  return true;
}

void QuadTree::removeAllObjects() {
  if (const Grid* g = isLeaf() ? nullptr : grid()) {
    for (QuadTree* leaf : g->leaves) leaf->removeAllObjects();
    return;
  }
  if (hashed_) std::fill(slots_.begin(), slots_.end(), nullptr);
  // An emptied leaf goes back to the cheaper test by ascending address.
  hashed_ = false;
  objects.clear();
  for (auto& child : children) child->removeAllObjects();
}

std::vector<QuadTree::Object> QuadTree::getCollidableObjects(const CollisionRect& query) const {
  std::vector<Object> out;
  getCollidableObjects(query, out);
  return out;
}

void QuadTree::getCollidableObjects(const CollisionRect& query, std::vector<Object>& out) const {
  forEachCollidable(query, [&out](Object object) { out.push_back(object); });
}

size_t QuadTree::leafCount() const {
  if (isLeaf()) return 1;
  size_t count = 0;
  for (const auto& child : children) count += child->leafCount();
  return count;
}

}  // namespace kx
