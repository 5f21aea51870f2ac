#pragma once
// Opens the retry dialog (`StrengthTishi`) as a child of `opener`, with the opener as its
// parent; its layout stands at the screen centre. `marked` passes `Leixing` 1; a non-empty
// `text` replaces the layout's own.
#include <memory>
#include <string>

namespace kx {

class StrengthTishi;
class UIBase;

std::shared_ptr<StrengthTishi> openRetryDialog(UIBase& opener, bool marked, const std::string& text = "");

}  // namespace kx
