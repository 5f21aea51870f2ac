#pragma once
// A container widget with an optional solid background. The background's own opacity is
// separate from the node's: the front end draws it at colourOpacity × displayed opacity / 255.
#include <memory>

#include "engine/base/Color3B.h"
#include "engine/ui/Widget.h"

namespace engine {

class Panel : public Widget {
 public:
  enum class BackGroundColorType { None, Solid };

  Panel();
  static std::shared_ptr<Panel> create() { return std::make_shared<Panel>(); }

  void setBackGroundColorType(BackGroundColorType type) { colorType_ = type; }
  BackGroundColorType getBackGroundColorType() const { return colorType_; }
  // Also turns the solid background on.
  void setBackGroundColor(const Color3B& color);
  const Color3B& getBackGroundColor() const { return bgColor_; }
  void setBackGroundColorOpacity(uint8_t opacity) { bgOpacity_ = opacity; }
  uint8_t getBackGroundColorOpacity() const { return bgOpacity_; }
  // The background's alpha as drawn: its own opacity scaled by the node's displayed opacity.
  uint8_t getDisplayedBackGroundOpacity() const;

 private:
  BackGroundColorType colorType_ = BackGroundColorType::None;
  Color3B bgColor_ = Color3B::white();
  uint8_t bgOpacity_ = 255;
};

}  // namespace engine
