#include "app/tools/QuadTree.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Log.h"

namespace kx {
namespace {

// The pixel extent of a rectangle: from its lower-left corner over width and height pixels,
// both far ends included.
struct Extent {
  float x0, y0, x1, y1;
};

Extent extentOf(const CollisionRect& rect) {
  float x0 = rect.x - rect.width / 2;
  float y0 = rect.y - rect.height / 2;
  return {x0, y0, x0 + rect.width - 1, y0 + rect.height - 1};
}

}  // namespace

QuadTree::QuadTree(float l, float b, float w, float h) : left(l), bottom(b), width(w), height(h) {}

void QuadTree::subdivide() {
  if (!isLeaf()) {
    for (auto& child : children) child->subdivide();
    return;
  }
  objects.clear();
  float hw = std::floor(width / 2);
  float hh = std::floor(height / 2);
  children.reserve(4);
  children.push_back(create(left, bottom, hw, hh));
  children.push_back(create(left + hw, bottom, hw, hh));
  children.push_back(create(left, bottom + hh, hw, hh));
  children.push_back(create(left + hw, bottom + hh, hw, hh));
}

bool QuadTree::overlaps(const CollisionRect& rect) const {
  Extent e = extentOf(rect);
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
  if (isLeaf()) {
    if (std::find(objects.begin(), objects.end(), object) != objects.end()) {
      engine::Log::error("You cannot add the same object twice to a QuadTree");
      return false;
    }
    objects.push_back(object);
    return true;
  }
  bool ok = true;
  for (const auto& child : children) {
    if (child->overlaps(*object)) ok = child->addObject(object) && ok;
  }
  return ok;
}

void QuadTree::removeAllObjects() {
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
