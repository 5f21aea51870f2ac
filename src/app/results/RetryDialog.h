#pragma once
// Opens the retry dialog (`StrengthTishi`) as a child of `opener`, centred on the screen,
// with the opener as its parent. `marked` passes `Leixing` 1; a non-empty `text` replaces the
// layout's own. Null, with one log line, when the dialog class is not there.
#include <memory>
#include <string>

namespace kx {

class UIBase;

std::shared_ptr<UIBase> openRetryDialog(UIBase& opener, bool marked, const std::string& text = "");

}  // namespace kx
