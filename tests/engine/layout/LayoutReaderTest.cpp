// Reading layout files: the tree, its names and tags, refusal of other content, nesting, the
// relative-layout pass and the timeline.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/SceneFixture.h"
#include "engine/base/Sprite.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/NodeSearch.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextField.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// One screen that covers the widget kinds along with plain nodes. Some entries are there for an
// edge: the bar's percent is above 100, the root has no size, and "Inner" is a widget below a
// sprite.
const char* kScreen = R"({
  "format": "morv-layout", "version": 1,
  "root": { "kind": "Node", "name": "Layer", "tag": 1, "children": [
    { "kind": "Panel", "name": "Panel_1", "tag": 10, "position": [0, 0], "size": [960, 640],
      "backgroundColor": [0, 0, 0], "backgroundOpacity": 178, "opacity": 140, "swallow": false,
      "touchEnabled": true, "children": [
        { "kind": "Button", "name": "Button_1", "tag": 11, "position": [100, 200], "size": [120, 50],
          "normal": "btn_n.png", "pressed": "btn_p.png", "text": "开始", "fontSize": 24 },
        { "kind": "Sprite", "name": "Icon", "tag": 12, "position": [300, 300], "children": [
          { "kind": "Text", "name": "Inner", "tag": 231, "text": "x" } ] },
        { "kind": "Text", "name": "Text_1", "tag": 13, "position": [10, 20], "text": "等级", "font": "Arial",
          "fontSize": 20, "color": [140, 81, 24], "visible": false },
        { "kind": "TextAtlas", "name": "Digits", "tag": 14, "text": "123", "image": "num.png",
          "glyphWidth": 22.1818, "glyphHeight": 36, "startChar": "0" },
        { "kind": "LoadingBar", "name": "Bar", "tag": 15, "size": [200, 10], "percent": 130, "direction": "right" },
        { "kind": "CheckBox", "name": "Check", "tag": 16, "size": [40, 40], "selected": true },
        { "kind": "TextField", "name": "Input", "tag": 17, "size": [200, 40], "placeholder": "账号",
          "maxLength": 12 },
        { "kind": "ScrollView", "name": "List", "tag": 18, "position": [50, 50], "size": [300, 400],
          "innerSize": [300, 900], "bounce": true, "children": [
            { "kind": "Panel", "name": "Row", "tag": 19, "size": [300, 100] } ] }
    ] },
    { "kind": "ImageView", "name": "Logo", "tag": 20, "position": [480, 600], "anchor": [0.5, 1],
      "scale": [2, 0.5], "rotation": 15, "size": [64, 32], "image": "logo.png" }
  ] }
})";

// Layouts are written to a temporary folder that serves as the resource root, and are then loaded
// by file name as in normal use.
class LayoutReaderTest : public enginetest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    dir_ = fs::temp_directory_path() / ("morv_layout_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // FileUtils is shared by the whole process, so its state is copied here and assigned back in
    // TearDown.
    saved_ = FileUtils::instance();
    FileUtils::instance().setRoot(dir_.string());
    // Without search paths a name can resolve from the temporary root alone, so "missing.csb"
    // really is missing.
    FileUtils::instance().clearSearchPaths();
  }
  void TearDown() override {
    FileUtils::instance() = saved_;
    fs::remove_all(dir_);
    SceneFixture::TearDown();
  }
  void put(const std::string& name, const std::string& text) {
    // Binary mode keeps the bytes as given; one of the refused files below contains a line break
    // and a zero byte.
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  fs::path dir_;
  FileUtils saved_;
};

