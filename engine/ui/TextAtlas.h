#pragma once
// A text drawn from a digit atlas: one image holding equal glyphs, left to right and then row
// by row, glyph i standing for the character startChar + i. Glyph widths may be fractional.
#include <memory>
#include <string>

#include "engine/base/Rect.h"
#include "engine/ui/Widget.h"

namespace engine {

class TextAtlas : public Widget {
 public:
  TextAtlas() = default;
  TextAtlas(const std::string& text, const std::string& atlasPath, float glyphWidth, float glyphHeight,
            int startChar);
  static std::shared_ptr<TextAtlas> create() { return std::make_shared<TextAtlas>(); }
  static std::shared_ptr<TextAtlas> create(const std::string& text, const std::string& atlasPath,
                                           float glyphWidth, float glyphHeight, int startChar = '0') {
    return std::make_shared<TextAtlas>(text, atlasPath, glyphWidth, glyphHeight, startChar);
  }

  void setProperty(const std::string& text, const std::string& atlasPath, float glyphWidth, float glyphHeight,
                   int startChar);
  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  const std::string& getAtlasPath() const { return atlasPath_; }
  float getGlyphWidth() const { return glyphWidth_; }
  float getGlyphHeight() const { return glyphHeight_; }
  int getStartChar() const { return startChar_; }

  // The rectangle of `ch`'s glyph in the atlas image (y down from the top); false when the
  // character lies outside the atlas.
  bool glyphRect(char ch, Rect& out) const;

 private:
  void refreshSize();

  std::string text_;
  std::string atlasPath_;
  float glyphWidth_ = 0;
  float glyphHeight_ = 0;
  int startChar_ = '0';
};

}  // namespace engine
