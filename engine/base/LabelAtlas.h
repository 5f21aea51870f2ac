#pragma once
// A text drawn from a grid of equal glyphs in one image (digit atlases). Glyph i is the
// character startChar + i, laid out left to right, then row by row; glyph widths may be
// fractional.
#include <memory>
#include <string>

#include "engine/base/Node.h"
#include "engine/base/Rect.h"

namespace engine {

class LabelAtlas : public Node {
 public:
  LabelAtlas(const std::string& text, const std::string& atlasPath, float glyphWidth, float glyphHeight,
             int startChar);
  static std::shared_ptr<LabelAtlas> create(const std::string& text, const std::string& atlasPath,
                                            float glyphWidth, float glyphHeight, int startChar = '0') {
    return std::make_shared<LabelAtlas>(text, atlasPath, glyphWidth, glyphHeight, startChar);
  }

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  const std::string& getAtlasPath() const { return atlasPath_; }
  float getGlyphWidth() const { return glyphWidth_; }
  float getGlyphHeight() const { return glyphHeight_; }
  int getStartChar() const { return startChar_; }

  // The glyph rectangle of character `ch` in the atlas (y down from the top); false when the
  // character is not in the atlas.
  bool glyphRect(char ch, Rect& out) const;

 private:
  std::string text_;
  std::string atlasPath_;
  float glyphWidth_;
  float glyphHeight_;
  int startChar_;
};

}  // namespace engine