TEST_F(LayoutReaderTest, TreeSurvivesARoundTrip) {
  // The file has the .csb ending but holds JSON text, so the content decides how it is read, not
  // the name.
  put("screen.csb", kScreen);
  LogCapture capture;
  LoadedLayout layout = LayoutReader::load("screen.csb");
  ASSERT_TRUE(layout.ok);
  EXPECT_TRUE(capture.errors().empty());
  Node* root = layout.root.get();
  EXPECT_EQ(root->getName(), "Layer");
  // The root entry gives no size and gets the full 960 by 640.
  EXPECT_EQ(root->getContentSize(), Size(960, 640));
  EXPECT_FALSE(Widget::isWidget(root));

  // Child order and kinds.
  ASSERT_EQ(root->getChildrenCount(), 2u);
  auto* panel = dynamic_cast<Panel*>(root->getChildren()[0].get());
  ASSERT_NE(panel, nullptr);
  std::vector<std::string> names;
  for (const auto& c : panel->getChildren()) names.push_back(c->getName());
  // Children keep the order of the file, since none of the entries sets a z of its own.
  EXPECT_EQ(names, (std::vector<std::string>{"Button_1", "Icon", "Text_1", "Digits", "Bar", "Check", "Input", "List"}));

  // One row per named node. Searching by name and by tag must lead to the same object, and the
  // flag tells widgets from plain nodes such as the sprite.
  struct Expect {
    const char* name;
    int tag;
    bool widget;
  };
  for (const auto& e : std::vector<Expect>{{"Panel_1", 10, true}, {"Button_1", 11, true}, {"Icon", 12, false},
                                           {"Inner", 231, true}, {"Text_1", 13, true}, {"Digits", 14, true},
                                           {"Bar", 15, true}, {"Check", 16, true}, {"Input", 17, true},
                                           {"List", 18, true}, {"Row", 19, true}, {"Logo", 20, true}}) {
    SCOPED_TRACE(e.name);
    Node* byName = findByName(root, e.name);
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->getTag(), e.tag);
    // "Inner" is reached through "Icon", which is no widget, so the search has to descend through
    // plain nodes too.
    EXPECT_EQ(findByTag(root, e.tag), byName);
    EXPECT_EQ(Widget::isWidget(byName), e.widget);
  }
  EXPECT_EQ(findByTag(root, 1), root);
  EXPECT_EQ(findByName(root, "nothing"), nullptr);

  // Common and kind-specific fields.
  EXPECT_FALSE(panel->isSwallowTouches());
  EXPECT_TRUE(panel->isTouchEnabled());
  EXPECT_EQ(panel->getOpacity(), 140);
  EXPECT_EQ(panel->getBackGroundColorType(), Panel::BackGroundColorType::Solid);
  EXPECT_EQ(panel->getBackGroundColorOpacity(), 178);
  // The background's own opacity is scaled by the panel's in whole numbers: 178 * 140 / 255 =
  // 97.7, cut to 97.
  EXPECT_EQ(panel->getDisplayedBackGroundOpacity(), 178 * 140 / 255);

  auto* button = findByName<Button>(root, "Button_1");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->getPosition(), Vec2(100, 200));
  EXPECT_EQ(button->getContentSize(), Size(120, 50));
  EXPECT_EQ(button->getPressedImage(), "btn_p.png");
  EXPECT_EQ(button->getTitleText(), "开始");
  // The button's entry mentions neither touch nor swallowing, so these two are its defaults. The
  // panel above switches swallowing off explicitly.
  EXPECT_TRUE(button->isTouchEnabled());
  EXPECT_TRUE(button->isSwallowTouches());

  auto* text = findByName<Text>(root, "Text_1");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getString(), "等级");
  EXPECT_EQ(text->getTextColor(), Color3B(140, 81, 24));
  EXPECT_FALSE(text->isVisible());

  auto* digits = findByName<TextAtlas>(root, "Digits");
  ASSERT_NE(digits, nullptr);
  EXPECT_FLOAT_EQ(digits->getGlyphWidth(), 22.1818f);
  EXPECT_EQ(digits->getStartChar(), '0');
  // The width follows from the text: three digits of 22.1818 each.
  EXPECT_FLOAT_EQ(digits->getContentSize().width, 3 * 22.1818f);

  auto* bar = findByName<LoadingBar>(root, "Bar");
  ASSERT_NE(bar, nullptr);
  // The file says 130, and the bar limits it to 100.
  EXPECT_EQ(bar->getPercent(), 100);
  EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::Right);

  EXPECT_TRUE(findByName<CheckBox>(root, "Check")->isSelected());
  auto* input = findByName<TextField>(root, "Input");
  EXPECT_EQ(input->getMaxLength(), 12);
  EXPECT_EQ(input->getPlaceHolder(), "账号");

  auto* list = findByName<ScrollView>(root, "List");
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isBounceEnabled());
  EXPECT_TRUE(list->isClippingEnabled());
  EXPECT_EQ(list->getInnerContainerSize(), Size(300, 900));
  // The row counts as a child of the list itself, although it lies in the inner container.
  ASSERT_EQ(list->getChildrenCount(), 1u);
  EXPECT_EQ(list->getChildren()[0]->getName(), "Row");
  // The inner area is 900 high in a view of 400, so it starts at -500, which lines up the two top
  // edges and shows the beginning of the content.
  EXPECT_EQ(list->getInnerContainerPosition().y, 400 - 900);

  Node* logo = findByName(root, "Logo");
  EXPECT_EQ(logo->getAnchorPoint(), Vec2(0.5f, 1));
  EXPECT_EQ(logo->getScaleX(), 2);
  EXPECT_EQ(logo->getScaleY(), 0.5f);
  EXPECT_EQ(logo->getRotation(), 15);
  EXPECT_EQ(logo->getContentSize(), Size(64, 32));
}

