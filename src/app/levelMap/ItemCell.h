#pragma once
// The icon cell of one piece of equipment or one material, with its count: the drop lists of
// the level details, the sweep rewards and the adventure settlement.
#include <memory>
#include <string>

#include "engine/io/Json.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Sprite;
class Text;
}  // namespace engine

namespace kx {

class ItemCell : public UIBase {
 public:
  static constexpr const char* kLayout = "res/Level information/diaoluowupin.csb";
  static constexpr const char* kEquipSheet = "res/Image resources/Equipment/equip.plist";
  static constexpr int kEquipment = 1;
  static constexpr int kMaterial = 2;

  ItemCell() : UIBase("ItemCell") {}
  static std::shared_ptr<ItemCell> create() { return UIBase::create<ItemCell>(); }

  // Shows an equipment row (kind 1: its quality frame and its icon from the equipment sheet) or
  // a material row (kind 2: the common frame and the material's picture); a count above 1 is
  // written "X" and the count. Nothing happens without a row or for another kind.
  void setData(const engine::Value* row, int kind, long long count = 0);
  void setData(const engine::Value& row, int kind, long long count = 0) {
    setData(row.is_object() ? &row : nullptr, kind, count);
  }

  // The image names the cell uses for a row of each kind; empty when there is none.
  static std::string qualityFrame(long long quality);
  static std::string materialPicture(const engine::Value& row);

  engine::Node* panelJiRong = nullptr;  // the root panel
  engine::Text* equipCount = nullptr;   // the count label
  engine::Node* iconSprite = nullptr;   // layout places, kept hidden
  engine::Node* qualitySprite = nullptr;
  // What setData put on the panel: the frame and, over it, the icon.
  std::shared_ptr<engine::Sprite> frame;
  std::shared_ptr<engine::Sprite> icon;

 protected:
  void onCreate() override;
};

}  // namespace kx
