/*
 * Draws the content of plain nodes: colour layers, sprites, system-font text and atlas text. Each
 * drawer gets the node and its world transform and works in the node's own space, from (0, 0) up
 * to its content size. Tints come from the displayed colour and opacity. registerBaseDrawers ties
 * each function to a node type, and the unchecked static_casts hold only while those pairs match.
 */
#include "engine/render/BaseDrawers.h"

#include "engine/base/Label.h"
#include "engine/base/LabelAtlas.h"
#include "engine/base/LayerColor.h"
#include "engine/base/Sprite.h"
#include "engine/base/TextureCache.h"
#include "engine/render/DrawRegistry.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

Color4B displayed(const Node& n) { return Color4B(n.getDisplayedColor(), n.getDisplayedOpacity()); }

void drawSprite(Renderer& r, Node& node, const Affine& world) {
  auto& s = static_cast<Sprite&>(node);
  const Size& size = s.getContentSize();
  Color4B tint = displayed(s);
  if (s.isMissingImage()) {
    // Only the opacity of the tint reaches the box, not its colour.
    r.drawMissingBox(world, Rect(0, 0, size.width, size.height), s.getImageName(), tint.a);
    return;
  }
  if (const auto& frame = s.getSpriteFrame()) {
    const Size& orig = frame->originalSize;
    float w = frame->rect.size.width, h = frame->rect.size.height;
    // A trimmed frame is placed by the offset between its centre and that of the original box.
    // With an original width of 100, a frame width of 60 and an offset of 10, x is 20 + 10 = 30;
    // flipped, it is 100 - 30 - 60 = 10.
    float x = (orig.width - w) / 2 + frame->offset.x;
    float y = (orig.height - h) / 2 + frame->offset.y;
    if (s.isFlippedX()) x = orig.width - x - w;
    if (s.isFlippedY()) y = orig.height - y - h;
    // The frame's box may differ from the content size when the sprite was resized.
    float sx = orig.width > 0 ? size.width / orig.width : 1, sy = orig.height > 0 ? size.height / orig.height : 1;
    r.drawImage(frame->texture, world, Rect(x * sx, y * sy, w * sx, h * sy), frame->rect, tint, s.isFlippedX(),
                s.isFlippedY(), frame->rotated);
    return;
  }
  r.drawImage(s.getTexture(), world, Rect(0, 0, size.width, size.height), Rect(), tint, s.isFlippedX(),
              s.isFlippedY());
}

void drawLayerColor(Renderer& r, Node& node, const Affine& world) {
  const Size& size = node.getContentSize();
  r.fillRect(world, Rect(0, 0, size.width, size.height), displayed(node));
}

void drawLabel(Renderer& r, Node& node, const Affine& world) {
  auto& l = static_cast<Label&>(node);
  const Size& size = l.getContentSize();
  r.drawText(l.getString(), l.getFontFile(), l.getFontSize(), world, Rect(0, 0, size.width, size.height),
             l.getHorizontalAlignment(), l.getVerticalAlignment(), displayed(l), l.getDimensions().width);
}

void drawLabelAtlas(Renderer& r, Node& node, const Affine& world) {
  auto& a = static_cast<LabelAtlas&>(node);
  auto texture = TextureCache::instance().addImage(a.getAtlasPath());
  Color4B tint = displayed(a);
  int tw = 0, th = 0;
  if (!r.imageSize(texture, tw, th)) {
    const Size& size = a.getContentSize();
    r.drawMissingBox(world, Rect(0, 0, size.width, size.height), a.getAtlasPath(), tint.a);
    return;
  }
  const std::string& text = a.getString();
  for (size_t i = 0; i < text.size(); ++i) {
    Rect glyph;
    // A character without a glyph leaves its cell blank, because positions come from the index i
    // and not from a count of glyphs drawn.
    if (!a.glyphRect(text[i], glyph)) continue;
    r.drawImage(texture, world, Rect(static_cast<float>(i) * a.getGlyphWidth(), 0, a.getGlyphWidth(), a.getGlyphHeight()),
                glyph, tint);
  }
}

}  // namespace

void registerBaseDrawers(DrawRegistry& registry) {
  registry.add<LayerColor>({drawLayerColor, {}});
  registry.add<Sprite>({drawSprite, {}});
  registry.add<Label>({drawLabel, {}});
  registry.add<LabelAtlas>({drawLabelAtlas, {}});
}

}  // namespace engine
