/*
 * Checks the quadtree that narrows a hit test down to nearby rectangles. Filing puts a rectangle's
 * address in every leaf its extent covers, and a query collects what is held by the leaves it
 * reaches, so an object in two of those leaves comes back twice. The helpers here walk the tree
 * child by child and give the plain answer that the tree's own must equal. Since addresses are
 * filed, a rectangle has to stay in place as long as the tree is asked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "app/tools/QuadTree.h"
#include "engine/io/Log.h"

namespace {

using kx::CollisionRect;
using kx::QuadTree;

// Each subdivide splits all present leaves in four, so three calls give 4 × 4 × 4 = 64 leaves of
// 960 / 8 = 120 by 640 / 8 = 80.
std::unique_ptr<QuadTree> battleTree() {
  auto tree = QuadTree::create(0, 0, 960, 640);
  for (int i = 0; i < 3; ++i) tree->subdivide();
  return tree;
}

// Collects the leaves that hold this very object, compared by address, in child order; the lowest
// left leaf of a block therefore comes first.
void leavesHolding(const QuadTree& node, QuadTree::Object object, std::vector<const QuadTree*>& out) {
  if (node.isLeaf()) {
    if (std::count(node.objects.begin(), node.objects.end(), object)) out.push_back(&node);
    return;
  }
  for (const auto& child : node.children) leavesHolding(*child, object, out);
}

TEST(QuadTreeTest, ThreeSubdivisionsGiveSixtyFourLeavesInOrder) {
  auto tree = battleTree();
  EXPECT_EQ(tree->leafCount(), 64u);
  // Child 0 is the lower left quarter, 1 the lower right and 3 the upper right.
  const QuadTree& lowerLeft = *tree->children[0]->children[0]->children[0];
  EXPECT_EQ(lowerLeft.width, 120);
  EXPECT_EQ(lowerLeft.height, 80);
  const QuadTree& upperRight = *tree->children[3];
  EXPECT_EQ(upperRight.left, 480);
  EXPECT_EQ(upperRight.bottom, 320);
  EXPECT_EQ(tree->children[1]->left, 480);
  EXPECT_EQ(tree->children[1]->bottom, 0);
}

// A rectangle and the number of leaves it belongs in. firstLeft and firstBottom are the corner of
// the first such leaf and are not looked at when there is none.
struct FilingCase {
  const char* name;
  CollisionRect rect;
  size_t leaves;
  float firstLeft, firstBottom;
};

class QuadTreeFiling : public ::testing::TestWithParam<FilingCase> {};

TEST_P(QuadTreeFiling, FilesByExtent) {
  const FilingCase& c = GetParam();
  auto tree = battleTree();
  tree->addObject(&c.rect);
  std::vector<const QuadTree*> leaves;
  leavesHolding(*tree, &c.rect, leaves);
  ASSERT_EQ(leaves.size(), c.leaves);
  if (!leaves.empty()) {
    EXPECT_EQ(leaves[0]->left, c.firstLeft);
    EXPECT_EQ(leaves[0]->bottom, c.firstBottom);
  }
  CollisionRect everywhere{480, 320, 2000, 2000};
  // A query over the whole tree returns an object once for each leaf that holds it, so the count
  // equals the leaves.
  EXPECT_EQ(tree->getCollidableObjects(everywhere).size(), c.leaves);
}

// Rectangles are given by their centre. 125, 85 with size 10 spans 120 to 130 and 80 to 90: it
// touches the leaves left and below without entering them and is filed once. Moved to 120, 80 it
// spans 115 to 125 and 75 to 85 and lies in four. A bottom side at 645 - 5 = 640 just touches the
// top of the tree and is filed nowhere.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuadTreeFiling,
    ::testing::Values(FilingCase{"inside_one_leaf", {125, 85, 10, 10}, 1, 120, 80},
                      FilingCase{"across_column_edge", {120, 40, 10, 10}, 2, 0, 0},
                      FilingCase{"across_a_corner", {120, 80, 10, 10}, 4, 0, 0},
                      FilingCase{"left_of_screen", {-6, 300, 10, 10}, 0, 0, 0},
                      FilingCase{"above_screen", {300, 645, 10, 10}, 0, 0, 0},
                      FilingCase{"off_the_right_after_a_step", {991.5f, 300, 20, 10}, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuadTreeTest, QueryReturnsCandidatesOncePerLeafAndNeverItself) {
  auto tree = battleTree();
  CollisionRect spanning{120, 40, 10, 10};
  CollisionRect bullet{300, 300, 10, 20};
  tree->addObject(&spanning);
  tree->addObject(&bullet);

  CollisionRect bothLeaves{120, 40, 200, 20};
  auto found = tree->getCollidableObjects(bothLeaves);
  EXPECT_EQ(std::count(found.begin(), found.end(), &spanning), 2);

  // A target that touches the bullet reaches the bullet's leaf row.
  CollisionRect target{300, 330, 20, 40};
  // The bullet's top, 300 + 10, and the target's bottom, 330 - 20, meet exactly at 310, and
  // checkCollsion counts that as a hit. The tree must therefore offer the bullet.
  ASSERT_TRUE(kx::checkCollsion(bullet, target));
  found = tree->getCollidableObjects(target);
  EXPECT_EQ(std::count(found.begin(), found.end(), &bullet), 1);

  found = tree->getCollidableObjects(bullet);
  EXPECT_EQ(std::count(found.begin(), found.end(), &bullet), 0);
}

// Rectangles off the whole pixels still cover every pixel they reach: a bullet that overlaps a
// target by a fraction of a pixel across a leaf edge is a candidate, in both directions.
TEST(QuadTreeTest, FractionalOverlapAcrossALeafEdgeIsACandidate) {
  auto tree = battleTree();
  CollisionRect bullet{465.707f, 300, 30, 10};  // x 450.707 to 480.707, left of the edge at 480
  CollisionRect target{500.599f, 300, 40, 10};  // x 480.599 to 520.599
  // They share just x 480.599 to 480.707. If the bullet's right side were cut down to 480, it
  // would be filed left of the edge alone and the target would miss it.
  ASSERT_TRUE(kx::checkCollsion(bullet, target));
  tree->addObject(&bullet);
  tree->addObject(&target);
  auto found = tree->getCollidableObjects(target);
  EXPECT_EQ(std::count(found.begin(), found.end(), &bullet), 1);
  found = tree->getCollidableObjects(bullet);
  EXPECT_EQ(std::count(found.begin(), found.end(), &target), 1);
}

TEST(QuadTreeTest, RemoveAllObjectsEmptiesLeavesAndKeepsStructure) {
  auto tree = battleTree();
  CollisionRect a{100, 100, 10, 10}, b{800, 600, 50, 50};
  tree->addObject(&a);
  tree->addObject(&b);
  // This must also forget which objects were filed, or filing a again below would be refused as a
  // duplicate.
  tree->removeAllObjects();
  EXPECT_TRUE(tree->getCollidableObjects({480, 320, 960, 640}).empty());
  EXPECT_EQ(tree->leafCount(), 64u);
  EXPECT_TRUE(tree->addObject(&a));  // filing again after emptying is fine
}

// What a plain descent gives: the candidates of every leaf the query reaches, in order.
void descend(const QuadTree& node, const CollisionRect& query, std::vector<QuadTree::Object>& out) {
  // The query is skipped by address, so an equal rectangle stored elsewhere is still a candidate.
  if (node.isLeaf()) {
    for (auto* object : node.objects)
      if (object != &query) out.push_back(object);
    return;
  }
  for (const auto& child : node.children)
    if (child->overlaps(query)) descend(*child, query, out);
}

void leavesOf(const QuadTree& node, std::vector<const QuadTree*>& out) {
  if (node.isLeaf()) {
    out.push_back(&node);
    return;
  }
  for (const auto& child : node.children) leavesOf(*child, out);
}

// The area of a tree and how often it is subdivided; depth 5 gives 4 to the power 5 = 1024 leaves.
struct TreeShape {
  const char* name;
  float left, bottom, width, height;
  int depth;
};

class QuadTreeShapes : public ::testing::TestWithParam<TreeShape> {};

// Filing and queries go straight to the leaves an extent covers; whatever the tree's shape
// (even, odd sizes that lose pixels, a fractional origin), they must agree with a descent.
TEST_P(QuadTreeShapes, LeavesReachedAgreeWithADescent) {
  const TreeShape& shape = GetParam();
  auto tree = QuadTree::create(shape.left, shape.bottom, shape.width, shape.height);
  for (int i = 0; i < shape.depth; ++i) tree->subdivide();
  // A fixed seed gives the same rectangles in every run. They may start up to 40 outside the tree,
  // and sizes go down to 0.
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> x(shape.left - 40, shape.left + shape.width + 40);
  std::uniform_real_distribution<float> y(shape.bottom - 40, shape.bottom + shape.height + 40);
  std::uniform_int_distribution<int> size(0, 90);
  std::vector<CollisionRect> rects;
  for (int i = 0; i < 400; ++i) rects.push_back({x(rng), y(rng), float(size(rng)), float(size(rng))});
  // Edges on whole and half pixels, a rectangle over everything and one that is not a number.
  for (float edge : {0.0f, 0.5f, 1.0f}) {
    rects.push_back({shape.left + shape.width / 2 + edge, shape.bottom + shape.height / 4 - edge, 1, 1});
    rects.push_back({shape.left + edge, shape.bottom + edge, 2, 2});
  }
  rects.push_back({shape.left + shape.width / 2, shape.bottom + shape.height / 2, 1e9f, 1e9f});
  rects.push_back({std::nanf(""), 10, 5, 5});
  // Filing starts after the last push_back: the tree keeps addresses, and a growing vector would
  // move its elements.
  for (const auto& rect : rects) tree->addObject(&rect);

  // The same rectangles filed in one call land in the same leaves.
  auto together = QuadTree::create(shape.left, shape.bottom, shape.width, shape.height);
  for (int i = 0; i < shape.depth; ++i) together->subdivide();
  together->addObjects(rects.data(), rects.size());

  std::vector<const QuadTree*> leaves, leavesTogether;
  leavesOf(*tree, leaves);
  leavesOf(*together, leavesTogether);
  ASSERT_EQ(leaves.size(), leavesTogether.size());
  for (size_t i = 0; i < leaves.size(); ++i) {
    const QuadTree* leaf = leaves[i];
    std::vector<QuadTree::Object> expected;
    for (const auto& rect : rects)
      if (leaf->overlaps(rect)) expected.push_back(&rect);
    // The lists are compared in order too, so a leaf must keep its objects in the order of filing,
    // whether they came singly or together.
    EXPECT_EQ(leaf->objects, expected) << "leaf at " << leaf->left << "," << leaf->bottom;
    EXPECT_EQ(leavesTogether[i]->objects, expected) << "filed together, leaf at " << leaf->left << "," << leaf->bottom;
  }
  for (const auto& query : rects) {
    std::vector<QuadTree::Object> expected, overlapping;
    descend(*tree, query, expected);
    EXPECT_EQ(tree->getCollidableObjects(query), expected);
    std::vector<QuadTree::Object> expectedHits;
    for (auto* object : expected)
      if (kx::checkCollsion(*object, query)) expectedHits.push_back(object);
    // Must visit the candidates that pass checkCollsion, in the same order and with the same
    // repeats as the descent.
    tree->forEachOverlapping(query, [&](QuadTree::Object object) { overlapping.push_back(object); });
    EXPECT_EQ(overlapping, expectedHits);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, QuadTreeShapes,
                         ::testing::Values(TreeShape{"battle", 0, 0, 960, 640, 3},
                                           TreeShape{"odd_sizes", 0, 0, 965, 643, 3},
                                           TreeShape{"fractional_origin", 10.5f, -20.25f, 300, 200, 2},
                                           TreeShape{"one_level", 0, 0, 100, 100, 1},
                                           TreeShape{"deep", -480, -320, 960, 640, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// A subtree subdivided on its own leaves the leaves at two depths: the tree still answers as a
// descent does.
TEST(QuadTreeTest, UnevenTreeAnswersAsADescent) {
  auto tree = battleTree();
  // The lower right quarter now has leaves of 60 × 40 and the rest keep 120 × 80, so no single
  // grid step fits the whole tree.
  tree->children[1]->subdivide();
  CollisionRect a{720, 100, 30, 30}, b{100, 100, 30, 30}, query{700, 110, 200, 200};
  tree->addObject(&a);
  tree->addObject(&b);
  std::vector<QuadTree::Object> expected;
  descend(*tree, query, expected);
  EXPECT_EQ(tree->getCollidableObjects(query), expected);
  // a spans x 705 to 735, across the edge at 720, while y 85 to 115 stays within the row from 80
  // to 120.
  EXPECT_EQ(std::count(expected.begin(), expected.end(), &a), 2);  // a spans two of the finer leaves
}

TEST(QuadTreeTest, RefusesTheSameObjectTwice) {
  engine::LogCapture log;
  auto tree = battleTree();
  CollisionRect a{100, 100, 10, 10};
  EXPECT_TRUE(tree->addObject(&a));
  EXPECT_FALSE(tree->addObject(&a));
  EXPECT_TRUE(log.hasError("You cannot add the same object twice to a QuadTree"));
  // The refused call must leave nothing behind; the query has the same values as a but another
  // address, so a is not skipped as the query itself.
  EXPECT_EQ(tree->getCollidableObjects({100, 100, 10, 10}).size(), 1u);
}

}  // namespace
