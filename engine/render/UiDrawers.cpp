/*
 * Turns the state of each widget into Renderer calls, working in the widget's own space, a box
 * from (0, 0) to its content size, and passing the world transform along. The registration at the
 * end pairs a type's own drawer, where it has one, with a shared wrapper that runs the subtree
 * inside a clip. The drawers downcast the Node without a check, so each must be registered for the
 * type it casts to. Image paths and font names are resolved on every draw, so a changed path or
 * title shows at the next one.
 */
#include "engine/render/UiDrawers.h"

#include "engine/base/Label.h"
#include "engine/base/TextureCache.h"
#include "engine/io/FileUtils.h"
#include "engine/render/DrawRegistry.h"
#include "engine/render/Renderer.h"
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

Color4B displayed(const Node& n) { return Color4B(n.getDisplayedColor(), n.getDisplayedOpacity()); }
Rect box(const Node& n) { return Rect(0, 0, n.getContentSize().width, n.getContentSize().height); }

void image(Renderer& r, const std::string& path, const Affine& world, const Rect& local, Color4B tint) {
  // An empty path means the widget has no such image and draws nothing; the check box relies on
  // this for a missing cross.
  if (path.empty()) return;
  r.drawImage(TextureCache::instance().addImage(path), world, local, Rect(), tint);
}

void clipAround(Renderer& r, Node& node, const Affine& world, const std::function<void()>& subtree) {
  auto& w = static_cast<Widget&>(node);
  if (!w.isClippingEnabled()) {
    subtree();
    return;
  }
  r.pushClip(world.apply(box(node)));
  // An empty clip skips the subtree only; the pop below still has to run to balance the push.
  if (!r.clipIsEmpty()) subtree();
  r.popClip();
}

void drawPanel(Renderer& r, Node& node, const Affine& world) {
  auto& p = static_cast<Panel&>(node);
  // Any other background type paints nothing here; the children are still handled by clipAround.
  if (p.getBackGroundColorType() != Panel::BackGroundColorType::Solid) return;
  r.fillRect(world, box(p), Color4B(p.getBackGroundColor(), p.getDisplayedBackGroundOpacity()));
}

void drawImageView(Renderer& r, Node& node, const Affine& world) {
  auto& v = static_cast<ImageView&>(node);
  image(r, v.getImagePath(), world, box(v), displayed(v));
}

void drawButton(Renderer& r, Node& node, const Affine& world) {
  auto& b = static_cast<Button&>(node);
  Color4B tint = displayed(b);
  image(r, b.getCurrentImage(), world, box(b), tint);
  if (!b.getTitleText().empty()) {
    // A title font name that resolves to no file falls back to the label default, so the title
    // still has a font to draw with.
    std::string font = FileUtils::instance().fullPathForFilename(b.getTitleFontName());
    if (font.empty()) font = Label::defaultFontPath();
    Color3B c = b.getTitleColor();
    // The title keeps its own colour and takes only the alpha of the tint: it fades with the
    // button but is not coloured by it.
    r.drawText(b.getTitleText(), font, b.getTitleFontSize(), world, box(b), TextHAlignment::Center,
               TextVAlignment::Center, Color4B(c, tint.a));
  }
}

void drawText(Renderer& r, Node& node, const Affine& world) {
  auto& t = static_cast<Text&>(node);
  r.drawText(t.getShownString(), t.getFontFile(), t.getFontSize(), world, box(t), TextHAlignment::Center,
             TextVAlignment::Center, displayed(t));
}

void drawTextAtlas(Renderer& r, Node& node, const Affine& world) {
  auto& a = static_cast<TextAtlas&>(node);
  if (a.getAtlasPath().empty()) return;
  auto texture = TextureCache::instance().addImage(a.getAtlasPath());
  Color4B tint = displayed(a);
  int tw = 0, th = 0;
  // The size itself is not used here; the call only tells whether the image is available, and one
  // box then stands in for all the glyphs.
  if (!r.imageSize(texture, tw, th)) {
    r.drawMissingBox(world, box(a), a.getAtlasPath(), tint.a);
    return;
  }
  const std::string& text = a.getString();
  for (size_t i = 0; i < text.size(); ++i) {
    Rect glyph;
    // A character without a glyph still takes up its cell, because positions come from the index:
    // with glyphs 20 wide, the third character starts at x = 40 even if the second was skipped.
    if (!a.glyphRect(text[i], glyph)) continue;
    r.drawImage(texture, world, Rect(float(i) * a.getGlyphWidth(), 0, a.getGlyphWidth(), a.getGlyphHeight()), glyph,
                tint);
  }
}