TEST_F(LayoutReaderTest, OtherContentGivesOneErrorLineAndAnEmptyLayout) {
  // Each file breaks one thing: the bytes, the JSON, the outer type, the format mark, the root, a
  // kind, the children or a track property. A fault deep in the tree refuses the whole file, not
  // just that entry. The binary text is given its length of 11, because its first byte is zero and
  // would otherwise end the string.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"binary.csb", std::string("\x00\x01\x02\xFF\xFE\x89PNG\r\n", 11)},
      {"broken.csb", R"({"format": "morv-layout", "root": {"kind": "Node", "children": [)"},
      {"array.csb", R"([1, 2, 3])"},
      {"noformat.csb", R"({"root": {"kind": "Node"}})"},
      {"noroot.csb", R"({"format": "morv-layout", "root": 5})"},
      {"kind.csb", R"({"format": "morv-layout", "root": {"kind": "Node", "children": [{"kind": "Gadget"}]}})"},
      {"children.csb", R"({"format": "morv-layout", "root": {"kind": "Panel", "children": {"kind": "Node"}}})"},
      {"timeline.csb", R"({"format": "morv-layout", "root": {"kind": "Node"},
                           "timeline": {"animations": [{"name": "a", "tracks": [{"node": "x", "property": "spin"}]}]}})"},
      {"empty.csb", ""},
      {"missing.csb", ""},
  };
  for (const auto& [name, content] : cases) {
    SCOPED_TRACE(name);
    // The missing case is never written, so it differs from the empty file, which exists with no
    // content.
    if (name != "missing.csb") put(name, content);
    // A new capture for each case keeps the count at one line per file.
    LogCapture capture;
    LoadedLayout layout = LayoutReader::load(name);
    EXPECT_FALSE(layout.ok);
    ASSERT_EQ(capture.errors().size(), 1u);
    EXPECT_NE(capture.errors()[0].find(name), std::string::npos);
    // A failed load still returns a root of full size and a timeline, so a caller can use both
    // without a null check.
    ASSERT_NE(layout.root, nullptr);
    EXPECT_EQ(layout.root->getChildrenCount(), 0u);
    EXPECT_EQ(layout.root->getContentSize(), Size(960, 640));
    EXPECT_TRUE(layout.timeline->getAnimationNames().empty());
  }
}

