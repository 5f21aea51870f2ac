/*
 * Creates the dialog, attaches it to the opener as child and parent before applying the optional
 * mark and text, then hands it to the caller.
 */
#include "app/results/RetryDialog.h"

#include "app/results/StrengthTishi.h"

namespace kx {
namespace {

constexpr int kDialogZ = 100;

}  // namespace

std::shared_ptr<StrengthTishi> openRetryDialog(UIBase& opener, bool marked, const std::string& text) {
  auto dialog = UIBase::create<StrengthTishi>();
  opener.addChild(dialog, kDialogZ);
  dialog->setParent(opener.ptr());
  if (marked) dialog->Leixing(1);
  if (!text.empty()) dialog->setXIanshiTxt(text);
  return dialog;
}

}  // namespace kx
