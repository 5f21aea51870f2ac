/*
 * Builds a toast box with centred text, puts it on the holder and lets a sequence of wait, fade
 * and removal end it. The caller's slot remembers the latest box, so a new toast takes the old one
 * down first and two never overlap in one slot.
 */
#include "app/Prewar/HubToast.h"

#include "app/tools/HeiKuang.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Label.h"
#include "engine/base/Sprite.h"

namespace kx {

void showHubToast(engine::Node& holder, std::shared_ptr<engine::Node>& slot, const std::string& text,
                  double waitSeconds, double fadeSeconds) {
  if (slot) slot->removeFromParent();
  auto box = engine::Sprite::create(kHeiKuangImage);
  box->setPosition(engine::Director::instance().getCenter());
  auto label = engine::Label::create(text, "Arial", 25);
  label->setColor(engine::Color3B(229, 229, 229));
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  label->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
  box->addChild(label);
  fitBoxToText(*box, *label);
  holder.addChild(box, 100);
  box->runAction(engine::Sequence::create(engine::DelayTime::create(waitSeconds), engine::FadeOut::create(fadeSeconds),
                                          engine::RemoveSelf::create()));
  // The slot goes on owning the box after RemoveSelf has taken it off the holder, so a filled slot
  // does not mean that a toast is visible.
  slot = box;
}

}  // namespace kx
