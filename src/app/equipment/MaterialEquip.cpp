/*
 * Fills one material row and reports its check box to the equipment screen. The row keeps just the
 * `materialId` and looks up the stack and the design row anew when needed, so either may be absent
 * and is checked for. Ticking sends the stack's figures to the screen's fenjieInsert with code 3,
 * unticking sends the id with code 4, and setYixuanString follows each time. The parent must be
 * set before the row can reach the screen.
 */
#include "app/equipment/MaterialEquip.h"

#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/equipment/EquipmentRules.h"
#include "app/equipment/EquipmentUi.h"
#include "app/equipment/MaterialUp.h"
#include "app/equipment/xkq_zhuangbei.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace kx {

void MaterialEquip::onCreate() {
  loadRowLayout(kLayout);
  checkbox = getComponent<engine::CheckBox>("CheckBox_fenjie", "CheckBox");
  detailBtn = getComponent<engine::Button>("Button_xiangqing", "Button");
  countText = getComponent<engine::Text>("Text_count", "Text");
  nameText = getComponent<engine::Text>("Text_name", "Text");
  imagePlace = layoutNode(*this, "Node_image");
  showStars(*this, 0);
  if (countText) countText->setLocalZOrder(10);
  if (imagePlace) imagePlace->setVisible(false);
  bindCheckBox();
  if (detailBtn) detailBtn->setSwallowTouches(true);
  bindPress(detailBtn, [this] { openDetail(); }, false);
}

void MaterialEquip::bindCheckBox() {
  if (!checkbox) return;
  checkbox->setSelected(false);
  auto select = [this] {
    check = true;
    const engine::Value* stack = materData();
    const engine::Value* row = materJson();
    if (xkq_zhuangbei* owner = screen()) {
      owner->fenjieInsert({{"materialId", materialId},
                           {"count", stack ? engine::getInt(*stack, "count") : 0},
                           {"value", row ? engine::getNumber(*row, "value") : 0}},
                          3);
      owner->setYixuanString();
    }
  };
  // Decided once, when the row is created: a row built during the guide keeps this one-way box, as
  // the listener that handles unticking is not installed.
  if (Config.isOpenGuide) {
    // While the guide runs the first touch ticks the box for good.
    checkbox->addTouchEventListener([this, select](engine::Widget*, engine::TouchEventType type) {
      if (type != engine::TouchEventType::Began) return;
      checkbox->cancelTouch();
      checkbox->setSelected(true);
      checkbox->setTouchEnabled(false);
      select();
    });
    return;
  }
  checkbox->addEventListener([this, select](engine::CheckBox*, engine::CheckBoxEventType type) {
    if (type == engine::CheckBoxEventType::Selected) {
      select();
      return;
    }
    check = false;
    if (xkq_zhuangbei* owner = screen()) {
      owner->fenjieInsert({{"materialId", materialId}}, 4);
      owner->setYixuanString();
    }
  });
}

engine::Value* MaterialEquip::materData() const { return findMaterialStack(materialId); }

const engine::Value* MaterialEquip::materJson() const { return materialRow(materialId); }

// Null when the parent is gone or is no equipment screen, so callers test the result.
xkq_zhuangbei* MaterialEquip::screen() const { return dynamic_cast<xkq_zhuangbei*>(parent.lock().get()); }

void MaterialEquip::initInfo(const std::vector<long long>& list, int position) {
  // Positions count from 1, so 0 or one past the end leaves the row unfilled.
  if (position < 1 || position > static_cast<int>(list.size())) return;
  materialId = list[position - 1];
  // The id itself serves as the star count: material 3 shows three stars, and ids above 4 show
  // four.
  showStars(*this, materialId);
  const engine::Value* stack = materData();
  if (countText) countText->setString(std::to_string(stack ? engine::getInt(*stack, "count") : 0));
  const engine::Value* row = materJson();
  if (row) placeImage(imagePlace, image, [row](engine::Node& at, const engine::Vec2& where) { return addMaterialImage(at, where, *row); });
  // Comes before the tick below: outside decomposition mode it clears `check`, so an earlier
  // selection reappears just while that mode is on.
  setBtn(1);
  if (nameText && row) nameText->setString(engine::getString(*row, "name"));
  if (checkbox && check) checkbox->setSelected(true);
}

void MaterialEquip::setBtn(int n) {
  if (n != 1 && detailBtn) detailBtn->setVisible(true);
  xkq_zhuangbei* owner = screen();
  // The screen's `fenjieOrNot` decides here, not n, so it has to be switched before this call;
  // with n = 2 and the mode still on, the detail button would be hidden again at once.
  if (owner && owner->fenjieOrNot == xkq_zhuangbei::kDecomposeMode) {
    if (detailBtn) detailBtn->setVisible(false);
  } else {
    if (checkbox) checkbox->setSelected(false);
    check = false;
  }
}

void MaterialEquip::openDetail() {
  xkq_zhuangbei* owner = screen();
  if (!owner) return;
  auto detail = UIBase::create<MaterialUp>();
  owner->addChild(detail, 10);
  // The detail is drawn on the screen but has this row as its parent, which is how MaterialUp
  // finds both the row and, through it, the screen.
  detail->setParent(ptr());
  detail->initInfo(materialId);
}

}  // namespace kx
