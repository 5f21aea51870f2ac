/*
 * Declares a widget that holds a checked flag, five image paths and one listener, building on
 * Widget for its touch handling. The images are only stored here; whoever draws the box chooses
 * among them from its state.
 */
#pragma once
// A check box. A touch that ends inside toggles it and reports Selected or Unselected;
// setSelected from code changes the state silently.
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

enum class CheckBoxEventType { Selected, Unselected };

class CheckBox : public Widget {
 public:
  using EventFn = std::function<void(CheckBox* sender, CheckBoxEventType type)>;

  CheckBox();
  CheckBox(const std::string& background, const std::string& cross);
  static std::shared_ptr<CheckBox> create(const std::string& background = "", const std::string& cross = "") {
    return std::make_shared<CheckBox>(background, cross);
  }

  // Replaces all five paths at once, so a disabled image left out is cleared, not kept.
  void loadTextures(const std::string& background, const std::string& backgroundSelected, const std::string& cross,
                    const std::string& backgroundDisabled = "", const std::string& crossDisabled = "");
  const std::string& getBackGroundImage() const { return background_; }
  const std::string& getBackGroundSelectedImage() const { return backgroundSelected_; }
  const std::string& getFrontCrossImage() const { return cross_; }
  const std::string& getBackGroundDisabledImage() const { return backgroundDisabled_; }
  const std::string& getFrontCrossDisabledImage() const { return crossDisabled_; }

  void setSelected(bool selected) { selected_ = selected; }
  bool isSelected() const { return selected_; }
  // There is one listener: a new one replaces the old, and an empty function turns reporting off.
  void addEventListener(EventFn fn) { eventFn_ = std::move(fn); }

 protected:
  // The only place here that both toggles the state and reports it.
  void releaseUpEvent() override;

 private:
  std::string background_, backgroundSelected_, cross_, backgroundDisabled_, crossDisabled_;
  bool selected_ = false;
  EventFn eventFn_;
};

}  // namespace engine
