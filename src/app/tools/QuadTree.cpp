#include "app/tools/QuadTree.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/io/Log.h"

namespace kx {

QuadTree::Extent QuadTree::extentOf(const CollisionRect& rect) {
  float x0 = rect.x - rect.width / 2;
  float y0 = rect.y - rect.height / 2;
  return {x0, y0, x0 + rect.width - 1, y0 + rect.height - 1};
}

QuadTree::QuadTree(float l, float b, float w, float h) : left(l), bottom(b), width(w), height(h) {}

void QuadTree::subdivide() {
  if (!isLeaf()) {
    for (auto& child : children) child->subdivide();
    return;
  }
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
}

bool QuadTree::overlaps(const CollisionRect& rect) const { return overlaps(extentOf(rect)); }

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
  return file(object, extentOf(*object));
}

bool QuadTree::file(Object object, const Extent& e) {
  if (isLeaf()) return fileInLeaf(object);
  bool ok = true;
  for (const auto& child : children) {
    if (child->overlaps(e)) ok = child->file(object, e) && ok;
  }
  return ok;
}

bool QuadTree::fileInLeaf(Object object) {
  const auto address = [](Object o) { return reinterpret_cast<std::uintptr_t>(o); };
  if (!hashed_ && (objects.empty() || address(object) > address(objects.back()))) {
    objects.push_back(object);
    return true;
  }
  if (!hashed_) {
    hashed_ = true;
    slots_.clear();  // the next remember sizes the set and takes in the objects filed so far
  }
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
    for (Object kept : objects) remember(kept);
  }
  const size_t mask = slots_.size() - 1;
  std::uint64_t h = (reinterpret_cast<std::uintptr_t>(object) >> 3) * 0x9E3779B97F4A7C15ull;
  size_t i = static_cast<size_t>(h ^ (h >> 32)) & mask;
  while (slots_[i]) {
    if (slots_[i] == object) return false;
    i = (i + 1) & mask;
  }
  slots_[i] = object;
  return true;
}

void QuadTree::removeAllObjects() {
  if (hashed_) std::fill(slots_.begin(), slots_.end(), nullptr);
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
  if (isLeaf()) {
    for (Object object : objects) {
      if (object != &query) out.push_back(object);
    }
    return;
  }
  for (const auto& child : children) {
    if (child->overlaps(query)) child->getCollidableObjects(query, out);
  }
}

size_t QuadTree::leafCount() const {
  if (isLeaf()) return 1;
  size_t count = 0;
  for (const auto& child : children) count += child->leafCount();
  return count;
}

}  // namespace kx
