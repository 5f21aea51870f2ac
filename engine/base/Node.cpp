/*
 * Implements the scene tree: sorted children, transforms, displayed looks, and the life cycle that
 * ties actions, updates and listeners to a node. children_ is ordered by local z, then arrival;
 * once the list is long, childKeys_ mirrors it index by index, and code that changes one must
 * change the other. Entering runs the children before the node's own hook, exiting the other way
 * round. Hooks may change the tree, so loops that enter or exit children walk a snapshot and check
 * parent and running flags again. Removed children go to the Director's release pool rather than
 * dying at once.
 */
#include "engine/base/Node.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/base/Director.h"
#include "engine/base/Guard.h"
#include "engine/base/KeyListener.h"
#include "engine/base/Scene.h"
#include "engine/base/TouchListener.h"
#include "engine/io/Log.h"

namespace engine {
namespace {

// One counter serves all parents, so siblings with equal z have different keys and a strict order.
unsigned long long nextArrival() {
  static unsigned long long counter = 0;
  return ++counter;
}

// Calls fn on each of the children as they were on entry (the calls may change the list),
// copying them to the stack when they are few.
template <class Fn>
void forEachOf(const std::vector<Node::Ptr>& children, Fn&& fn) {
  constexpr size_t kFew = 8;
  if (children.size() <= kFew) {
    std::array<Node::Ptr, kFew> few;
    const size_t n = children.size();
    std::copy(children.begin(), children.end(), few.begin());
    // The copied pointers also keep a child alive when an earlier call removes it, so fn may be
    // handed a child that no longer belongs to this node.
    for (size_t i = 0; i < n; ++i) fn(few[i]);
    return;
  }
  std::vector<Node::Ptr> snapshot = children;
  for (auto& c : snapshot) fn(c);
}

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

}  // namespace

Node::Node() = default;

Node::~Node() {
  // Children and listeners may be held elsewhere and outlive this node, so their back pointers
  // must not keep pointing at it.
  for (auto& child : children_) child->parent_ = nullptr;
  // Actions still attached end with the node, whether or not they ever ran.
  std::vector<std::shared_ptr<Action>> ending;
  // The list is swapped out first, so an ending action that reaches back to this node does not
  // change the list being walked.
  ending.swap(actions_);
  for (auto& action : ending) endAction(action);
  for (auto& l : touchListeners_) l->node_ = nullptr;
  for (auto& l : keyListeners_) l->node_ = nullptr;
}

// ---------------------------------------------------------------- children

void Node::addChild(const Ptr& child) { addChild(child, child ? child->localZ_ : 0); }

void Node::addChild(const Ptr& child, int localZOrder) {
  if (!child) {
    Log::error("Node::addChild: null child");
    return;
  }
  if (child->parent_) {
    Log::error("Node::addChild: the child already has a parent");
    return;
  }
  // Walks up to the root. Adding an ancestor, or the node itself, would close a loop, and walks
  // along parent_ such as getScene would never end.
  for (const Node* n = this; n; n = n->parent_) {
    if (n == child.get()) {
      Log::error("Node::addChild: a node cannot be added below itself");
      return;
    }
  }
  child->cleanedUp_ = false;
  // The parent link and the place in the list are set before the child enters, so its onEnter can
  // already reach its parent and siblings.
  child->parent_ = this;
  insertChild(child, localZOrder);
  if (running_ && !child->running_) child->enterTree();
}

void Node::addChild(const Ptr& child, int localZOrder, int tag) {
  if (child) child->tag_ = tag;
  addChild(child, localZOrder);
}

void Node::addChild(const Ptr& child, int localZOrder, const std::string& name) {
  if (child) child->name_ = name;
  addChild(child, localZOrder);
}

void Node::insertChild(const Ptr& child, int z) {
  child->localZ_ = z;
  // A fresh arrival number makes the child the newest of its z, which matches the place
  // upper_bound returns: adding z 0 to children with z 0, 0, 5 puts it at index 2.
  child->arrival_ = nextArrival();
  if (!childKeys_.empty()) {
    auto key = std::upper_bound(childKeys_.begin(), childKeys_.end(), z,
                                [](int zz, const ChildKey& k) { return zz < k.z; });
    // Kept as an index because inserting into childKeys_ invalidates `key`, and the same offset is
    // needed for children_.
    const auto at = key - childKeys_.begin();
    childKeys_.insert(key, ChildKey{z, child->arrival_});
    children_.insert(children_.begin() + at, child);
    return;
  }
  auto at = std::upper_bound(children_.begin(), children_.end(), z,
                             [](int zz, const Ptr& c) { return zz < c->localZ_; });
  children_.insert(at, child);
  // The keys are built when the list reaches kKeyedFrom and stay in use if it shrinks again. Once
  // the last child goes they are empty too, which switches the list back to plain searching.
  if (children_.size() >= kKeyedFrom) {
    childKeys_.reserve(children_.capacity());
    for (const auto& c : children_) childKeys_.push_back(ChildKey{c->localZ_, c->arrival_});
  }
}

void Node::eraseChildAt(size_t at) {
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(at));
  if (!childKeys_.empty()) childKeys_.erase(childKeys_.begin() + static_cast<std::ptrdiff_t>(at));
}