TEST_F(LayoutReaderTest, NestedLayoutIsLoadedAndAttached) {
  // The nested file has a name and size of its own, which shows what the entry that includes it
  // replaces and what it leaves.
  put("cell.csb", R"({"format": "morv-layout", "root": {"kind": "Panel", "name": "CellRoot", "size": [100, 50],
                     "children": [{"kind": "Button", "name": "Go", "tag": 5, "size": [10, 10]}]}})");
  put("list.csb", R"({"format": "morv-layout", "root": {"kind": "Node", "children": [
                     {"kind": "Layout", "file": "cell.csb", "name": "Cell_1", "position": [30, 40]},
                     {"kind": "Layout", "file": "gone.csb", "name": "Cell_2"}]}})");
  LogCapture capture;
  LoadedLayout layout = LayoutReader::load("list.csb");
  // A missing nested file does not fail the outer layout.
  ASSERT_TRUE(layout.ok);
  ASSERT_EQ(layout.root->getChildrenCount(), 2u);
  Node* cell = layout.root->getChildren()[0].get();
  EXPECT_EQ(cell->getName(), "Cell_1");  // the entry's fields win over the nested root's
  EXPECT_EQ(cell->getPosition(), Vec2(30, 40));
  // The entry gives no size, so the nested root's size stays.
  EXPECT_EQ(cell->getContentSize(), Size(100, 50));
  EXPECT_TRUE(Widget::isWidget(cell));
  EXPECT_EQ(findByTag(cell, 5)->getName(), "Go");
  // The missing nested file: its own error line and an empty node in its place.
  EXPECT_EQ(layout.root->getChildren()[1]->getName(), "Cell_2");
  EXPECT_EQ(capture.errors().size(), 1u);
  EXPECT_TRUE(capture.hasError("gone.csb"));
}

TEST_F(LayoutReaderTest, LayoutThatContainsItselfStops) {
  // The file names itself as a child, which would load without end if the reader did not notice
  // that it is already being read.
  put("loop.csb", R"({"format": "morv-layout", "root": {"kind": "Node", "children": [
                     {"kind": "Layout", "file": "loop.csb", "name": "Again"}]}})");
  LogCapture capture;
  LoadedLayout layout = LayoutReader::load("loop.csb");
  // The outer load still succeeds. The inner reference costs one error line and becomes an empty
  // node, so the tree is one level deep.
  EXPECT_TRUE(layout.ok);
  EXPECT_EQ(capture.errors().size(), 1u);
  ASSERT_EQ(layout.root->getChildrenCount(), 1u);
  EXPECT_EQ(layout.root->getChildren()[0]->getChildrenCount(), 0u);
}

TEST_F(LayoutReaderTest, RelativeLayoutPlacesAlignedWidgets) {
  put("align.csb", R"({"format": "morv-layout", "root": {"kind": "Node", "children": [
      {"kind": "Panel", "name": "Center", "size": [200, 100], "layout": {"align": "center"}},
      {"kind": "Button", "name": "TopRight", "size": [40, 20], "anchor": [0.5, 0.5],
       "layout": {"align": "topRight", "margin": {"top": 10, "right": 5}}},
      {"kind": "Panel", "name": "Box", "position": [100, 100], "size": [300, 200], "children": [
        {"kind": "Panel", "name": "Left", "position": [7, 9], "size": [50, 50],
         "layout": {"align": "left", "margin": {"left": 12}}}]},
      {"kind": "Sprite", "name": "Plain", "position": [1, 2], "layout": {"align": "center"}}]}})");
  LoadedLayout layout = LayoutReader::load("align.csb");
  ASSERT_TRUE(layout.ok);
  Node* root = layout.root.get();
  // (960 - 200) / 2 = 380 and (640 - 100) / 2 = 270. The panel's position is its lower left
  // corner, so nothing is added for the anchor.
  EXPECT_EQ(findByName(root, "Center")->getPosition(), Vec2(380, 270));
  // Margins count from the widget's edge, while the position is that of its anchor in the middle.
  // Half the size, 20 and 10, therefore comes off as well, giving (935, 620).
  EXPECT_EQ(findByName(root, "TopRight")->getPosition(), Vec2(960 - 5 - 20, 640 - 10 - 10));
  // Aligning left sets x from the margin, measured inside "Box" and not on the screen.
  EXPECT_EQ(findByName(root, "Left")->getPosition(), Vec2(12, 9));   // y kept
  EXPECT_EQ(findByName(root, "Plain")->getPosition(), Vec2(1, 2));  // not a widget: not placed
}

