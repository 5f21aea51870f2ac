/*
 * Builds a small picture cell: a frame, an icon above it and a count label. onCreate hides the
 * layout's own two sprites, but setData still reads the position and parent of one of them to
 * place the sprites it creates. Equipment images are named with a "#" prefix and come from the
 * sprite sheet, while material images are plain file paths.
 */
#include "app/levelMap/ItemCell.h"

#include "engine/base/Sprite.h"
#include "engine/base/SpriteFrameCache.h"
#include "engine/ui/Text.h"

namespace kx {

namespace {
constexpr const char* kMaterialFrame = "res/Image resources/Equipment/zhuangbei_image_wupintongyongkuang.png";
constexpr const char* kMaterialFolder = "res/ziyuan/jingyanbao/";
}  // namespace

void ItemCell::onCreate() {
  addCsbFile(kLayout);
  panelJiRong = getComponent("Panel_diaoluo", "Panel", "10");
  iconSprite = getComponent("Image_tubiao", "Sprite", "12");
  qualitySprite = getComponent("Image_pinzhi", "Sprite", "11");
  equipCount = getComponent<engine::Text>("Text_shuliang", "Text", "13");
  if (iconSprite) iconSprite->setVisible(false);
  if (qualitySprite) qualitySprite->setVisible(false);
  if (equipCount) equipCount->setString("");
  layerBg->setVisible(false);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);
}

std::string ItemCell::qualityFrame(long long quality) {
  // Qualities outside 1 to 3 take the plainest frame.
  if (quality < 1 || quality > 3) quality = 1;
  // Frame numbers start at 0, so quality 3 gives zhuangbei_image_wupinkuang2.png.
  return "zhuangbei_image_wupinkuang" + std::to_string(quality - 1) + ".png";
}

std::string ItemCell::materialPicture(const engine::Value& row) {
  switch (engine::getInt(row, "id")) {
    case 1: return std::string(kMaterialFolder) + "jingyanxiao.png";
    case 2: return std::string(kMaterialFolder) + "jingyanzhong.png";
    case 3: return std::string(kMaterialFolder) + "jingyanda.png";
    default: break;
  }
  // Other materials name their picture in the row.
  std::string name = engine::getString(row, "icon_name");
  // A name with a slash or ".." is refused, which keeps the path inside the material folder. The
  // empty result makes setData draw the frame without an icon.
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) return "";
  return kMaterialFolder + name;
}

void ItemCell::setData(const engine::Value* row, int kind, long long count) {
  if (!row || (kind != kEquipment && kind != kMaterial)) return;
  // The quality place is preferred and the icon place is the fallback. With neither, the sprites
  // go to the root panel, or to the cell itself, at the default position.
  engine::Node* place = qualitySprite ? qualitySprite : iconSprite;
  engine::Node* holder = place && place->getParent() ? place->getParent() : (panelJiRong ? panelJiRong : this);
  const engine::Vec2 at = place ? place->getPosition() : engine::Vec2();

  // The sprites of an earlier call are removed first, so a cell can be filled again without
  // stacking images. A call rejected above leaves the old ones in place.
  if (frame) frame->removeFromParent();
  if (icon) icon->removeFromParent();
  frame.reset();
  icon.reset();

  std::string frameImage;
  std::string iconImage;
  if (kind == kEquipment) {
    // The caller loads the equipment sheet; loading it again does nothing.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kEquipSheet);
    frameImage = "#" + qualityFrame(engine::getInt(*row, "quality"));
    std::string name = engine::getString(*row, "icon");
    if (!name.empty()) iconImage = "#" + name;
  } else {
    frameImage = kMaterialFrame;
    iconImage = materialPicture(*row);
  }
  frame = engine::Sprite::create(frameImage);
  frame->setPosition(at);
  holder->addChild(frame, 1);
  if (!iconImage.empty()) {
    icon = engine::Sprite::create(iconImage);
    icon->setPosition(at);
    holder->addChild(icon, 2);
  }
  if (equipCount) {
    // A count of 5 shows "X5"; 1, 0 and negative counts show nothing.
    equipCount->setString(count > 1 ? "X" + std::to_string(count) : "");
    equipCount->setLocalZOrder(3);
  }
}

}  // namespace kx
