/*
 * Swaps layout placeholders for live widgets by hiding the placeholder and giving its position to
 * a new node. Positions are relative to the parent, so the new node joins the placeholder's own
 * parent where there is one.
 */
#include "app/Prewar/HubWidgets.h"

#include <algorithm>

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/LabelAtlas.h"

namespace kx {

std::shared_ptr<engine::LabelAtlas> atlasInPlaceOf(engine::Node* text, engine::Node& fallback, const char* atlas,
                                                   float glyphWidth, int startChar, float scale) {
  auto label = engine::LabelAtlas::create("", atlas, glyphWidth, 36, startChar);
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  label->setScale(scale);
  engine::Node* holder = text && text->getParent() ? text->getParent() : &fallback;
  if (text) {
    text->setVisible(false);
    label->setPosition(text->getPosition());
  }
  holder->addChild(label);
  return label;
}

std::shared_ptr<engine::Armature> armatureInPlaceOf(engine::Node* icon, const std::string& name) {
  // The armature's data has to be loaded before create() can find it by name.
  engine::ArmatureDataManager::getInstance().addArmatureFileInfo("res/ziyuan/" + name + "/" + name + ".ExportJson");
  auto armature = engine::Armature::create(name);
  armature->getAnimation()->play(name, 1);
  if (icon && icon->getParent()) {
    icon->setVisible(false);
    armature->setPosition(icon->getPosition());
    // As large as the icon it stands for.
    const float side = std::max(armature->getContentSize().width, armature->getContentSize().height);
    const float iconSide = std::max(icon->getContentSize().width, icon->getContentSize().height);
    // The longer sides are matched: an icon of 80 and an armature of 200 give a scale of 0.4. An
    // empty size on either side leaves the scale alone and avoids dividing by zero.
    if (side > 0 && iconSide > 0) armature->setScale(iconSide / side);
    icon->getParent()->addChild(armature);
  }
  // Without a parented icon the armature is attached to nothing, and the returned pointer is what
  // the caller has to place it with.
  return armature;
}

}  // namespace kx
