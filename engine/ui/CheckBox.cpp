/*
 * Stores the check box's images, sizing it to the plain background, and flips its state when a
 * touch is released inside.
 */
#include "engine/ui/CheckBox.h"

#include "engine/ui/ImageSize.h"

namespace engine {

CheckBox::CheckBox() { setTouchEnabled(true); }

CheckBox::CheckBox(const std::string& background, const std::string& cross) : CheckBox() {
  loadTextures(background, "", cross);
}

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled) {
  background_ = background;
  backgroundSelected_ = backgroundSelected;
  cross_ = cross;
  backgroundDisabled_ = backgroundDisabled;
  crossDisabled_ = crossDisabled;
  adaptSizeToImage(*this, background);
}

void CheckBox::releaseUpEvent() {
  std::shared_ptr<Node> keep = ptr();  // the listeners may remove this box
  Widget::releaseUpEvent();
  // The flip comes after the base class's handling and before the callback, so the callback
  // already sees the new state.
  selected_ = !selected_;
  if (eventFn_) {
    // Calling a copy lets the callback replace the listener without destroying the function being
    // run.
    EventFn fn = eventFn_;
    fn(this, selected_ ? CheckBoxEventType::Selected : CheckBoxEventType::Unselected);
  }
}

}  // namespace engine
