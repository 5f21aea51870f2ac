/*
 * Shows a short message box at the centre of the visible area and fades it out by timer, with one
 * box per slot at a time. The caller's `heiKuang` slot is the shared state: a new call drops the
 * old box, and the timer acts on whatever the slot holds when it fires.
 */
#include "app/tools/HeiKuang.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Label.h"
#include "engine/base/Sprite.h"
#include "kxcore/tools/Timers.h"

namespace kx {
namespace {

constexpr double kShowSeconds = 0.5;
constexpr double kFadeSeconds = 1.0;
constexpr float kFontSize = 20;
const engine::Color3B kTextColor(229, 229, 229);
constexpr float kTextMargin = 20;

}  // namespace

void fitBoxToText(engine::Node& box, engine::Node& text) {
  const float boxWidth = box.getContentSize().width;
  const float wanted = text.getContentSize().width + 2 * kTextMargin;
  if (boxWidth <= 0 || wanted <= boxWidth) return;
  // A box 200 wide with text 240 wide needs 280, so it is stretched by 1.4 and the text, which
  // inherits that scale, by 1 / 1.4.
  const float stretch = wanted / boxWidth;
  box.setScaleX(stretch);
  text.setScaleX(1 / stretch);
}

void createHeiKuang(engine::Node& owner, engine::Node* panel, std::shared_ptr<engine::Node>& heiKuang,
                    const std::string& text) {
  if (heiKuang) {
    heiKuang->removeFromParent();
    heiKuang.reset();
  }
  auto box = engine::Sprite::create(kHeiKuangImage);
  engine::Size visible = engine::Director::instance().getVisibleSize();
  box->setPosition(visible.width / 2, visible.height / 2);
  (panel ? panel : &owner)->addChild(box);

  auto label = engine::Label::create(text, "Arial", kFontSize);
  label->setColor(kTextColor);
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  const engine::Size& boxSize = box->getContentSize();
  label->setPosition(boxSize.width / 2, boxSize.height / 2);
  box->addChild(label);
  fitBoxToText(*box, *label);
  heiKuang = box;

  // The slot lives in the owner, and the timer ends with the owner.
  std::shared_ptr<engine::Node>* slot = &heiKuang;
  scheduleOnce(
      &owner,
      [slot] {
        // If a second toast comes 0.3 s after the first, the first timer starts the second toast's
        // fade after 0.2 s, and the second timer finds it fading and returns.
        std::shared_ptr<engine::Node> toast = *slot;
        // A toast already fading out is left to finish.
        if (!toast || toast->getNumberOfRunningActions() > 0) return;
        std::weak_ptr<engine::Node> shown = toast;
        toast->runAction(engine::Sequence::create(engine::FadeOut::create(kFadeSeconds),
                                                  engine::CallFunc::create([slot, shown] {
                                                    // A newer toast may have taken the slot during the
                                                    // fade, and it must not be cleared.
                                                    if (slot->get() == shown.lock().get()) slot->reset();
                                                  }),
                                                  engine::RemoveSelf::create()));
      },
      kShowSeconds);
}

}  // namespace kx
