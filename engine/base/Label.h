#pragma once
// A system-font text. Its content size comes from the text measurer: by default an estimate
// (font size × 0.6 per ASCII character, font size per wider character, font size per line);
// the front end replaces it with real measurements.
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Node.h"
#include "engine/base/TextAlignment.h"

namespace engine {

class Label : public Node {
 public:
  using Measurer = std::function<Size(const std::string& text, const std::string& fontFile, float fontSize)>;

  Label(const std::string& text = "", const std::string& fontName = "Arial", float fontSize = 20);
  static std::shared_ptr<Label> create(const std::string& text = "", const std::string& fontName = "Arial",
                                       float fontSize = 20) {
    return std::make_shared<Label>(text, fontName, fontSize);
  }

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setFontName(const std::string& name);
  const std::string& getFontName() const { return fontName_; }
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  // The text colour is the node's colour.
  void setTextColor(const Color3B& color) { setColor(color); }
  void setHorizontalAlignment(TextHAlignment a) { hAlign_ = a; }
  void setVerticalAlignment(TextVAlignment a) { vAlign_ = a; }
  TextHAlignment getHorizontalAlignment() const { return hAlign_; }
  TextVAlignment getVerticalAlignment() const { return vAlign_; }
  // A fixed box (0 × 0: sized to the text).
  void setDimensions(float width, float height);
  Size getDimensions() const { return dimensions_; }

  // The font file to draw with: the font name when it names an existing font file, else the
  // default font.
  std::string getFontFile() const;

  static void setDefaultFontPath(const std::string& path);
  static const std::string& defaultFontPath();
  // An empty function restores the estimate.
  static void setTextMeasurer(Measurer measurer);
  static Size measure(const std::string& text, const std::string& fontFile, float fontSize);
  static Size estimateSize(const std::string& text, float fontSize);

 private:
  void refreshSize();

  std::string text_;
  std::string fontName_;
  float fontSize_;
  TextHAlignment hAlign_ = TextHAlignment::Left;
  TextVAlignment vAlign_ = TextVAlignment::Top;
  Size dimensions_;
};

}  // namespace engine
