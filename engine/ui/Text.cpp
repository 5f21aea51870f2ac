/*
 * Keeps the whole text apart from the shown one. The constructor and the setters for text, font
 * and box width end in refreshSize, which measures again and overwrites the content size, so a
 * size set from outside lasts only until the next such change.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/base/Label.h"
#include "engine/io/FileUtils.h"

namespace engine {

Text::Text(const std::string& text, const std::string& fontName, float fontSize)
    : text_(text), fontName_(fontName), fontSize_(fontSize) {
  refreshSize();
}

void Text::setString(const std::string& text) {
  text_ = text;
  refreshSize();
}

void Text::setFontName(const std::string& name) {
  fontName_ = name;
  refreshSize();
}

void Text::setFontSize(float size) {
  fontSize_ = size;
  refreshSize();
}

std::string Text::getFontFile() const {
  std::string full = fontName_.empty() ? std::string() : FileUtils::instance().fullPathForFilename(fontName_);
  return full.empty() ? Label::defaultFontPath() : full;
}

void Text::setMaxWidth(float width) {
  // Negative and NaN widths also mean no box.
  maxWidth_ = width > 0 ? width : 0;
  refreshSize();
}

void Text::refreshSize() {
  const std::string font = getFontFile();
  shown_ = text_;
  Size size = Label::measure(shown_, font, fontSize_);
  if (maxWidth_ > 0 && size.width > maxWidth_) {
    static const std::string kEllipsis = "…";
    std::string head = text_;
    do {
      // Drop the last character (its continuation bytes with it).
      while (!head.empty() && (static_cast<unsigned char>(head.back()) & 0xC0) == 0x80) head.pop_back();
      // A three-byte character has lost its two continuation bytes above; this removes its lead
      // byte.
      if (!head.empty()) head.pop_back();
      shown_ = head + kEllipsis;
      size = Label::measure(shown_, font, fontSize_);
    } while (!head.empty() && size.width > maxWidth_);
    // Even the ellipsis alone can be wider than the box, so the width is capped.
    size.width = std::min(size.width, maxWidth_);
  }
  setContentSize(size);
}

}  // namespace engine
