/*
 * Binds the notice layout's widgets on creation, wires the button to a delayed hide, and lets
 * callers replace the message text.
 */
#include "app/tools/TiShiLayer.h"

#include "kxcore/tools/Timers.h"

namespace kx {
namespace {

constexpr double kHideDelaySeconds = 0.1;

}  // namespace

void TiShiLayer::onCreate() {
  addCsbFile(kLayout);
  panel = getComponent<engine::Panel>("Panel_1", "Panel", "56");
  text = getComponent<engine::Text>("Text_1", "Text", "59");
  button = getComponent<engine::Button>("Button_1", "Button", "60");
  if (button) {
    button->addTouchEventListener([this](engine::Widget*, engine::TouchEventType type) {
      if (type != engine::TouchEventType::Ended) return;
      scheduleOnce(this, [](engine::Node* window) { window->setVisible(false); }, kHideDelaySeconds);
    });
  }
  layerBg->setVisible(true);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);
}

void TiShiLayer::setStringTxt(const std::string& value) {
  // Until onCreate has bound the label, text is null and the value is dropped, not kept for later.
  if (text) text->setString(value);
}

}  // namespace kx
