/*
 * Sizes a text as one row of equal glyph cells and finds a character's cell in the atlas image.
 * The constructor hands the image path to the texture cache, and glyphRect asks that cache for the
 * image size to work out the grid.
 */
#include "engine/base/LabelAtlas.h"

#include <cmath>

#include "engine/base/TextureCache.h"

namespace engine {

LabelAtlas::LabelAtlas(const std::string& text, const std::string& atlasPath, float glyphWidth, float glyphHeight,
                       int startChar)
    : atlasPath_(atlasPath), glyphWidth_(glyphWidth), glyphHeight_(glyphHeight), startChar_(startChar) {
  setAnchorPoint(Vec2(0, 0));
  TextureCache::instance().addImage(atlasPath_);
  setString(text);
}

void LabelAtlas::setString(const std::string& text) {
  text_ = text;
  setContentSize(Size(glyphWidth_ * static_cast<float>(text_.size()), glyphHeight_));
}

bool LabelAtlas::glyphRect(char ch, Rect& out) const {
  int index = static_cast<unsigned char>(ch) - startChar_;
  if (index < 0 || glyphWidth_ <= 0 || glyphHeight_ <= 0) return false;
  Size atlas = TextureCache::instance().imageSize(atlasPath_);
  // The small tolerance keeps a fractional glyph width from losing a column when the quotient
  // comes out just below a whole number.
  int columns = static_cast<int>(std::floor(atlas.width / glyphWidth_ + 1e-3f));
  int rows = static_cast<int>(std::floor(atlas.height / glyphHeight_ + 1e-3f));
  if (columns <= 0 || rows <= 0 || index >= columns * rows) return false;
  // With 10 columns of 20 × 30 glyphs, index 13 is column 3 of row 1, at (60, 30).
  out = Rect(static_cast<float>(index % columns) * glyphWidth_, static_cast<float>(index / columns) * glyphHeight_,
             glyphWidth_, glyphHeight_);
  return true;
}

}  // namespace engine
