/*
 * Turns layout JSON into a node tree with a timeline bound to it. Both entry points make a fresh
 * reader and hand the text to read(), which checks the format, lets build() make the tree
 * recursively and then binds the timeline, which finds nodes by name and so needs the finished
 * tree. A "Layout" node goes through readFile() back into read(), with openFiles_ holding the
 * chain of open paths. Failures travel up as a null node plus a reason, and read() logs them and
 * substitutes an empty layout. Sizing the root and the relative-layout pass wait for the top-level
 * read, when nested trees are in place.
 */
#include "engine/layout/LayoutReader.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Director.h"
#include "engine/base/Sprite.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Log.h"
#include "engine/layout/RelativeLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextField.h"

namespace engine {
namespace {

// Bounds two recursions: nodes within one file, whose depth restarts at 0 in each nested file, and
// the number of open files. Depths 0 to 64 are accepted, so a file may hold 65 levels of nodes.
constexpr int kMaxDepth = 64;

// Leaves `out` untouched on failure, so a caller can keep a default or reuse one variable for
// several fields.
bool readVec2(const Value& json, const char* key, Vec2& out) {
  const Value& v = getField(json, key);
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  out = Vec2(v[0].get<float>(), v[1].get<float>());
  return true;
}

bool readSize(const Value& json, const char* key, Size& out) {
  Vec2 v;
  if (!readVec2(json, key, v)) return false;
  // Negative extents become 0, so [-5, 40] reads as 0 by 40.
  out = Size(std::max(0.0f, v.x), std::max(0.0f, v.y));
  return true;
}

// Clamping before the cast stops values from wrapping: 300 gives 255, and 127.5 rounds to 128. NaN
// is replaced first because std::clamp would let it through and std::lround has no defined result
// for it.
uint8_t toByte(double v) { return static_cast<uint8_t>(std::lround(std::clamp(std::isnan(v) ? 0.0 : v, 0.0, 255.0))); }

bool readColor(const Value& json, const char* key, Color3B& out) {
  const Value& v = getField(json, key);
  if (!v.is_array() || v.size() != 3) return false;
  for (const auto& c : v)
    if (!c.is_number()) return false;
  out = Color3B(toByte(v[0].get<double>()), toByte(v[1].get<double>()), toByte(v[2].get<double>()));
  return true;
}

bool has(const Value& json, const char* key) { return json.contains(key); }

LayoutParameter readLayoutParameter(const Value& v) {
  LayoutParameter p;
  using H = LayoutParameter::Horizontal;
  using V = LayoutParameter::Vertical;
  std::string align = getString(v, "align");
  // A name for one axis leaves the other axis as LayoutParameter constructs it, and a missing or
  // unknown name leaves both.
  if (align == "left") p.horizontal = H::Left;
  else if (align == "right") p.horizontal = H::Right;
  else if (align == "top") p.vertical = V::Top;
  else if (align == "bottom") p.vertical = V::Bottom;
  else if (align == "center") p.horizontal = H::Center, p.vertical = V::Center;
  else if (align == "centerHorizontal") p.horizontal = H::Center;
  else if (align == "centerVertical") p.vertical = V::Center;
  else if (align == "topLeft") p.horizontal = H::Left, p.vertical = V::Top;
  else if (align == "topRight") p.horizontal = H::Right, p.vertical = V::Top;
  else if (align == "bottomLeft") p.horizontal = H::Left, p.vertical = V::Bottom;
  else if (align == "bottomRight") p.horizontal = H::Right, p.vertical = V::Bottom;
  const Value& m = getField(v, "margin");
  p.margin.left = static_cast<float>(getNumber(m, "left"));
  p.margin.top = static_cast<float>(getNumber(m, "top"));
  p.margin.right = static_cast<float>(getNumber(m, "right"));
  p.margin.bottom = static_cast<float>(getNumber(m, "bottom"));
  return p;
}

int readStartChar(const Value& json) {
  const Value& v = getField(json, "startChar");
  // A one-byte string stands for its byte value, so "A" gives 65; the cast through unsigned char
  // keeps bytes above 127 positive. A non-ASCII UTF-8 character takes several bytes and ends at
  // the '0' fallback, as does an empty string.
  if (v.is_string() && v.get<std::string>().size() == 1) return static_cast<unsigned char>(v.get<std::string>()[0]);
  if (v.is_number_integer()) return static_cast<int>(std::clamp<long long>(v.get<long long>(), 0, 255));
  return '0';
}

// The node of a kind with its kind-specific fields, before the common ones.
std::shared_ptr<Node> makeNode(const std::string& kind, const Value& json) {
  auto text = [&](const char* key) { return getString(json, key); };
  float fontSize = static_cast<float>(getNumber(json, "fontSize", 20));
  if (kind == "Node") return Node::create();
  if (kind == "Sprite") {
    std::string image = text("image");
    return image.empty() ? Sprite::create() : Sprite::create(image);
  }
  // The widget kinds without arguments start bare here; applyKindFields() gives them their images
  // and text once applyCommon() has set the size.
  if (kind == "Panel") return Panel::create();
  if (kind == "Button") return Button::create();
  if (kind == "Text") return Text::create(text("text"), getString(json, "font", "Arial"), fontSize);
  if (kind == "TextAtlas") return TextAtlas::create();
  if (kind == "ImageView") return ImageView::create();
  if (kind == "LoadingBar") return LoadingBar::create();
  if (kind == "ScrollView") return ScrollView::create();
  if (kind == "CheckBox") return CheckBox::create();
  if (kind == "TextField") return TextField::create(text("placeholder"), getString(json, "font", "Arial"), fontSize);
  // Null tells build() that the kind is unknown, which refuses the whole file.
  return nullptr;
}

// Fields that need the node's own size in place first (images adapt only to an unset size).
void applyKindFields(Node& node, const std::string& kind, const Value& json) {
  // The static_casts below are valid because `kind` is the same string makeNode() chose the class
  // by. For "Layout" no branch matches, so the root of a nested file is never cast.
  float fontSize = static_cast<float>(getNumber(json, "fontSize", 20));
  if (kind == "Panel") {
    auto& panel = static_cast<Panel&>(node);
    Color3B bg;
    if (readColor(json, "backgroundColor", bg)) panel.setBackGroundColor(bg);
    // Testing for the key first keeps the panel's own opacity when the field is absent; the 255
    // applies only to a field of the wrong type.
    if (has(json, "backgroundOpacity")) panel.setBackGroundColorOpacity(toByte(getNumber(json, "backgroundOpacity", 255)));
  } else if (kind == "Button") {
    auto& button = static_cast<Button&>(node);
    button.loadTextures(getString(json, "normal"), getString(json, "pressed"), getString(json, "disabled"));
    button.setTitleText(getString(json, "text"));
    button.setTitleFontName(getString(json, "font", "Arial"));
    button.setTitleFontSize(fontSize);
    Color3B c;
    if (readColor(json, "textColor", c)) button.setTitleColor(c);
  } else if (kind == "Text") {
    if (has(json, "maxWidth")) static_cast<Text&>(node).setMaxWidth(static_cast<float>(getNumber(json, "maxWidth", 0)));
  } else if (kind == "TextAtlas") {
    static_cast<TextAtlas&>(node).setProperty(getString(json, "text"), getString(json, "image"),
                                              static_cast<float>(getNumber(json, "glyphWidth")),
                                              static_cast<float>(getNumber(json, "glyphHeight")),
                                              readStartChar(json));
  } else if (kind == "ImageView") {
    static_cast<ImageView&>(node).loadTexture(getString(json, "image"));
  } else if (kind == "LoadingBar") {
    auto& bar = static_cast<LoadingBar&>(node);
    bar.loadTexture(getString(json, "image"));
    bar.setPercent(static_cast<float>(getNumber(json, "percent", 0)));
    bar.setDirection(getString(json, "direction") == "right" ? LoadingBar::Direction::Right
                                                             : LoadingBar::Direction::Left);
  } else if (kind == "ScrollView") {
    auto& view = static_cast<ScrollView&>(node);
    view.setDirection(getString(json, "direction") == "horizontal" ? ScrollView::Direction::Horizontal
                                                                   : ScrollView::Direction::Vertical);
    view.setBounceEnabled(getBool(json, "bounce", false));
    Size inner;
    if (readSize(json, "innerSize", inner)) view.setInnerContainerSize(inner);
    // Comes after the direction and the inner size, so the jump starts from their final values.
    view.jumpToTop();
  } else if (kind == "CheckBox") {
    auto& box = static_cast<CheckBox&>(node);
    box.loadTextures(getString(json, "background"), getString(json, "backgroundSelected"), getString(json, "cross"),
                     getString(json, "backgroundDisabled"), getString(json, "crossDisabled"));
    box.setSelected(getBool(json, "selected", false));
  } else if (kind == "TextField") {
    auto& field = static_cast<TextField&>(node);
    long long max = getInt(json, "maxLength", 0);
    // Zero, a negative number or a missing field sets no limit. The cap of 1048576 keeps the cast
    // to int in range, and the limit is in force before the text is set.
    if (max > 0) field.setMaxLength(static_cast<int>(std::min<long long>(max, 1 << 20)));
    field.setString(getString(json, "text"));
  }
}

// Sets only the fields that the JSON names. This matters for a "Layout" node, which arrives with
// the values of its own file: the outer file overrides what it mentions and the rest stays.
void applyCommon(Node& node, const std::string& kind, const Value& json) {
  if (has(json, "name")) node.setName(getString(json, "name"));
  if (has(json, "tag")) node.setTag(static_cast<int>(getInt(json, "tag", -1)));
  Size size;
  // These size themselves to their image or text.
  bool ownSize = kind == "Sprite" || kind == "Text" || kind == "TextAtlas";
  if (!ownSize && readSize(json, "size", size)) node.setContentSize(size);
  Vec2 v;
  if (readVec2(json, "anchor", v)) node.setAnchorPoint(v);
  if (readVec2(json, "position", v)) node.setPosition(v);
  // One number scales both axes and a pair scales them separately: 0.5 halves both, [2, 1] doubles
  // only the width.
  const Value& scale = getField(json, "scale");
  if (scale.is_number()) node.setScale(scale.get<float>());
  else if (readVec2(json, "scale", v)) node.setScale(v.x, v.y);
  if (has(json, "rotation")) node.setRotation(static_cast<float>(getNumber(json, "rotation")));
  // A field that is present but of the wrong type takes the fallback, so "visible": "no" shows the
  // node.
  if (has(json, "visible")) node.setVisible(getBool(json, "visible", true));
  if (has(json, "opacity")) node.setOpacity(toByte(getNumber(json, "opacity", 255)));
  Color3B color;
  if (readColor(json, "color", color)) node.setColor(color);
  // On a node that is not a widget these fields are ignored without an error.
  if (auto* widget = Widget::asWidget(&node)) {
    if (has(json, "touchEnabled")) widget->setTouchEnabled(getBool(json, "touchEnabled"));
    if (has(json, "swallow")) widget->setSwallowTouches(getBool(json, "swallow", true));
    if (has(json, "enabled")) widget->setEnabled(getBool(json, "enabled", true));
    if (has(json, "clipping")) widget->setClippingEnabled(getBool(json, "clipping"));
    // Only stored here. The node has no parent yet, so its position can be worked out only by the
    // RelativeLayout pass at the end of the top-level read.
    if (json.contains("layout")) widget->setLayoutParameter(readLayoutParameter(json["layout"]));
  }
}

}  // namespace

LoadedLayout LayoutReader::load(const std::string& path) {
  LayoutReader reader;
  std::string full = FileUtils::instance().fullPathForFilename(path);
  std::optional<std::string> text;
  if (!full.empty()) text = FileUtils::instance().getStringFromFile(full);
  if (!text) {
    Log::error("LayoutReader: cannot read layout " + path + ": no such file");
    // Passing no text keeps read() from logging a second line for the same file.
    return reader.read(std::nullopt, path, true);
  }
  // The resolved path is recorded, so a nested reference back to this file is recognized even when
  // it is spelled differently but resolves to the same path.
  reader.openFiles_.push_back(full);
  return reader.read(*text, path, true);
}

LoadedLayout LayoutReader::loadFromString(const std::string& text, const std::string& source) {
  // `source` is only a label and does not go on openFiles_; the cycle check starts with the first
  // nested file.
  LayoutReader reader;
  return reader.read(text, source, true);
}

LoadedLayout LayoutReader::read(const std::optional<std::string>& text, const std::string& source, bool topLevel) {
  LoadedLayout result;
  std::string error;
  // The last argument turns off exceptions, so broken text yields a discarded value, which the
  // chain below tests first.
  Value json = text ? Value::parse(*text, nullptr, false) : Value();
  if (!text) {
    // the caller reported the missing file
  } else if (json.is_discarded()) {
    error = "not JSON text";
  } else if (!json.is_object() || getString(json, "format") != kFormat) {
    error = std::string("not a \"") + kFormat + "\" file";
  } else if (!json.contains("root") || !json["root"].is_object()) {
    error = "no root node";
  } else {
    result.root = build(json["root"], 0, error);
    if (result.root && json.contains("timeline")) {
      result.timeline = std::make_shared<LayoutTimeline>();
      // A malformed timeline drops the tree as well: a file is accepted whole or refused whole.
      if (!result.timeline->read(json["timeline"], result.root, error)) result.root.reset();
    }
  }
  result.ok = result.root != nullptr;
  if (!result.ok) {
    if (text) Log::error("LayoutReader: cannot read layout " + source + ": " + error);
    // The replacement root and timeline let callers use the result without null checks; `ok` is
    // what tells a refused file from a valid one.
    result.root = Node::create();
    result.timeline.reset();
  }
  if (!result.timeline) result.timeline = std::make_shared<LayoutTimeline>();
  result.timeline->setRoot(result.root);
  if (topLevel) {
    // The size must be set before the pass, because the root's children are placed against it.
    // Nested reads skip both steps: the outer node may still change the nested root's size, and
    // the outer pass walks into nested trees anyway.
    result.root->setContentSize(Director::instance().getVisibleSize());
    RelativeLayout::apply(result.root.get());
  }
  return result;
}

// Gives null for a missing, cyclic or refused file, with the error already logged. Only the root
// of a nested file is returned; its timeline is released with the local result.
std::shared_ptr<Node> LayoutReader::readFile(const std::string& path) {
  std::string full = FileUtils::instance().fullPathForFilename(path);
  std::optional<std::string> text;
  if (!full.empty()) text = FileUtils::instance().getStringFromFile(full);
  if (!text) {
    Log::error("LayoutReader: cannot read layout " + path + ": no such file");
    return nullptr;
  }
  // Looks only at files still open above this one. A file that includes B twice side by side is
  // fine, while A including B including A is refused at the second A.
  if (std::find(openFiles_.begin(), openFiles_.end(), full) != openFiles_.end()) {
    Log::error("LayoutReader: cannot read layout " + path + ": it contains itself");
    return nullptr;
  }
  // The push and the pop must enclose read(), so that openFiles_ matches the current nesting and
  // siblings do not see each other.
  openFiles_.push_back(full);
  LoadedLayout nested = read(*text, path, false);
  openFiles_.pop_back();
  // The root alone cannot show failure, since read() fills in an empty node for a refused file.
  return nested.ok ? nested.root : nullptr;
}

// Returns null with `error` set on failure, and a null child makes its parent return null too, so
// one bad node refuses the whole file.
std::shared_ptr<Node> LayoutReader::build(const Value& json, int depth, std::string& error) {
  if (depth > kMaxDepth) {
    error = "nodes nested too deep";
    return nullptr;
  }
  if (!json.is_object()) {
    error = "a node is not an object";
    return nullptr;
  }
  std::string kind = getString(json, "kind");
  std::shared_ptr<Node> node;
  if (kind == "Layout") {
    // A nested layout: its file's root, or an empty node when that file is refused.
    if (openFiles_.size() > static_cast<size_t>(kMaxDepth)) {
      // This refuses only the file that holds the node; the file including it gets an empty node
      // in its place.
      error = "layouts nested too deep";
      return nullptr;
    }
    node = readFile(getString(json, "file"));
    if (!node) node = Node::create();
  } else {
    node = makeNode(kind, json);
    if (!node) {
      error = "unknown node kind \"" + kind + "\"";
      return nullptr;
    }
  }
  // Must run before applyKindFields(), which loads images and expects an explicit size to be in
  // place already.
  applyCommon(*node, kind, json);
  applyKindFields(*node, kind, json);
  const Value& children = getField(json, "children");
  // An absent field reads as null and means a leaf; anything else that is not an array is an
  // error.
  if (!children.is_null() && !children.is_array()) {
    error = "the children of a node are not a list";
    return nullptr;
  }
  if (children.is_array()) {
    // Asks the object rather than `kind`, so a nested layout whose root is a ScrollView is
    // recognized too. Its children are then added through the ScrollView type.
    auto* scroll = dynamic_cast<ScrollView*>(node.get());
    for (const Value& c : children) {
      std::shared_ptr<Node> child = build(c, depth + 1, error);
      if (!child) return nullptr;
      if (scroll)
        scroll->addChild(child);
      else
        node->addChild(child);
    }
  }
  return node;
}

}  // namespace engine
