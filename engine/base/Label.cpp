/*
 * Keeps a text node's content size in step with its text, font and box. Setters that affect the
 * size end in refreshSize, which picks the font file, measures the text and lets a positive box
 * dimension override the result. The default font path and the measurer are shared by all labels,
 * and changing either does not resize existing labels until their next refresh.
 */
#include "engine/base/Label.h"

#include <algorithm>
#include <filesystem>

namespace engine {
namespace {

#ifndef MORV_DEFAULT_FONT
#define MORV_DEFAULT_FONT ""
#endif

// A function-local static is built on first use, so labels created during static initialisation
// find it ready.
std::string& defaultFont() {
  static std::string path = MORV_DEFAULT_FONT;
  return path;
}

Label::Measurer& measurer() {
  static Label::Measurer fn;
  return fn;
}

bool isFontFile(const std::string& name) {
  auto ends = [&](const char* ext) {
    std::string e(ext);
    // Compares from the last character backwards and lowers only the name, so `ext` must be given
    // in lower case; "A.TTF" matches ".ttf".
    return name.size() >= e.size() && std::equal(e.rbegin(), e.rend(), name.rbegin(), [](char a, char b) {
             return a == std::tolower(static_cast<unsigned char>(b));
           });
  };
  return ends(".ttf") || ends(".ttc") || ends(".otf");
}

}  // namespace

Label::Label(const std::string& text, const std::string& fontName, float fontSize)
    : text_(text), fontName_(fontName), fontSize_(fontSize) {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  refreshSize();
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  refreshSize();
}

void Label::setFontName(const std::string& name) {
  fontName_ = name;
  refreshSize();
}

void Label::setFontSize(float size) {
  fontSize_ = size;
  refreshSize();
}

void Label::setDimensions(float width, float height) {
  dimensions_ = Size(width, height);
  refreshSize();
}

std::string Label::getFontFile() const {
  // With an error code, a failed file check counts as false instead of throwing.
  std::error_code ec;
  if (isFontFile(fontName_) && std::filesystem::is_regular_file(fontName_, ec)) return fontName_;
  return defaultFont();
}

void Label::setDefaultFontPath(const std::string& path) { defaultFont() = path; }
const std::string& Label::defaultFontPath() { return defaultFont(); }
void Label::setTextMeasurer(Measurer fn) { measurer() = std::move(fn); }

Size Label::measure(const std::string& text, const std::string& fontFile, float fontSize) {
  if (measurer()) return measurer()(text, fontFile, fontSize);
  return estimateSize(text, fontSize);
}

Size Label::estimateSize(const std::string& text, float fontSize) {
  float widest = 0, line = 0;
  int lines = text.empty() ? 0 : 1;
  // At size 20, "Aé" is three bytes but 32 wide: 12 for the A, 20 for the first byte of é and
  // nothing for its second.
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      widest = std::max(widest, line);
      line = 0;
      ++lines;
    } else if (c < 0x80) {
      line += fontSize * 0.6f;
    } else if ((c & 0xC0) != 0x80) {  // the first byte of a wider character
      line += fontSize;
    }
  }
  widest = std::max(widest, line);
  return Size(widest, fontSize * static_cast<float>(lines));
}

void Label::refreshSize() {
  Size measured = measure(text_, getFontFile(), fontSize_);
  Size size = measured;
  // Each axis is overridden separately, so a fixed width can go with a measured height.
  if (dimensions_.width > 0) size.width = dimensions_.width;
  if (dimensions_.height > 0) size.height = dimensions_.height;
  setContentSize(size);
}

}  // namespace engine