void Node::setLocalZOrder(int z) {
  // An unchanged z keeps the node's place among its equals. A changed one counts as a new arrival,
  // so the node goes last among siblings of its new z.
  if (z == localZ_) return;
  if (!parent_) {
    localZ_ = z;
    return;
  }
  auto& siblings = parent_->children_;
  auto it = parent_->findChild(this);
  if (it == siblings.end()) {
    localZ_ = z;
    return;
  }
  // This copy owns the node while it is out of the list; without it, the erase could destroy the
  // node in the middle of its own method.
  Ptr self = *it;
  parent_->eraseChildAt(static_cast<size_t>(it - siblings.begin()));
  parent_->insertChild(self, z);
}

Node* Node::getChildByName(const std::string& name) const { return getChildPtrByName(name).get(); }
Node* Node::getChildByTag(int tag) const { return getChildPtrByTag(tag).get(); }

Node::Ptr Node::getChildPtrByName(const std::string& name) const {
  // The walk follows the sorted order, so among children with the same name the one with the
  // lowest z, then the earliest arrival, is returned.
  for (const auto& c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

Node::Ptr Node::getChildPtrByTag(int tag) const {
  for (const auto& c : children_)
    if (c->tag_ == tag) return c;
  return nullptr;
}

std::vector<Node::Ptr>::iterator Node::findChild(const Node* child) {
  // Children stay sorted by (local z, order of arrival), both unique to a child: a binary
  // search finds its place without walking its siblings.
  const ChildKey wanted{child->localZ_, child->arrival_};
  auto before = [](const ChildKey& a, const ChildKey& b) { return a.z != b.z ? a.z < b.z : a.arrival < b.arrival; };
  std::vector<Ptr>::iterator it;
  if (!childKeys_.empty()) {
    it = children_.begin() + (std::lower_bound(childKeys_.begin(), childKeys_.end(), wanted, before) - childKeys_.begin());
  } else {
    it = std::lower_bound(children_.begin(), children_.end(), wanted, [&](const Ptr& c, const ChildKey& k) {
      return before(ChildKey{c->localZ_, c->arrival_}, k);
    });
  }
  // lower_bound gives only the place where the key would belong; comparing the pointer turns a
  // miss into end().
  return it != children_.end() && it->get() == child ? it : children_.end();
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  auto it = findChild(child);
  if (it == children_.end()) return;
  Ptr keep = *it;
  // Exit and cleanup run while the child is still attached, so its hooks can still reach its
  // parent and scene.
  if (keep->running_) keep->exitTree();
  if (cleanup) keep->cleanup();
  it = findChild(child);  // the exit hooks may have changed the children
  if (it == children_.end() || keep->parent_ != this) return;
  eraseChildAt(static_cast<size_t>(it - children_.begin()));
  keep->parent_ = nullptr;
  // The mark may have been set by a removeChildren call still in progress, whose hook led here;
  // clearing it makes that call's second loop pass over this child.
  keep->detaching_ = false;
  Director::instance().releaseLater(std::move(keep));
}

// Works in two phases. First each child exits, is cleaned up if asked, and is marked with
// detaching_, while hooks may still change the tree. Then the marked children are looked up again
// and taken out in one pass. Null entries, repeated entries and children of other parents are
// skipped in the first loop.
void Node::removeChildren(const std::vector<Node*>& gone, bool cleanup) {
  for (Node* child : gone) {
    if (!child || child->parent_ != this || child->detaching_) continue;
    auto it = findChild(child);
    if (it == children_.end()) continue;
    Ptr keep = *it;
    if (keep->running_) keep->exitTree();
    if (cleanup) keep->cleanup();
    it = findChild(child);  // the exit hooks may have changed the children
    if (it == children_.end() || keep->parent_ != this) continue;
    keep->detaching_ = true;
  }
  // The places of the marked children, found again: later hooks may have moved or taken some.
  // Nothing below runs a hook, so one buffer serves every call.
  static thread_local std::vector<size_t> places;
  places.clear();
  for (Node* child : gone) {
    if (!child || !child->detaching_) continue;
    auto it = child->parent_ == this ? findChild(child) : children_.end();
    if (it == children_.end()) {
      // A later hook has already taken this child away. The mark must go, or a future
      // removeChildren would skip it.
      child->detaching_ = false;
      continue;
    }
    places.push_back(static_cast<size_t>(it - children_.begin()));
  }
  if (places.empty()) return;
  std::sort(places.begin(), places.end());
  // A child listed twice yields the same place twice, and the closing pass needs strictly rising
  // places to get its block bounds right.
  places.erase(std::unique(places.begin(), places.end()), places.end());
  // One closing pass from the first place: the siblings between two places move up as a block,
  // without being read.
  const bool keyed = !childKeys_.empty();
  // `kept` is the next slot to fill. With six children and places 1 and 3, child 2 moves to slot
  // 1, children 4 and 5 move to slots 2 and 3, and `kept` ends at 4.
  size_t kept = places.front();
  for (size_t k = 0; k < places.size(); ++k) {
    Ptr& c = children_[places[k]];
    c->detaching_ = false;
    c->parent_ = nullptr;
    Director::instance().releaseLater(std::move(c));
    const size_t from = places[k] + 1, to = k + 1 < places.size() ? places[k + 1] : children_.size();
    std::move(children_.begin() + static_cast<std::ptrdiff_t>(from), children_.begin() + static_cast<std::ptrdiff_t>(to),
              children_.begin() + static_cast<std::ptrdiff_t>(kept));
    if (keyed)
      std::copy(childKeys_.begin() + static_cast<std::ptrdiff_t>(from), childKeys_.begin() + static_cast<std::ptrdiff_t>(to),
                childKeys_.begin() + static_cast<std::ptrdiff_t>(kept));
    kept += to - from;
  }
  // The tail now holds only moved-from, empty pointers, so shrinking the list destroys no node.
  children_.resize(kept);
  if (keyed) childKeys_.resize(kept);
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }
void Node::removeChildByName(const std::string& name, bool cleanup) { removeChild(getChildByName(name), cleanup); }

void Node::removeAllChildren(bool cleanup) {
  if (children_.empty()) return;
  // A lone child (a pooled battle object's picture) goes without a list of the gone.
  if (children_.size() == 1) return removeChild(children_.front().get(), cleanup);
  // One closing pass for all of them: erasing each from the front would move the rest every time.
  std::vector<Node*> all;
  // The list is fixed here, so children that exit hooks add during the removal stay.
  all.reserve(children_.size());
  for (const auto& c : children_) all.push_back(c.get());
  removeChildren(all, cleanup);
}

void Node::removeFromParent(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

Scene* Node::getScene() {
  Node* root = this;
  while (root->parent_) root = root->parent_;
  // The cast gives null when the topmost node is not a Scene, that is, when this node is in no
  // scene.
  return dynamic_cast<Scene*>(root);
}

// ---------------------------------------------------------------- geometry

void Node::setAnchorPoint(const Vec2& anchor) { anchor_ = anchor; }
Vec2 Node::getAnchorPointInPoints() const {
  return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
void Node::setContentSize(const Size& size) { contentSize_ = size; }

void Node::setScale(float s) { scaleX_ = scaleY_ = s; }
void Node::setScale(float sx, float sy) {
  scaleX_ = sx;
  scaleY_ = sy;
}
void Node::setScaleX(float sx) { scaleX_ = sx; }
void Node::setScaleY(float sy) { scaleY_ = sy; }
void Node::setRotation(float degrees) { rotationX_ = rotationY_ = degrees; }
void Node::setRotationSkewX(float degrees) { rotationX_ = degrees; }
void Node::setRotationSkewY(float degrees) { rotationY_ = degrees; }
void Node::setSkewX(float degrees) { skewX_ = degrees; }
void Node::setSkewY(float degrees) { skewY_ = degrees; }

Affine Node::getNodeToParentTransform() const {
  Vec2 ap = getAnchorPointInPoints();
  // With the anchor ignored, position_ places the node's corner, so the anchor offset is added
  // back; scaling and turning still pivot about the anchor.
  Vec2 at = ignoreAnchor_ ? position_ + ap : position_;
  float rx = rotationX_ * kDegToRad, ry = rotationY_ * kDegToRad;
  // Clockwise turns: the x axis goes to (cos, -sin), the y axis to (sin, cos).
  Affine rotate{std::cos(rx), -std::sin(rx), std::sin(ry), std::cos(ry), 0, 0};
  Affine result = rotate;
  if (skewX_ != 0 || skewY_ != 0) {
    Affine shear{1, std::tan(skewY_ * kDegToRad), std::tan(skewX_ * kDegToRad), 1, 0, 0};
    result = result * shear;
  }
  Affine scale{scaleX_, 0, 0, scaleY_, 0, 0};
  // Read from right to left: the anchor moves to the origin, scale, shear and rotation apply
  // there, and the anchor then lands on `at`. For a 100 × 50 node with anchor (0.5, 0.5), position
  // (200, 100) and scale 2, the corner (0, 0) goes to (-50, -25), (-100, -50) and finally (100,
  // 50).
  result = Affine::translation(at.x, at.y) * result * scale * Affine::translation(-ap.x, -ap.y);
  return result;
}

Affine Node::getNodeToWorldTransform() const {
  Affine t = getNodeToParentTransform();
  // Each ancestor goes on the left, so a local point passes through the nearest parent first and
  // the root last.
  for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
  return t;
}

Affine Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToWorldSpace(const Vec2& local) const { return getNodeToWorldTransform().apply(local); }
Vec2 Node::convertToNodeSpace(const Vec2& world) const { return getWorldToNodeTransform().apply(world); }
// The AR forms measure local points from the anchor point instead of the content's corner.
Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const {
  return convertToWorldSpace(local + getAnchorPointInPoints());
}
Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const {
  return convertToNodeSpace(world) - getAnchorPointInPoints();
}

// The result is in the parent's coordinates and covers this node's own content size; children
// reaching beyond it do not count.
Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Rect Node::getWorldBoundingBox() const {
  return getNodeToWorldTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---------------------------------------------------------------- appearance

bool Node::isVisibleInTree() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

uint8_t Node::getDisplayedOpacity() const {
  unsigned value = opacity_;
  // The walk ends at the first ancestor that does not cascade, so ancestors above that one have no
  // effect either.
  for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_) {
    // Division rounds down at each level: 128 below a parent of 128 gives 16384 / 255 = 64.
    value = value * p->opacity_ / 255;
  }
  return static_cast<uint8_t>(value);
}

Color3B Node::getDisplayedColor() const {
  unsigned r = color_.r, g = color_.g, b = color_.b;
  for (const Node* p = parent_; p && p->cascadeColor_; p = p->parent_) {
    r = r * p->color_.r / 255;
    g = g * p->color_.g / 255;
    b = b * p->color_.b / 255;
  }
  return Color3B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
}

// ---------------------------------------------------------------- life

void Node::enterTree() {
  // Set before anything else, so a child that a hook adds during this call is entered by addChild.
  running_ = true;
  // Actions and updates started in a constructor, before the node had an owner.
  if (!actions_.empty() && !inActionManager_) {
    inActionManager_ = true;
    Director::instance().actionManager().addNode(this);
  }
  if (updateSerial_ && updatePending_) {
    updatePending_ = false;
    Director::instance().scheduler().registerUpdate(this, updateSerial_);
  }
  forEachOf(children_, [this](const Ptr& c) {
    // An earlier sibling's hook may have moved this child, entered it already, or taken this node
    // out of the tree.
    if (c->parent_ == this && !c->running_ && running_) c->enterTree();
  });
  // A child's hook may have removed this node, in which case its own enter hooks must not run.
  if (!running_) return;
  guardedCall("onEnter", [this] { onEnter(); });
  if (onEnterCallback_ && running_) {
    // Calling a copy lets the callback replace or clear onEnterCallback_ while it runs.
    Callback fn = onEnterCallback_;
    guardedCall("enter callback", fn);
  }
}

void Node::exitTree() {
  guardedCall("onExit", [this] { onExit(); });
  if (onExitCallback_) {
    Callback fn = onExitCallback_;
    guardedCall("exit callback", fn);
  }
  // The snapshot is taken after the node's own exit hooks, so children they added exit as well.
  forEachOf(children_, [this](const Ptr& c) {
    if (c->parent_ == this && c->running_) c->exitTree();
  });
  running_ = false;
}

void Node::cleanup() {
  // Ends the actions, the frame update and the listeners of the whole subtree. It runs no exit
  // hooks and keeps the children attached, so callers let a running node exit first.
  stopAllActions();
  unscheduleUpdate();
  removeAllTouchListeners();
  removeAllKeyListeners();
  cleanedUp_ = true;
  forEachOf(children_, [](const Ptr& c) { c->cleanup(); });
}

// ---------------------------------------------------------------- actions

std::shared_ptr<Action> Node::runAction(std::shared_ptr<Action> action) {
  if (!action) return action;
  // An attached action is returned untouched, so running it again on the same node does not
  // restart it.
  if (action->attached_) {
    if (action->owner_ != this) Log::error("Node::runAction: the action already runs on another node");
    return action;
  }
  action->attached_ = true;
  action->started_ = false;
  action->done_ = false;
  action->owner_ = this;
  ActionManager& manager = Director::instance().actionManager();
  action->runSerial_ = manager.currentStep();
  actions_.push_back(action);
  // Inside a constructor no shared_ptr owns the node yet, so weak_from_this() is expired and
  // enterTree enrols the node later. The flag prevents a second enrolment.
  if (!inActionManager_ && !weak_from_this().expired()) {
    inActionManager_ = true;
    manager.addNode(this);
  }
  return action;
}

void Node::finishAction(const std::shared_ptr<Action>& action) {
  auto it = std::find(actions_.begin(), actions_.end(), action);
  if (it == actions_.end()) return;
  // `action` may refer to the very list element being erased, so a copy is needed. The action
  // leaves the list before it ends, so its stop code can already start or stop other actions here.
  std::shared_ptr<Action> keep = *it;
  actions_.erase(it);
  endAction(keep);
}

void Node::endAction(const std::shared_ptr<Action>& action) {
  action->attached_ = false;
  action->owner_ = nullptr;
  // An action that has begun gets stop(); one removed before it started gets discard(). It is
  // detached by then, so neither sees itself as still attached.
  if (action->started_) {
    guardedCall("action stop", [&] { action->stop(); });
  } else {
    guardedCall("action discard", [&] { action->discard(); });
  }
}

void Node::stopAction(const std::shared_ptr<Action>& action) {
  if (!action || !action->attached_ || action->owner_ != this) return;
  finishAction(action);
}

void Node::stopActionByTag(int tag) {
  for (auto& a : actions_) {
    if (a->getTag() == tag) {
      // Only the first match is stopped. Returning at once matters because the erase invalidates
      // the loop's iterators.
      std::shared_ptr<Action> keep = a;
      finishAction(keep);
      return;
    }
  }
}

void Node::stopAllActions() {
  // The front is read anew each round because ending an action may add or remove others; those
  // added meanwhile are ended too.
  while (!actions_.empty()) {
    std::shared_ptr<Action> keep = actions_.front();
    finishAction(keep);
  }
}

std::shared_ptr<Action> Node::getActionByTag(int tag) const {
  for (const auto& a : actions_)
    if (a->getTag() == tag) return a;
  return nullptr;
}

size_t Node::getNumberOfRunningActions() const { return actions_.size(); }

// ---------------------------------------------------------------- frame update

void Node::scheduleUpdate(UpdateFn fn) {
  Scheduler& scheduler = Director::instance().scheduler();
  // A second call replaces the first: the old serial is withdrawn and a new one taken, which
  // counts as a restart in the update order.
  if (updateSerial_) scheduler.removeUpdate(updateSerial_);
  updateFn_ = fn ? std::make_shared<UpdateFn>(std::move(fn)) : nullptr;
  updateSerial_ = scheduler.addUpdate(this);
  // Without an owner yet, registration is left to enterTree.
  updatePending_ = weak_from_this().expired();
}

void Node::unscheduleUpdate() {
  // Serial 0 means that no update is scheduled, so repeated calls do nothing.
  if (!updateSerial_) return;
  Director::instance().scheduler().removeUpdate(updateSerial_);
  updateSerial_ = 0;
  updatePending_ = false;
  updateFn_.reset();
}

void Node::update(float) {}

// ---------------------------------------------------------------- listeners

std::shared_ptr<TouchListener> Node::addTouchListener(std::shared_ptr<TouchListener> listener) {
  if (!listener) return listener;
  // A listener belongs to one node at a time. Adding it again to the same node changes nothing,
  // and a listener of another node stays there.
  if (listener->node_) {
    if (listener->node_ != this) Log::error("Node::addTouchListener: the listener belongs to another node");
    return listener;
  }
  listener->node_ = this;
  touchListeners_.push_back(listener);
  return listener;
}

void Node::removeTouchListener(const std::shared_ptr<TouchListener>& listener) {
  if (!listener || listener->node_ != this) return;
  listener->node_ = nullptr;
  touchListeners_.erase(std::remove(touchListeners_.begin(), touchListeners_.end(), listener),
                        touchListeners_.end());
}

void Node::removeAllTouchListeners() {
  // Callers may still hold these listeners, so the back pointers are cleared before the list lets
  // go of them.
  for (auto& l : touchListeners_) l->node_ = nullptr;
  touchListeners_.clear();
}

std::shared_ptr<KeyListener> Node::addKeyListener(std::shared_ptr<KeyListener> listener) {
  if (!listener) return listener;
  // The same rule as for touch listeners: to move a listener, remove it from its old node first.
  if (listener->node_) {
    if (listener->node_ != this) Log::error("Node::addKeyListener: the listener belongs to another node");
    return listener;
  }
  listener->node_ = this;
  keyListeners_.push_back(listener);
  return listener;
}

void Node::removeKeyListener(const std::shared_ptr<KeyListener>& listener) {
  if (!listener || listener->node_ != this) return;
  // Clearing the pointer makes isAttached() false for whoever still holds the listener, which can
  // then be added to another node.
  listener->node_ = nullptr;
  keyListeners_.erase(std::remove(keyListeners_.begin(), keyListeners_.end(), listener), keyListeners_.end());
}

void Node::removeAllKeyListeners() {
  for (auto& l : keyListeners_) l->node_ = nullptr;
  keyListeners_.clear();
}

}  // namespace engine
