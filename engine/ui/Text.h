#pragma once
// A system-font text widget; its size follows the text. The text colour is the node's colour.
// With a box width, a text wider than the box is shown cut at a character and ended by "…",
// so that it never runs over what stands beside it; getString() still gives the whole text.
#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class Text : public Widget {
 public:
  explicit Text(const std::string& text = "", const std::string& fontName = "Arial", float fontSize = 20);
  static std::shared_ptr<Text> create(const std::string& text = "", const std::string& fontName = "Arial",
                                      float fontSize = 20) {
    return std::make_shared<Text>(text, fontName, fontSize);
  }

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  // What is drawn: the text, or its cut form when it is wider than the box.
  const std::string& getShownString() const { return shown_; }
  // 0: no box (the default).
  void setMaxWidth(float width);
  float getMaxWidth() const { return maxWidth_; }
  void setFontName(const std::string& name);
  const std::string& getFontName() const { return fontName_; }
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  void setTextColor(const Color3B& color) { setColor(color); }
  const Color3B& getTextColor() const { return getColor(); }
  // The font file to draw with: the font name when it names an existing file, else the
  // default font.
  std::string getFontFile() const;

 private:
  void refreshSize();

  std::string text_;
  std::string shown_;
  std::string fontName_;
  float fontSize_;
  float maxWidth_ = 0;
};

}  // namespace engine
