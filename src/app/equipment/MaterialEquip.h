#pragma once
// One row of the equipment list for a material stack: its stars, count, image and name, its
// check box for decomposition and the button of its detail.
#include <memory>
#include <vector>

#include "app/equipment/EquipmentListRow.h"
#include "engine/io/Json.h"

namespace engine {
class Button;
class CheckBox;
class Text;
}  // namespace engine

namespace kx {

class xkq_zhuangbei;

class MaterialEquip : public EquipmentListRow {
 public:
  static constexpr const char* kLayout = "res/xkq_Resource/xkq_csb/xkq_zhuangbei/Equipment1N.csb";

  MaterialEquip() : EquipmentListRow("MaterialEquip") {}

  // Fills the row with stack `position` (from 1) of `list` (materialIds).
  void initInfo(const std::vector<long long>& list, int position);
  // n other than 1 shows the detail button; in decomposition mode it is hidden, in normal mode
  // the check box is cleared.
  void setBtn(int n);
  void setModeButtons(int mode) override { setBtn(mode); }
  // Opens the material detail on the screen.
  void openDetail();

  engine::Value* materData() const;
  const engine::Value* materJson() const;
  xkq_zhuangbei* screen() const;

  long long materialId = 0;
  engine::CheckBox* checkbox = nullptr;
  engine::Button* detailBtn = nullptr;
  engine::Text* countText = nullptr;
  engine::Text* nameText = nullptr;
  engine::Node* imagePlace = nullptr;
  std::shared_ptr<engine::Node> image;

 protected:
  void onCreate() override;

 private:
  void bindCheckBox();
};

}  // namespace kx
