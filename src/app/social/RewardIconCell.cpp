/*
 * Builds a reward icon whose class depends on the size of the amount, with a picture and the
 * amount drawn in atlas digits. createFor picks the class, onCreate loads its layout and swaps the
 * layout's text for the digit label, and setText1 and addPicture fill it afterwards.
 */
#include "app/social/RewardIconCell.h"

#include "app/social/SocialCommon.h"
#include "engine/base/Sprite.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace kx {

RewardIconCell::RewardIconCell(std::string className, std::string layout, float shift)
    : UIBase(std::move(className)), layout_(std::move(layout)), shift_(shift) {}

// Each limit belongs to the next class: 9 gives qzm_ActivityIcon, 10 gives qzm_Icon2 and 10000
// gives qzm_Icon5.
std::string RewardIconCell::classFor(double amount) {
  if (amount < 10) return "qzm_ActivityIcon";
  if (amount < 100) return "qzm_Icon2";
  if (amount < 1000) return "qzm_Icon3";
  if (amount < 10000) return "qzm_Icon4";
  return "qzm_Icon5";
}

// The names compared here must match classFor's; an unmatched one falls through to qzm_Icon5.
std::shared_ptr<RewardIconCell> RewardIconCell::createFor(double amount) {
  const std::string name = classFor(amount);
  if (name == "qzm_ActivityIcon") return create<qzm_ActivityIcon>();
  if (name == "qzm_Icon2") return create<qzm_Icon2>();
  if (name == "qzm_Icon3") return create<qzm_Icon3>();
  if (name == "qzm_Icon4") return create<qzm_Icon4>();
  return create<qzm_Icon5>();
}

void RewardIconCell::onCreate() {
  addCsbFile(layout_);
  panel = social::component<engine::Panel>(*this, "Panel_1");
  panel2 = social::component<engine::Panel>(*this, "Panel_2");
  sp = social::component<engine::Sprite>(*this, "Sprite_1");
  chengSp = sp;
  text = social::component<engine::Text>(*this, "Text_1");
  for (engine::Panel* p : {panel, panel2}) {
    if (p) {
      p->setSwallowTouches(false);
      p->setTouchEnabled(false);
    }
  }
  // The sprite and the digits move by the same shift, which keeps their spacing.
  if (sp) sp->setPositionX(sp->getPositionX() + shift_);
  amountLabel = engine::LabelAtlas::create("1000", kAtlas, kGlyphWidth, kGlyphHeight, '0');
  amountLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
  amountLabel->setScale(kAmountScale);
  // The hidden text serves only as the position mark for the digits.
  if (text) {
    text->setVisible(false);
    amountLabel->setPosition(text->getPositionX() + shift_, text->getPositionY());
  }
  if (panel) {
    panel->addChild(amountLabel);
  } else {
    addChild(amountLabel);
  }
  layerBg->setVisible(false);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);
}

// Needs the label made in onCreate. The value is wrapped in an object because numberField reads by
// key.
void RewardIconCell::setText1(const engine::Value& amount) {
  amountLabel->setString(social::numberText(social::numberField(engine::Value{{"v", amount}}, "v")));
}

void RewardIconCell::addPicture(const std::shared_ptr<engine::Node>& picture) {
  if (!picture || !panel2) return;
  picture->setAnchorPoint(engine::Vec2(0.5f, 0));
  picture->setPositionX(panel2->getPositionX());
  panel2->addChild(picture);
}

}  // namespace kx
