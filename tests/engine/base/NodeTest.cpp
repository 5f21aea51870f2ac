// Scene-graph order, transforms, cascading opacity and colour, enter/exit and cleanup.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Layer.h"
#include "engine/base/LayerColor.h"
#include "engine/base/SceneFixture.h"
#include "engine/base/TouchListener.h"
#include "engine/io/Log.h"

using namespace engine;

namespace {

class NodeTest : public enginetest::SceneFixture {};

// Joins the children's names in the order the parent keeps them, so with one-letter names the
// whole order can be compared as a single string.
std::string order(const Node& parent) {
  std::string out;
  for (const auto& c : parent.getChildren()) out += c->getName();
  return out;
}

TEST_F(NodeTest, ChildrenInZOrderThenArrival) {
  auto root = Node::create();
  // The children arrive as a, b, c, d, but b (-1) and d (0) sort in front of the two at z 5, which
  // gives "bdac".
  root->addChild(Node::create(), 5, "a");
  root->addChild(Node::create(), -1, "b");
  root->addChild(Node::create(), 5, "c");  // equal z: later above
  root->addChild(Node::create(), 0, "d");
  EXPECT_EQ(order(*root), "bdac");
  root->getChildByName("a")->setLocalZOrder(5);  // unchanged z keeps its place
  EXPECT_EQ(order(*root), "bdac");
  // Moving b from -1 to 5 counts as a new arrival, so it lands behind a and c even though it was
  // added before c.
  root->getChildByName("b")->setLocalZOrder(5);  // re-arrives on top of its z
  EXPECT_EQ(order(*root), "dacb");
  EXPECT_EQ(root->getChildByName("zz"), nullptr);

  // An integer as third argument sets the tag, where the string above sets the name. A lookup that
  // finds nothing gives null for both.
  root->addChild(Node::create(), 1, 42);
  EXPECT_EQ(root->getChildByTag(42)->getLocalZOrder(), 1);
  EXPECT_EQ(root->getChildByTag(43), nullptr);
}

// Both refused calls log one error and leave the existing parent links as they were.
TEST_F(NodeTest, AddingAParentedNodeOrAnAncestorIsRefused) {
  // The capture has to exist before the refused adds, or their error lines would not be counted.
  LogCapture log;
  auto a = Node::create(), b = Node::create();
  a->addChild(b);
  auto c = Node::create();
  // b already belongs to a, so c does not take it over; it would have to leave a first.
  c->addChild(b);
  EXPECT_EQ(b->getParent(), a.get());
  // a is b's parent, so this link would close a loop in the tree.
  b->addChild(a);
  EXPECT_EQ(a->getParent(), nullptr);
  EXPECT_EQ(log.errors().size(), 2u);
}

TEST_F(NodeTest, TransformsAnchorScaleRotationAndBack) {
  auto parent = addNode();
  parent->setPosition(100, 100);
  auto child = Node::create();
  child->setContentSize({40, 20});
  child->setAnchorPoint({0.5f, 0.5f});
  child->setPosition(10, 0);
  parent->addChild(child);

  // The parent stands at (100, 100) and the child at (10, 0) inside it, so the child's anchor is
  // at (110, 100) in the world.
  EXPECT_EQ(child->getWorldPosition(), Vec2(110, 100));
  // The bounding box is in the parent's space. With the anchor in the middle, a 40 by 20 node at
  // (10, 0) reaches 20 to each side and 10 up and down, so its corner is (-10, -10).
  EXPECT_EQ(child->getBoundingBox(), Rect(-10, -10, 40, 20));
  EXPECT_EQ(child->getWorldBoundingBox(), Rect(90, 90, 40, 20));

  child->setRotation(90);  // clockwise: the local x axis points down
  // The AR variant measures from the anchor point. A clockwise quarter turn takes (10, 0) to (0,
  // -10), which ends at (110, 90) from the anchor at (110, 100).
  Vec2 right = child->convertToWorldSpaceAR({10, 0});
  EXPECT_NEAR(right.x, 110, 1e-4);
  EXPECT_NEAR(right.y, 90, 1e-4);
  // The box stays parallel to the parent's axes, so a quarter turn swaps 40 by 20 into 20 by 40.
  // The tolerance covers rounding in the rotation.
  Rect box = child->getBoundingBox();
  EXPECT_NEAR(box.size.width, 20, 1e-4);
  EXPECT_NEAR(box.size.height, 40, 1e-4);

  child->setRotation(0);
  child->setScale(-2, 0.5f);  // mirrored
  // Without AR the point is measured from the lower left corner, (-20, -10) from the anchor.
  // Scaling by (-2, 0.5) makes that (40, -5), so the corner lands at (150, 95), on the right
  // because of the mirroring.
  Vec2 corner = child->convertToWorldSpace({0, 0});
  EXPECT_NEAR(corner.x, 150, 1e-4);
  EXPECT_NEAR(corner.y, 95, 1e-4);
  Vec2 back = child->convertToNodeSpace(corner);
  EXPECT_NEAR(back.x, 0, 1e-4);
  EXPECT_NEAR(back.y, 0, 1e-4);
  // A negative scale must still give a positive width: 40 * 2 = 80, centred on x 10 and so
  // starting at -30. The height is 20 * 0.5 = 10, starting at -5.
  EXPECT_EQ(child->getBoundingBox(), Rect(-30, -5, 80, 10));

  child->setScale(1);
  child->setSkewX(45);  // x' = x + y
  // (0, 10) skews to (10, 10), and adding the anchor's (110, 100) gives (120, 110).
  Vec2 top = child->convertToWorldSpaceAR({0, 10});
  EXPECT_NEAR(top.x, 120, 1e-3);
  EXPECT_NEAR(top.y, 110, 1e-3);
}

TEST_F(NodeTest, LayersSitAtTheOriginAndScaleAboutTheirCentre) {
  auto layer = Layer::create();
  scene->addChild(layer);
  EXPECT_EQ(layer->getContentSize(), Size(960, 640));
  EXPECT_EQ(layer->getBoundingBox(), Rect(0, 0, 960, 640));
  layer->setScale(0.5f);
  // Half of 960 by 640 is 480 by 320, and keeping the centre at (480, 320) puts the corner at
  // (240, 160). Scaling about the corner would have left it at (0, 0).
  EXPECT_EQ(layer->getBoundingBox(), Rect(240, 160, 480, 320));
  EXPECT_EQ(layer->convertToWorldSpace({480, 320}), Vec2(480, 320));

  auto dim = LayerColor::create(Color4B(0, 0, 0, 128));
  // The fourth component of the colour becomes the layer's opacity and the other three its colour.
  EXPECT_EQ(dim->getOpacity(), 128);
  EXPECT_EQ(dim->getColor(), Color3B::black());
  auto onDim = Node::create();
  dim->addChild(onDim);
  EXPECT_EQ(onDim->getDisplayedColor(), Color3B(255, 255, 255));  // a dim layer does not darken
  EXPECT_EQ(onDim->getDisplayedOpacity(), 255);                   // or fade what lies on it
  EXPECT_EQ(LayerColor::create(Color4B(255, 255, 255, 255), 100, 50)->getContentSize(), Size(100, 50));
}

TEST_F(NodeTest, OpacityAndColourCascade) {
  auto panel = addNode();
  auto box = Node::create();
  auto label = Node::create();
  panel->addChild(box);
  box->addChild(label);
  panel->setOpacity(128);
  box->setOpacity(128);
  // Opacities multiply down the tree as fractions of 255: 128 * 128 / 255 is 64.25, kept as 64.
  // The label's own 255 changes nothing.
  EXPECT_EQ(label->getDisplayedOpacity(), 64);
  EXPECT_EQ(box->getDisplayedOpacity(), 64);
  EXPECT_EQ(panel->getDisplayedOpacity(), 128);
  panel->setOpacity(0);
  EXPECT_EQ(label->getDisplayedOpacity(), 0);

  panel->setColor({106, 106, 106});
  label->setColor({255, 0, 128});
  // Colour cascades per channel in the same way: 255 * 106 / 255 = 106, 0 stays 0, and 128 * 106 /
  // 255 = 53.2 becomes 53. The box in between is still white and adds no tint.
  EXPECT_EQ(label->getDisplayedColor(), Color3B(106, 0, 53));
  // Switching the cascade off at the box cuts the panel's tint for what lies below it, so the
  // label is back to its own colour at once, without being set again.
  box->setCascadeColorEnabled(false);
  EXPECT_EQ(label->getDisplayedColor(), Color3B(255, 0, 128));
}

TEST_F(NodeTest, EnterAndExitEventsAndVisibilityInTree) {
  std::vector<std::string> events;
  auto parent = Node::create();
  auto child = Node::create();
  parent->addChild(child);
  parent->setOnEnterCallback([&] { events.push_back("parent enter"); });
  child->setOnEnterCallback([&] { events.push_back("child enter"); });
  parent->setOnExitCallback([&] { events.push_back("parent exit"); });
  child->setOnExitCallback([&] { events.push_back("child exit"); });
  // Having a parent is not enough: a node runs once its tree hangs in the running scene.
  EXPECT_FALSE(child->isRunning());
  scene->addChild(parent);
  EXPECT_TRUE(child->isRunning());
  // With false the nodes leave the scene but are not cleaned up, which lets the same subtree be
  // added again below.
  parent->removeFromParent(false);
  EXPECT_FALSE(child->isRunning());
  // Enter goes from child to parent and exit from parent to child, so a parent's callbacks can
  // count on children that have already entered and not yet exited.
  EXPECT_EQ(events, (std::vector<std::string>{"child enter", "parent enter", "parent exit", "child exit"}));
  EXPECT_FALSE(child->isCleanedUp());

  scene->addChild(parent);
  parent->setVisible(false);
  // The child's own flag stays true; visibility in the tree also takes in the ancestors.
  EXPECT_FALSE(child->isVisibleInTree());
  EXPECT_TRUE(child->isVisible());
  EXPECT_EQ(child->getScene(), scene.get());
  // The callbacks write into the local vector, so the parent leaves while that vector still
  // exists. TearDown runs after the locals are gone.
  parent->removeFromParent();
}

TEST_F(NodeTest, CleanupStopsActionsUpdatesAndListenersOfTheSubtree) {
  auto parent = addNode();
  auto child = Node::create();
  parent->addChild(child);
  int updates = 0;
  child->scheduleUpdate([&](float) { ++updates; });
  child->runAction(RepeatForever::create(RotateBy::create(1, 360)));
  auto listener = child->addTouchListener(TouchListener::create());
  // This one frame is the only one the child's update sees. The count is compared with 1 at the
  // very end, after 60 more frames.
  step(1);
  parent->removeFromParent();  // cleanup by default
  EXPECT_TRUE(child->isCleanedUp());
  EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(child->isUpdateScheduled());
  EXPECT_FALSE(listener->isAttached());
  // Removal without cleanup keeps them; they resume when the node is back.
  auto kept = addNode();
  // 60 units in one second is one unit per frame at 60 frames a second. The 30 frames spent
  // outside the scene must not count, so the node ends at 30 and not at 60.
  kept->runAction(MoveBy::create(1, {60, 0}));
  kept->removeFromParent(false);
  step(30);
  scene->addChild(kept);
  step(30);
  EXPECT_NEAR(kept->getPositionX(), 30, 1e-3);
  EXPECT_EQ(updates, 1);
}

// Weak pointers watch the nodes without owning them, and the inner block drops the local owners,
// so from there on the test itself keeps neither child alive.
TEST_F(NodeTest, RemoveAllChildrenAndReleaseAtFrameEnd) {
  auto parent = addNode();
  std::weak_ptr<Node> a, b;
  {
    auto na = Node::create(), nb = Node::create();
    a = na;
    b = nb;
    parent->addChild(na);
    parent->addChild(nb);
  }
  parent->removeAllChildren();
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  EXPECT_FALSE(a.expired());  // held until the frame ends
  step(1);
  EXPECT_TRUE(a.expired());
  EXPECT_TRUE(b.expired());
}

// Many children leave in one pass: each exits in draw order, and one whose exit takes a later
// sibling away (or adds a new child) leaves the rest as it should.
TEST_F(NodeTest, RemoveAllChildrenExitsInDrawOrderThroughSiblingChanges) {
  auto parent = addNode();
  std::vector<int> exits;
  std::vector<Node*> children;
  for (int i = 0; i < 40; ++i) {
    auto child = Node::create();
    child->setOnExitCallback([&exits, i] { exits.push_back(i); });
    // Odd children get z -1 and even ones 0, so the draw order is 1, 3 ... 39 and then 0, 2 ...
    // 38, different from the order of arrival.
    parent->addChild(child, -(i % 2));  // the odd ones draw first
    children.push_back(child.get());
  }
  // Child 38 is last in draw order, so the pass is still far from it when child 1 takes it away.
  Node* later = children[38];
  // This replaces the callback set in the loop, so it has to record the 1 itself. Child 1 draws
  // first, which makes the change happen at the very start of the pass.
  children[1]->setOnExitCallback([&] {
    exits.push_back(1);
    parent->removeChild(later);
    parent->addChild(Node::create());
  });
  parent->removeAllChildren();
  std::vector<int> expected;
  for (int i = 1; i < 40; i += 2) expected.push_back(i);
  for (int i = 0; i < 40; i += 2) expected.push_back(i);
  // The order becomes 1, 38, 3, 5 and so on. The search for the old 38 starts at index 2 to skip
  // the one just inserted.
  expected.insert(expected.begin() + 1, 38);  // taken out by child 1's exit, at once
  expected.erase(std::find(expected.begin() + 2, expected.end(), 38));
  EXPECT_EQ(exits, expected);
  EXPECT_EQ(parent->getChildrenCount(), 1u);  // the child added during the removal stays
  // The raw pointers can still be read because no frame has been stepped, and removed nodes are
  // held until the frame ends.
  for (Node* child : children) EXPECT_EQ(child->getParent(), nullptr);
}

// Few children are found by their own order, many by the order kept beside them: both must
// hold through adds, z changes, single and batched removals (with repeats and strangers).
class NodeChildOrder : public NodeTest, public ::testing::WithParamInterface<int> {};

TEST_P(NodeChildOrder, HoldsThroughAddsZChangesAndRemovals) {
  const int count = GetParam();
  auto parent = addNode();
  // The expected state is kept in a plain list beside the real parent. Sorting by z and then by
  // arrival is the whole rule for child order.
  struct Entry {
    int z;
    int arrival;
    Node* node;
  };
  std::vector<Entry> model;
  int arrivals = 0;
  auto add = [&](int z) {
    auto child = Node::create();
    parent->addChild(child, z);
    model.push_back({z, arrivals++, child.get()});
  };
  // Sorts the model and compares it with the parent node by node. The count is asserted first, so
  // the loop cannot index past the parent's children. The steps below also rely on the model being
  // sorted after this call.
  auto expectSame = [&] {
    std::stable_sort(model.begin(), model.end(),
                     [](const Entry& a, const Entry& b) { return a.z != b.z ? a.z < b.z : a.arrival < b.arrival; });
    ASSERT_EQ(parent->getChildrenCount(), model.size());
    for (size_t i = 0; i < model.size(); ++i) EXPECT_EQ(parent->getChildren()[i].get(), model[i].node) << i;
  };
  // The node must still be in the model, because erasing at the end iterator is undefined.
  auto forget = [&](Node* node) {
    model.erase(std::find_if(model.begin(), model.end(), [&](const Entry& e) { return e.node == node; }));
  };
  // z runs through -1, 0, 1 in turn, so 6 children give two for each z and 90 give thirty, and
  // arrival has to break ties.
  for (int i = 0; i < count; ++i) add(i % 3 - 1);
  expectSame();

  Node* moved = model[count / 2].node;
  moved->setLocalZOrder(-5);
  std::find_if(model.begin(), model.end(), [&](const Entry& e) { return e.node == moved; })->z = -5;
  // A z change counts as a new arrival, so the model needs a fresh arrival number as well as the
  // new z.
  std::find_if(model.begin(), model.end(), [&](const Entry& e) { return e.node == moved; })->arrival = arrivals++;
  expectSame();

  Node* single = model.back().node;
  parent->removeChild(single);
  forget(single);
  expectSame();

  auto stranger = Node::create();
  // The list names one child twice and includes a node that is no child of the parent. Neither may
  // disturb the rest, so three nodes leave for five entries: with 6 children at the start, the
  // ones at 1, 3 and 2 of the remaining five.
  std::vector<Node*> gone{model[1].node, model[model.size() - 2].node, model[1].node, stranger.get(),
                          model[model.size() / 2].node};
  parent->removeChildren(gone);
  for (Node* node : {gone[0], gone[1], gone[4]}) forget(node);
  expectSame();
  for (Node* node : {gone[0], gone[1], gone[4]}) EXPECT_EQ(node->getParent(), nullptr);

  add(0);
  // -9 lies below the -5 of the moved child, so this one must become the first.
  add(-9);
  expectSame();
  for (const auto& entry : model) EXPECT_EQ(entry.node->getParent(), parent.get());
}

INSTANTIATE_TEST_SUITE_P(FewAndMany, NodeChildOrder, ::testing::Values(6, 90));

TEST_F(NodeTest, FrameUpdatesRunInOrderOfRestart) {
  std::string log;
  auto a = addNode(), b = addNode(), c = addNode();
  a->scheduleUpdate([&](float) { log += "a"; });
  b->scheduleUpdate([&](float) { log += "b"; });
  c->scheduleUpdate([&](float) { log += "c"; });
  step(1);
  EXPECT_EQ(log, "abc");
  log.clear();
  a->scheduleUpdate([&](float) { log += "A"; });  // restart: one update, at the end
  step(1);
  EXPECT_EQ(log, "bcA");
  log.clear();
  // Scheduling b again moves it behind A. It removes itself during the first of the two frames,
  // which gives "cAB" and then "cA"; c and A must not be skipped by the change.
  b->scheduleUpdate([&](float dt) {
    log += "B";
    EXPECT_FLOAT_EQ(dt, 1.0f / 60);
    b->unscheduleUpdate();  // from inside itself
  });
  step(2);
  EXPECT_EQ(log, "cAB" "cA");
}

TEST_F(NodeTest, VirtualUpdateRunsWithoutAFunction) {
  struct Counter : Node {
    int frames = 0;
    void update(float) override { ++frames; }
  };
  // Built directly and not with Node::create, so that the object is a Counter and its override is
  // reached.
  auto counter = std::make_shared<Counter>();
  scene->addChild(counter);
  counter->scheduleUpdate();
  step(3);
  EXPECT_EQ(counter->frames, 3);
}

TEST_F(NodeTest, ActionsAndUpdateStartedInAConstructorRunOnceTheNodeEnters) {
  struct Spinner : Node {
    int frames = 0;
    Spinner() {
      // 0.1 seconds is 6 frames at 60 frames a second, exactly the number stepped after the node
      // is added.
      runAction(RotateBy::create(0.1, 60));
      scheduleUpdate([this](float) { ++frames; });
    }
  };
  auto spinner = std::make_shared<Spinner>();
  // These frames pass before the node enters, so neither the rotation nor the counter may move:
  // the count ends at 6, not 9.
  step(3);
  scene->addChild(spinner);
  step(6);
  EXPECT_NEAR(spinner->getRotation(), 60, 1e-3);
  EXPECT_EQ(spinner->frames, 6);
}

}  // namespace
