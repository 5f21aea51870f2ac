#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/tools/QuadTree.h"
#include "engine/io/Log.h"

namespace {

using kx::CollisionRect;
using kx::QuadTree;

std::unique_ptr<QuadTree> battleTree() {
  auto tree = QuadTree::create(0, 0, 960, 640);
  for (int i = 0; i < 3; ++i) tree->subdivide();
  return tree;
}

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
  const QuadTree& lowerLeft = *tree->children[0]->children[0]->children[0];
  EXPECT_EQ(lowerLeft.width, 120);
  EXPECT_EQ(lowerLeft.height, 80);
  const QuadTree& upperRight = *tree->children[3];
  EXPECT_EQ(upperRight.left, 480);
  EXPECT_EQ(upperRight.bottom, 320);
  EXPECT_EQ(tree->children[1]->left, 480);
  EXPECT_EQ(tree->children[1]->bottom, 0);
}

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
  EXPECT_EQ(tree->getCollidableObjects(everywhere).size(), c.leaves);
}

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
  ASSERT_TRUE(kx::checkCollsion(bullet, target));
  found = tree->getCollidableObjects(target);
  EXPECT_EQ(std::count(found.begin(), found.end(), &bullet), 1);

  found = tree->getCollidableObjects(bullet);
  EXPECT_EQ(std::count(found.begin(), found.end(), &bullet), 0);
}

TEST(QuadTreeTest, RemoveAllObjectsEmptiesLeavesAndKeepsStructure) {
  auto tree = battleTree();
  CollisionRect a{100, 100, 10, 10}, b{800, 600, 50, 50};
  tree->addObject(&a);
  tree->addObject(&b);
  tree->removeAllObjects();
  EXPECT_TRUE(tree->getCollidableObjects({480, 320, 960, 640}).empty());
  EXPECT_EQ(tree->leafCount(), 64u);
  EXPECT_TRUE(tree->addObject(&a));  // filing again after emptying is fine
}

TEST(QuadTreeTest, RefusesTheSameObjectTwice) {
  engine::LogCapture log;
  auto tree = battleTree();
  CollisionRect a{100, 100, 10, 10};
  EXPECT_TRUE(tree->addObject(&a));
  EXPECT_FALSE(tree->addObject(&a));
  EXPECT_TRUE(log.hasError("You cannot add the same object twice to a QuadTree"));
  EXPECT_EQ(tree->getCollidableObjects({100, 100, 10, 10}).size(), 1u);
}

}  // namespace
