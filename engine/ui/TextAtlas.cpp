/*
 * Sizes the widget as one row of equal cells, one for each byte of the text, and maps a character
 * to its cell in the atlas. The size comes from the glyph measures alone; the image is looked up
 * only in glyphRect.
 */
#include "engine/ui/TextAtlas.h"

#include <cmath>

#include "engine/base/TextureCache.h"

namespace engine {

TextAtlas::TextAtlas(const std::string& text, const std::string& atlasPath, float glyphWidth, float glyphHeight,
                     int startChar) {
  setProperty(text, atlasPath, glyphWidth, glyphHeight, startChar);
}

void TextAtlas::setProperty(const std::string& text, const std::string& atlasPath, float glyphWidth,
                            float glyphHeight, int startChar) {
  text_ = text;
  atlasPath_ = atlasPath;
  glyphWidth_ = glyphWidth;
  glyphHeight_ = glyphHeight;
  startChar_ = startChar;
  refreshSize();
}

void TextAtlas::setString(const std::string& text) {
  text_ = text;
  refreshSize();
}

void TextAtlas::refreshSize() {
  setContentSize(Size(glyphWidth_ * static_cast<float>(text_.size()), glyphHeight_));
}

bool TextAtlas::glyphRect(char ch, Rect& out) const {
  // Without the cast, bytes above 127 would turn negative where char is signed.
  int index = static_cast<unsigned char>(ch) - startChar_;
  if (index < 0 || glyphWidth_ <= 0 || glyphHeight_ <= 0 || atlasPath_.empty()) return false;
  Size image = TextureCache::instance().imageSize(atlasPath_);
  // A small tolerance so that 11 glyphs of 244/11 px fill a 244 px row.
  int columns = static_cast<int>(std::floor(image.width / glyphWidth_ + 1e-3f));
  int rows = static_cast<int>(std::floor(image.height / glyphHeight_ + 1e-3f));
  if (columns <= 0 || rows <= 0 || index >= columns * rows) return false;
  // With start character '0', glyphs of 10 by 20 and an image of 50 by 40, '7' has index 7 in 5
  // columns: column 2, row 1, at (20, 20).
  out = Rect(static_cast<float>(index % columns) * glyphWidth_, static_cast<float>(index / columns) * glyphHeight_,
             glyphWidth_, glyphHeight_);
  return true;
}

}  // namespace engine
