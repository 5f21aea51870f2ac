#include "engine/ui/Text.h"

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

void Text::refreshSize() { setContentSize(Label::measure(text_, getFontFile(), fontSize_)); }

}  // namespace engine
