#pragma once
// The shared toast: a short text on the message box image over a window, fading out after a
// moment. A window that shows it carries two fields: `panelJiRong`, the panel the toast goes
// on, and `heiKuang`, the toast shown now.
#include <concepts>
#include <memory>
#include <string>

#include "engine/base/Node.h"

namespace kx {

inline constexpr const char* kHeiKuangImage = "tishi_image_wenzikuang.png";

// Widens a message box whose text is wider than it (keeping the text's own width), so the
// text stands inside the box with a margin on both sides.
void fitBoxToText(engine::Node& box, engine::Node& text);

// Shows `text` on `panel` (the owner itself when there is no panel) at the centre of the visible
// area of the panel's space, replacing the toast in `heiKuang` at once. 0.5 s later the toast
// that `heiKuang` holds then fades out over 1 s and goes, and `heiKuang` is cleared.
void createHeiKuang(engine::Node& owner, engine::Node* panel, std::shared_ptr<engine::Node>& heiKuang,
                    const std::string& text);

// For a window with the fields `heiKuang` (std::shared_ptr<engine::Node>) and `panelJiRong`
// (a node pointer, raw or shared).
template <class Owner>
  requires std::derived_from<Owner, engine::Node>
void createHeiKuang(Owner* owner, const std::string& text) {
  if (!owner) return;
  engine::Node* panel = nullptr;
  if constexpr (requires { owner->panelJiRong.get(); }) {
    panel = owner->panelJiRong.get();
  } else {
    panel = owner->panelJiRong;
  }
  createHeiKuang(*owner, panel, owner->heiKuang, text);
}

}  // namespace kx
