#pragma once
// A push button: images for the normal, pressed and disabled looks and a title text. It shows
// the pressed look while a touch it claimed is held inside it; it acts (Ended, click) when the
// touch ends inside and reports Cancelled when released outside.
#include <memory>
#include <string>

#include "engine/base/Color3B.h"
#include "engine/ui/Widget.h"

namespace engine {

class Button : public Widget {
 public:
  Button();
  explicit Button(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "");
  static std::shared_ptr<Button> create(const std::string& normal = "", const std::string& pressed = "",
                                        const std::string& disabled = "") {
    return std::make_shared<Button>(normal, pressed, disabled);
  }

  void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled = "");
  void loadTextureNormal(const std::string& path);
  void loadTexturePressed(const std::string& path) { pressedImage_ = path; }
  void loadTextureDisabled(const std::string& path) { disabledImage_ = path; }
  const std::string& getNormalImage() const { return normalImage_; }
  const std::string& getPressedImage() const { return pressedImage_; }
  const std::string& getDisabledImage() const { return disabledImage_; }
  // The image to draw now: disabled look, pressed look (when held), else normal; a look
  // without an image falls back to the normal one.
  const std::string& getCurrentImage() const;

  void setTitleText(const std::string& text) { titleText_ = text; }
  const std::string& getTitleText() const { return titleText_; }
  void setTitleFontName(const std::string& name) { titleFont_ = name; }
  const std::string& getTitleFontName() const { return titleFont_; }
  void setTitleFontSize(float size) { titleSize_ = size; }
  float getTitleFontSize() const { return titleSize_; }
  void setTitleColor(const Color3B& color) { titleColor_ = color; }
  const Color3B& getTitleColor() const { return titleColor_; }

 private:
  std::string normalImage_, pressedImage_, disabledImage_;
  std::string titleText_;
  std::string titleFont_ = "Arial";
  float titleSize_ = 20;
  Color3B titleColor_ = Color3B::white();
};

}  // namespace engine
