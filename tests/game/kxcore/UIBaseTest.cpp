/*
 * Drives a popup window base class through a real scene and checks what it does from child nodes,
 * scale, visibility and log lines. Two small JSON layouts are stored before each test, and
 * window() builds a window, optionally loads them and adds it to the scene. The search tests look
 * up nodes in those layouts by name, tag or type. The click tests put a button beneath the window
 * and count its clicks to tell whether a tap was swallowed. Closing runs over frames, so those
 * tests step the director and compare the scale with worked values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TestTouch.h"
#include "game/kxcore/SceneFixture.h"
#include "kxcore/manager/UIBase.h"
#include "kxcore/manager/UIManager.h"

namespace {

using kxtest::SceneFixture;

// A window that loads the layouts it is given.
class TestWindow : public kx::UIBase {
 public:
  // The name given here is the prefix of the window's log lines, "TestWindow say:", which many
  // checks match literally.
  TestWindow() : UIBase("TestWindow") {}
  // Counts onCreate() runs, so a creation that called the hook twice, or not at all, would show.
  int created = 0;

 protected:
  void onCreate() override { ++created; }
};

// Root with two panels. The first holds a plain sprite that holds a button; both panels hold
// a button named "Twin".
const char* kLayoutA = R"({"format": "morv-layout", "root": {"kind": "Node", "tag": 900, "children": [
  {"kind": "Panel", "name": "Panel_1", "tag": 10, "size": [200, 200], "children": [
    {"kind": "Sprite", "name": "Sprite_1", "tag": 231, "children": [
      {"kind": "Button", "name": "Button_1", "tag": 232}]},
    {"kind": "Button", "name": "Twin", "tag": 11}]},
  {"kind": "Panel", "name": "Panel_2", "tag": 20, "children": [
    {"kind": "Button", "name": "Twin", "tag": 21},
    {"kind": "Button", "name": "Shared", "tag": 22}]}]}})";

// "Shared" is a Panel with tag 30 here and a Button with tag 22 in the first layout, so the tag of
// a hit tells which layout answered.
const char* kLayoutB = R"({"format": "morv-layout", "root": {"kind": "Node", "children": [
  {"kind": "Panel", "name": "Shared", "tag": 30}]}})";

class UIBaseTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // Stored under "res/", while windows ask for "test/a.csb" without that prefix.
    put("res/test/a.csb", kLayoutA);
    put("res/test/b.csb", kLayoutB);
  }

  // Loads a before b, and the order matters: uiNodes[0] is the root of kLayoutA, and the search
  // for "Shared" depends on which came first.
  std::shared_ptr<TestWindow> window(bool withLayouts = false) {
    auto w = kx::UIBase::create<TestWindow>();
    if (withLayouts) {
      w->addCsbFile("test/a.csb");
      w->addCsbFile("test/b.csb");
    }
    scene_->addChild(w);
    return w;
  }
};

TEST_F(UIBaseTest, CreationBuildsBackgroundContentLayerAndDefaults) {
  auto w = window();
  EXPECT_EQ(w->created, 1);
  // The order of the two children is part of the check: background first, content layer after it.
  ASSERT_EQ(w->getChildrenCount(), 2u);
  EXPECT_EQ(w->getChildren()[0], w->layerBg);
  EXPECT_EQ(w->getChildren()[1], w->layerAnim);
  EXPECT_EQ(w->layerBg->getColor4B(), engine::Color4B(0, 0, 0, 128));
  EXPECT_EQ(w->getPopType(), kx::UIPopTypeShowDirect);
  EXPECT_EQ(w->getClickType(), kx::UIClickTypeClose);
  EXPECT_TRUE(w->isUIBase);

  // Returns the window itself, even for a layout that is not found, so calls can be chained.
  EXPECT_EQ(w->addCsbFile("test/a.csb"), w.get());
  ASSERT_EQ(w->uiNodes.size(), 1u);
  EXPECT_EQ(w->uiNodes[0]->getParent(), w->layerAnim.get());
  // The layout's root states no size, so 960 x 640 does not come from the JSON.
  EXPECT_EQ(w->uiNodes[0]->getContentSize(), engine::Size(960, 640));
  // A missing layout still gives a root, so the window goes on.
  EXPECT_EQ(w->addCsbFile("test/none.csb"), w.get());
  EXPECT_EQ(w->uiNodes.size(), 2u);
}

TEST_F(UIBaseTest, GetComponentByNameThroughWidgetsThenByTag) {
  auto w = window(true);
  struct Case {
    const char* name;
    const char* tag;
    int expectedTag;  // -1: nothing found
  } cases[] = {
      {"Panel_1", "", 10},
      {"Twin", "", 11},       // the first direct child is searched first
      {"Shared", "", 22},     // the first layout loaded wins
      {"Button_1", "", -1},   // below a plain sprite: not reached by name
      {"Button_1", "232", 232},
      {"Nothing", "231", 231},  // a plain sprite, by tag
      {"Nothing", "900", 900},  // the root itself, by tag
      {"Nothing", "abc", -1},
      {"Nothing", "", -1},
  };
  // One window serves all cases. Clearing the log each time keeps the "not found" line of one case
  // from deciding the next.
  for (const auto& c : cases) {
    log_->clear();
    // The type string does not filter: "Panel_1" is asked for as "Button" and still gives the
    // panel with tag 10. It only turns up in the log line of a miss. The name is tried first, then
    // the tag, so "Button_1" with "232" fails by name beneath the sprite and succeeds by tag.
    engine::Node* hit = w->getComponent(c.name, "Button", c.tag);
    SCOPED_TRACE(std::string(c.name) + " / " + c.tag);
    if (c.expectedTag < 0) {
      EXPECT_EQ(hit, nullptr);
      EXPECT_TRUE(log_->hasLine(std::string("TestWindow say:\t未找到组件\t") + c.name + "\tButton\t" + c.tag));
    } else {
      ASSERT_NE(hit, nullptr);
      EXPECT_EQ(hit->getTag(), c.expectedTag);
      EXPECT_FALSE(log_->hasLine("未找到组件"));
    }
  }
  // The template form does check the type: "Panel_2" exists, but asking for it as a Button gives
  // null.
  EXPECT_NE(w->getComponent<engine::Panel>("Panel_2"), nullptr);
  EXPECT_EQ(w->getComponent<engine::Button>("Panel_2"), nullptr);
}

TEST_F(UIBaseTest, StackSearchesAndChildList) {
  auto w = window(true);
  kx::UIManager& stack = kx::UIManager::getInstance();
  engine::Node* root = w->uiNodes[0].get();
  EXPECT_EQ(stack.seekNodeByName(root, ""), nullptr);  // the root has no name but is not tested
  // Unlike the search by name, the search by tag tests the start node too.
  EXPECT_EQ(stack.seekNodeByTag(root, 900), root);
  EXPECT_EQ(stack.seekNodeByTag(nullptr, 900), nullptr);

  // The list starts with two entries to show that results are appended: 2 held + Sprite_1, Twin
  // and the added node = 5. Button_1 lies one level deeper and is not counted, so only direct
  // children are taken.
  auto list = std::make_shared<std::vector<engine::Node*>>(std::vector<engine::Node*>{root, w.get()});
  auto panel = w->getComponent("Panel_1");
  auto more = engine::Node::create();
  static_cast<engine::Node*>(panel)->addChild(more);
  auto out = w->seekNodeChildRen(panel, list);
  ASSERT_EQ(out->size(), 5u);
  EXPECT_EQ((*out)[0], root);
  EXPECT_EQ((*out)[1], w.get());
  EXPECT_EQ((*out)[4], more.get());
  EXPECT_EQ(w->seekNodeChildRen(nullptr), nullptr);
  // Without a list a new one is started; the root gives its two panels and none of their buttons.
  EXPECT_EQ(w->seekNodeChildRen(root)->size(), 2u);
}

TEST_F(UIBaseTest, SetPositionMovesTheContentLayerOnly) {
  auto w = window();
  // Both overloads move layerAnim and log one line each, hence the count of 2 below. The window
  // and its background stay at the origin, so code that needs the visible position must read
  // layerAnim.
  w->setPosition(30, 40);
  EXPECT_EQ(w->layerAnim->getPosition(), engine::Vec2(30, 40));
  w->setPosition(engine::Vec2(5, 6));
  EXPECT_EQ(w->layerAnim->getPosition(), engine::Vec2(5, 6));
  EXPECT_EQ(w->getPosition(), engine::Vec2(0, 0));
  EXPECT_EQ(w->layerBg->getPosition(), engine::Vec2(0, 0));
  EXPECT_EQ(log_->countLines("TestWindow say:\tUIBase:setPosition"), 2);
}

// Adds a button to the scene before any window, so windows made later lie above it and clicks_
// tells whether a tap got past them.
class UIBaseClickTest : public UIBaseTest {
 protected:
  // The base SetUp() must run first, since scene_ is used here.
  void SetUp() override {
    UIBaseTest::SetUp();
    // A screen beneath: one button at the lower left.
    beneath_ = engine::Button::create();
    beneath_->setTouchEnabled(true);
    beneath_->setContentSize(engine::Size(100, 100));
    beneath_->setPosition(50, 50);
    beneath_->addClickEventListener([this](engine::Widget*) { ++clicks_; });
    scene_->addChild(beneath_);
  }

  // Taps the point where beneath_ is placed; a shown window above gets the touch first.
  void tapBeneath() { engine::tapAt(engine::Vec2(50, 50)); }

  std::shared_ptr<engine::Button> beneath_;
  int clicks_ = 0;
};

TEST_F(UIBaseClickTest, BackgroundActsByClickType) {
  struct Case {
    const char* what;
    int clickType;
    bool bgShown;
    bool windowShown;
    bool reachesBeneath;
  } cases[] = {
      {"throughable, hidden background", kx::UIClickTypeThroughable, false, true, true},
      // A window that dims what lies beneath takes the taps meant for it.
      {"throughable, shown background", kx::UIClickTypeThroughable, true, true, false},
      {"modal, hidden background", kx::UIClickTypeNomal, false, true, false},
      {"modal, shown background", kx::UIClickTypeNomal, true, true, false},
      {"hidden modal window", kx::UIClickTypeNomal, true, false, true},
      {"hidden close window", kx::UIClickTypeClose, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own window and removes it at the end; a modal one left behind would
    // swallow the tap of the next case.
    auto w = window();
    w->setClickType(c.clickType);
    w->layerBg->setVisible(c.bgShown);
    w->setVisible(c.windowShown);
    clicks_ = 0;
    log_->clear();
    tapBeneath();
    EXPECT_EQ(clicks_, c.reachesBeneath ? 1 : 0);
    // The touch is logged whenever the window is shown, even in the first case, where it then lets
    // the tap through.
    EXPECT_EQ(log_->hasLine("TestWindow say:\tTouch at me\tbegan"), c.windowShown);
    // Longer than the 0.16 s pop-out, so a close wrongly started by the tap would have hidden the
    // window by now.
    advance(0.5);
    EXPECT_EQ(w->isVisible(), c.windowShown);  // only a Close window closes
    w->removeFromParent();
  }
}

TEST_F(UIBaseClickTest, CloseWindowPopsOutAndStaysAttachedInvisible) {
  auto w = window();
  // A sibling added after the window. Closing must not take it out of the scene in the window's
  // place.
  auto other = engine::Node::create();
  scene_->addChild(other);
  tapBeneath();
  EXPECT_EQ(clicks_, 0);
  EXPECT_TRUE(w->isClosing());
  // Both lines are logged as soon as the tap starts the close, while the window is still visible.
  EXPECT_EQ(log_->countLines("TestWindow say:\tclose"), 1);
  EXPECT_EQ(log_->countLines("TestWindow say:\thide"), 1);

  auto& director = engine::Director::instance();
  director.stepFrames(3);  // 0.05 s: growing towards 1.1
  // The first 0.08 s grow the scale from 1 to 1.1: at 0.05 s it is 1 + 0.1 * 0.625 = 1.0625.
  EXPECT_NEAR(w->layerAnim->getScale(), 1.0f + 0.1f * (0.05f / 0.08f), 1e-4);
  // A second tap during the pop-out does not start it again.
  tapBeneath();
  EXPECT_EQ(log_->countLines("TestWindow say:\tclose"), 1);
  EXPECT_EQ(clicks_, 0);

  director.stepFrames(6);  // 0.15 s: shrinking from 1.1 towards 0
  // Nine frames make 0.15 s, which is 0.07 s into the second phase: 1.1 * (1 - 0.875) = 0.1375.
  EXPECT_NEAR(w->layerAnim->getScale(), 1.1f * (1 - 0.07f / 0.08f), 1e-4);
  EXPECT_TRUE(w->isVisible());
  director.stepFrames(1);  // 0.1667 s: done
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(w->isClosing());
  EXPECT_NEAR(w->layerAnim->getScale(), 0.0f, 1e-4);
  // The close ends in removeUI(), which finds nothing to pop and only logs an error. The window
  // therefore stays a child of the scene, invisible and with its content at scale 0.
  EXPECT_EQ(w->getParent(), scene_.get());
  EXPECT_EQ(other->getParent(), scene_.get());
  EXPECT_TRUE(log_->hasLine("UIManager say:\tUIManager:removeUI"));
  EXPECT_TRUE(log_->hasError("没有UI可以弹出"));

  // Although still attached, the invisible window no longer takes touches.
  tapBeneath();
  EXPECT_EQ(clicks_, 1);
}

TEST_F(UIBaseTest, CloseWithoutAnimationOrWhenHiddenIsAtOnce) {
  for (bool hidden : {false, true}) {
    auto w = window();
    // First pass: visible, animation off. Second pass: animation on, but already invisible. Either
    // condition alone skips the pop-out.
    w->popAnimation = hidden;  // one case without animation, one already invisible
    w->setVisible(!hidden);
    log_->clear();
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(w->isVisible());
    // The scale stays 1 because the pop-out never ran; an animated close leaves it at 0.
    EXPECT_EQ(w->layerAnim->getScale(), 1.0f);
    EXPECT_TRUE(log_->hasError("没有UI可以弹出"));
  }
}

// The window was added straight to the scene, not through the UIManager, so removeUI() returns
// false and leaves it attached and visible.
TEST_F(UIBaseTest, RemoveUIRefusesAndLeavesTheWindow) {
  auto w = window();
  w->setName("popup");
  EXPECT_FALSE(kx::UIManager::getInstance().removeUI(w.get()));
  // The log names the node name set above, not the "TestWindow" given to the constructor.
  EXPECT_TRUE(log_->hasLine("UIManager say:\tUIManager:removeUI\tpopup"));
  EXPECT_TRUE(log_->hasError("没有UI可以弹出"));
  EXPECT_EQ(w->getParent(), scene_.get());
  EXPECT_TRUE(w->isVisible());
}

}  // namespace
