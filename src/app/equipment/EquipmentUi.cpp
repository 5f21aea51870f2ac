/*
 * Builds the small interface parts that the equipment windows share and looks up nodes in their
 * layouts. Images are made as a frame sprite with a centred icon as its child, so removing the
 * frame takes both away; placeImage swaps such an image at a layout placeholder. The caller owns
 * the slot for a toast or an image, and that slot is what lets the next call find and remove the
 * previous one.
 */
#include "app/equipment/EquipmentUi.h"

#include "app/datas/MyConfig.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Label.h"
#include "engine/base/Sprite.h"
#include "engine/base/SpriteFrameCache.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/NodeSearch.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "kxcore/manager/UIBase.h"

namespace kx {

void bindPress(engine::Widget* widget, std::function<void()> action, bool guided) {
  if (!widget) return;
  widget->addTouchEventListener([action = std::move(action), guided](engine::Widget*, engine::TouchEventType type) {
    // The guide flag is read at each touch, not when binding, so a guided button goes back to
    // reacting on release once the guide is over, without being bound again.
    const bool onBegan = guided && Config.isOpenGuide;
    if ((onBegan && type == engine::TouchEventType::Began) || (!onBegan && type == engine::TouchEventType::Ended)) {
      action();
    }
  });
}

void showToast(engine::Node& parent, std::shared_ptr<engine::Node>& slot, const std::string& text, float fontSize,
               double delay, double fade) {
  if (slot) {
    slot->removeFromParent();
    slot.reset();
  }
  auto box = engine::Sprite::create(kToastImage);
  const engine::Size visible = engine::Director::instance().getVisibleSize();
  // The screen centre is a world point, while the toast is placed in the coordinates of `parent`,
  // hence the conversion.
  box->setPosition(parent.convertToNodeSpace(engine::Vec2(visible.width / 2, visible.height / 2)));
  auto label = engine::Label::create(text, "Arial", fontSize);
  label->setColor(engine::Color3B(229, 229, 229));
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  label->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
  box->addChild(label);
  parent.addChild(box, 100);
  slot = box;
  // Weak, because the box's own action holds this callback: a shared pointer here would make the
  // box keep itself alive.
  std::weak_ptr<engine::Node> shown = box;
  std::shared_ptr<engine::Node>* holder = &slot;  // the slot lives in the window that owns `parent`
  box->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeOut::create(fade),
                                          engine::CallFunc::create([holder, shown] {
                                            // Clears the slot just when it still holds this toast,
                                            // so a newer one put there meanwhile stays.
                                            if (holder->get() == shown.lock().get()) holder->reset();
                                          }),
                                          engine::RemoveSelf::create()));
}

std::string qualityFrame(long long quality) {
  // Frame files count from 0: quality 3 gives "zhuangbei_image_wupinkuang2.png", and 0 or 7 falls
  // back to frame 0.
  const long long index = quality >= 1 && quality <= 3 ? quality - 1 : 0;
  return "zhuangbei_image_wupinkuang" + std::to_string(index) + ".png";
}

std::shared_ptr<engine::Node> addSheetImage(engine::Node& parent, const engine::Vec2& position,
                                            const std::string& frame, const std::string& icon) {
  // Must come before both sprites, since the "#" names refer to frames of this sheet.
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kEquipSheet);
  auto box = engine::Sprite::create("#" + frame);
  box->setPosition(position);
  auto picture = engine::Sprite::create("#" + icon);
  picture->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
  box->addChild(picture);
  parent.addChild(box);
  return box;
}

std::shared_ptr<engine::Node> addEquipmentImage(engine::Node& parent, const engine::Vec2& position,
                                                const engine::Value& row) {
  return addSheetImage(parent, position, qualityFrame(engine::getInt(row, "quality")),
                       engine::getString(row, "icon"));
}

std::shared_ptr<engine::Node> addMaterialImage(engine::Node& parent, const engine::Vec2& position,
                                               const engine::Value& row) {
  auto box = engine::Sprite::create(kGenericFrame);
  box->setPosition(position);
  auto picture = engine::Sprite::create(std::string(kEquipFolder) + engine::getString(row, "icon_name"));
  picture->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
  box->addChild(picture);
  parent.addChild(box);
  return box;
}

void showLevel(engine::LoadingBar* bar, engine::Text* text, long long level, long long maxLevel) {
  // The casts avoid integer division, which would give 0 for a positive level below the highest: 3
  // of 12 shows 25. A highest level of 0 empties the bar instead of dividing by zero.
  if (bar) bar->setPercent(maxLevel > 0 ? static_cast<float>(level) / static_cast<float>(maxLevel) * 100 : 0);
  if (text) text->setString(std::to_string(level) + "/" + std::to_string(maxLevel));
}

void placeImage(engine::Node* placeholder, std::shared_ptr<engine::Node>& image,
                const std::function<std::shared_ptr<engine::Node>(engine::Node&, const engine::Vec2&)>& make) {
  if (!placeholder || !placeholder->getParent()) return;
  if (image) image->removeFromParent();
  // The image becomes a sibling of the placeholder, not its child, so a window can hide the
  // placeholder and still show the image.
  image = make(*placeholder->getParent(), placeholder->getPosition());
}

engine::Node* layoutNode(UIBase& window, const std::string& name) {
  for (const auto& root : window.uiNodes) {
    if (engine::Node* hit = engine::findByName(root.get(), name)) return hit;
  }
  return nullptr;
}

// A count of 2 shows the first two stars and hides the others; 0 hides them all, which the windows
// use as their starting state.
void showStars(UIBase& window, long long count) {
  for (int k = 1; k <= 4; ++k) {
    if (engine::Node* star = layoutNode(window, "Sprite_star" + std::to_string(k))) {
      star->setVisible(count >= k);
    }
  }
}

bool guideStepDone(int step) {
  // A lookup with find adds no entry for a step that is merely asked about, unlike the [] in
  // markGuideStep.
  auto it = Config.guide.guideData.find(step);
  return it != Config.guide.guideData.end() && it->second.isGuide;
}

void markGuideStep(int step) { Config.guide.guideData[step].isGuide = true; }

}  // namespace kx
