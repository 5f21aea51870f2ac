#include "app/results/RetryDialog.h"

#include "engine/base/Director.h"
#include "kxcore/ClassRegistry.h"
#include "kxcore/manager/UIBase.h"

namespace kx {

std::shared_ptr<UIBase> openRetryDialog(UIBase& opener, bool marked, const std::string& text) {
  auto dialog = std::dynamic_pointer_cast<UIBase>(classRegistry.create("StrengthTishi"));
  if (!dialog) {
    opener.say("no retry dialog");
    return nullptr;
  }
  (void)marked;
  (void)text;
  opener.addChild(dialog);
  dialog->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  dialog->setParent(opener.ptr());
  return dialog;
}

}  // namespace kx