void drawLoadingBar(Renderer& r, Node& node, const Affine& world) {
  auto& bar = static_cast<LoadingBar&>(node);
  if (bar.getImagePath().empty()) return;
  Rect filled = bar.getFilledRect();
  Rect whole = box(bar);
  // Nothing is filled, or the box has no width to divide by below.
  if (filled.size.width <= 0 || whole.size.width <= 0) return;
  auto texture = TextureCache::instance().addImage(bar.getImagePath());
  int tw = 0, th = 0;
  if (!r.imageSize(texture, tw, th)) {
    r.drawMissingBox(world, filled, bar.getImagePath(), bar.getDisplayedOpacity());
    return;
  }
  // The same share of the image as of the box.
  float u0 = filled.getMinX() / whole.size.width * float(tw);
  // For a box 200 wide filled from 0 to 50 and an image 400 wide, u1 is 50 / 200 * 400 = 100: the
  // bar uncovers the image instead of squeezing it.
  float u1 = filled.getMaxX() / whole.size.width * float(tw);
  r.drawImage(texture, world, filled, Rect(u0, 0, u1 - u0, float(th)), displayed(bar));
}

void drawCheckBox(Renderer& r, Node& node, const Affine& world) {
  auto& c = static_cast<CheckBox&>(node);
  Color4B tint = displayed(c);
  bool enabled = c.isEnabled();
  std::string background = c.getBackGroundImage();
  // The disabled look goes first, then the highlighted one; a look without an image falls through
  // to the next. The "selected" background follows the highlight, while the checked state shows
  // only in the cross, drawn later and so on top.
  if (!enabled && !c.getBackGroundDisabledImage().empty())
    background = c.getBackGroundDisabledImage();
  else if (c.isHighlighted() && !c.getBackGroundSelectedImage().empty())
    background = c.getBackGroundSelectedImage();
  image(r, background, world, box(c), tint);
  if (c.isSelected()) {
    std::string cross = !enabled && !c.getFrontCrossDisabledImage().empty() ? c.getFrontCrossDisabledImage()
                                                                             : c.getFrontCrossImage();
    image(r, cross, world, box(c), tint);
  }
}

void drawTextField(Renderer& r, Node& node, const Affine& world) {
  auto& f = static_cast<TextField&>(node);
  std::string font = FileUtils::instance().fullPathForFilename(f.getFontName());
  if (font.empty()) font = Label::defaultFontPath();
  Color4B tint = displayed(f);
  bool empty = f.getString().empty();
  // The placeholder is a fixed grey that shares only the field's alpha; typed text takes the full
  // displayed colour.
  Color4B color = empty ? Color4B(170, 170, 170, tint.a) : tint;
  // The field's own text is clipped whether or not the widget has clipping enabled, so a long
  // string is cut at the box.
  r.pushClip(world.apply(box(f)));
  if (!r.clipIsEmpty())
    r.drawText(empty ? f.getPlaceHolder() : f.getString(), font, f.getFontSize(), world, box(f),
               TextHAlignment::Left, TextVAlignment::Center, color);
  r.popClip();
}

}  // namespace

void registerUiDrawers(DrawRegistry& registry) {
  // An empty first member means the type paints nothing itself and only wraps its subtree.
  registry.add<Widget>({{}, clipAround});
  registry.add<Panel>({drawPanel, clipAround});
  registry.add<ScrollView>({{}, clipAround});
  registry.add<ImageView>({drawImageView, clipAround});
  registry.add<Button>({drawButton, clipAround});
  registry.add<Text>({drawText, clipAround});
  registry.add<TextAtlas>({drawTextAtlas, clipAround});
  registry.add<LoadingBar>({drawLoadingBar, clipAround});
  registry.add<CheckBox>({drawCheckBox, clipAround});
  registry.add<TextField>({drawTextField, clipAround});
}

}  // namespace engine