TEST_F(LayoutReaderTest, TimelinePlaysOnlyWhenAsked) {
  // Four tracks move the same node over 30 frames. Position, opacity and scale have a key at each
  // end, while "visible" switches at frame 15.
  put("anim.csb", R"({"format": "morv-layout",
    "root": {"kind": "Node", "children": [{"kind": "Panel", "name": "Box", "position": [0, 0], "size": [10, 10]}]},
    "timeline": {"fps": 60, "animations": [{"name": "slide", "length": 30, "tracks": [
      {"node": "Box", "property": "position", "keys": [{"frame": 0, "value": [0, 0]}, {"frame": 30, "value": [300, 60]}]},
      {"node": "Box", "property": "opacity", "keys": [{"frame": 0, "value": 0}, {"frame": 30, "value": 255}]},
      {"node": "Box", "property": "visible", "keys": [{"frame": 0, "value": false}, {"frame": 15, "value": true}]},
      {"node": "Box", "property": "scale", "keys": [{"frame": 0, "value": 1}, {"frame": 30, "value": [2, 3]}]}]}]}})");
  LoadedLayout layout = LayoutReader::load("anim.csb");
  ASSERT_TRUE(layout.ok);
  Node* box = findByName(layout.root.get(), "Box");
  // The layout has to be in the running scene for its timeline to advance with the frames.
  scene->addChild(layout.root);
  step(10);
  EXPECT_EQ(box->getPosition(), Vec2(0, 0));  // attached, not played
  EXPECT_EQ(layout.timeline->getAnimationNames(), (std::vector<std::string>{"slide"}));

  ASSERT_TRUE(layout.timeline->play("slide", false));
  // play applies the keys of frame 0 at once, so the box is hidden and transparent before any
  // step.
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(box->getOpacity(), 0);
  step(15);
  // Frame 15 of 30 is halfway, so x is 300 * 0.5 = 150.
  EXPECT_NEAR(box->getPositionX(), 150, 1e-2);
  EXPECT_TRUE(box->isVisible());
  step(15);
  EXPECT_EQ(box->getPosition(), Vec2(300, 60));
  EXPECT_EQ(box->getOpacity(), 255);
  // A scale key may be one number for both axes or a pair, so y goes from 1 to 3 while x goes to
  // 2.
  EXPECT_EQ(box->getScaleY(), 3);
  EXPECT_FALSE(layout.timeline->isPlaying());

  ASSERT_TRUE(layout.timeline->play("slide", true));
  step(40);  // looped: 10 frames into the second pass
  // 40 frames are one pass of 30 and 10 more, and 300 * 10 / 30 = 100.
  EXPECT_NEAR(box->getPositionX(), 100, 1e-2);
  EXPECT_TRUE(layout.timeline->isPlaying());
  layout.timeline->stop();
  step(5);
  // stop leaves the node where it was: x neither moves on nor returns to the start.
  EXPECT_NEAR(box->getPositionX(), 100, 1e-2);

  LogCapture capture;
  // An unknown name starts nothing and is reported both by the return value and by one error line.
  EXPECT_FALSE(layout.timeline->play("nothing", false));
  EXPECT_EQ(capture.errors().size(), 1u);
}

}  // namespace
