#pragma once
// A fixed-depth region quadtree over collision rectangles: a broad phase that gives every
// filed rectangle whose pixel extent shares a pixel with the query's extent (and perhaps
// more). Objects are filed in leaves only and held by address: the caller keeps them alive
// until the next `removeAllObjects`.
#include <memory>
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

  // A leaf gets four children (lower-left, lower-right, upper-left, upper-right); a node with
  // children subdivides each child.
  void subdivide();
  // Files the object into every leaf whose region overlaps its extent; refuses, with an error
  // line, an object a leaf already holds. False when it was refused somewhere.
  bool addObject(Object object);
  // Empties every leaf; the structure stays.
  void removeAllObjects();
  // Candidates for the query, once per leaf reached; the query itself is left out.
  std::vector<Object> getCollidableObjects(const CollisionRect& query) const;
  // The same, appended to `out` (lets a caller reuse one buffer).
  void getCollidableObjects(const CollisionRect& query, std::vector<Object>& out) const;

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
  static Extent extentOf(const CollisionRect& rect);
  bool overlaps(const Extent& e) const;
  bool file(Object object, const Extent& e);
  // A second filing in a leaf is told without searching it: objects filed in ascending address
  // order (as from one array) are new by that order alone; otherwise the leaf keeps its objects
  // in an open-addressed set (a power of two in size, at most half full) until it is emptied.
  bool fileInLeaf(Object object);
  bool remember(Object object);
  std::vector<Object> slots_;
  bool hashed_ = false;
};

}  // namespace kx
