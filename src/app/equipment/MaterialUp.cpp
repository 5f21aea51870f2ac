/*
 * Shows one material stack in detail and lets the player decompose all of it. The window reaches
 * its row through `parent` and the screen through that row, so both lookups can come back null.
 * initInfo fills the texts and stores the yield; fenjieBtn2 hands that figure to the dialog, which
 * takes the stack from getFenjieData and reports success through remove. Closing and decomposing
 * both refresh the screen before the window goes.
 */
#include "app/equipment/MaterialUp.h"

#include "app/datas/DataManager.h"
#include "app/equipment/EquipmentRules.h"
#include "app/equipment/EquipmentUi.h"
#include "app/equipment/MaterialEquip.h"
#include "app/equipment/xkq_fenjie.h"
#include "app/equipment/xkq_zhuangbei.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace kx {

void MaterialUp::onCreate() {
  addCsbFile(kLayout);
  if (auto* panel = getComponent<engine::Panel>("Panel_1", "Panel")) panel->setSwallowTouches(true);
  layerBg->setVisible(true);
  setPopType(UIPopTypeHidePre);
  setClickType(UIClickTypeThroughable);
  countText = getComponent<engine::Text>("Text_count", "Text");
  nameText = getComponent<engine::Text>("Text_name", "Text");
  decText = getComponent<engine::Text>("Text_dec", "Text");
  energyText = getComponent<engine::Text>("Text_energy", "Text");
  returnBtn = getComponent<engine::Button>("Button_fanhui", "Button");
  decomposeBtn = getComponent<engine::Button>("Button_fenjie", "Button");
  imagePlace = layoutNode(*this, "Node_image");
  showStars(*this, 0);
  if (imagePlace) imagePlace->setVisible(false);
  if (countText) countText->setLocalZOrder(10);
  bindPress(returnBtn, [this] { Callback(); }, false);
  bindPress(decomposeBtn, [this] { fenjieBtn2(); }, false);
}

engine::Value* MaterialUp::materData() const { return findMaterialStack(materialId); }

const engine::Value* MaterialUp::materJson() const { return materialRow(materialId); }

MaterialEquip* MaterialUp::row() const { return dynamic_cast<MaterialEquip*>(parent.lock().get()); }

xkq_zhuangbei* MaterialUp::screen() const {
  MaterialEquip* cell = row();
  return cell ? cell->screen() : nullptr;
}

void MaterialUp::initInfo(long long id) {
  materialId = id;
  showStars(*this, materialId);
  const engine::Value* stack = materData();
  const long long count = stack ? engine::getInt(*stack, "count") : 0;
  if (countText) {
    countText->setString(std::to_string(count));
    // A single item shows no number; the count appears from 2 up.
    countText->setVisible(count >= 2);
  }
  const engine::Value* row = materJson();
  // Three items of value 5 give 15; the figure is kept for the dialog that fenjieBtn2 opens.
  energy = row ? stackYield(*row, count) : 0;
  const engine::Value* record = DataManager.baseData();
  if (energyText) energyText->setString(numberText(record ? engine::getNumber(*record, "energy") : 0));
  if (!row) return;
  if (nameText) nameText->setString(engine::getString(*row, "name"));
  if (decText) decText->setString(engine::getString(*row, "dec"));
  placeImage(imagePlace, image, [row](engine::Node& at, const engine::Vec2& where) { return addMaterialImage(at, where, *row); });
}

void MaterialUp::Callback() {
  // Holds the window until the function ends, since removeFromParent may drop the last other
  // reference to it.
  std::shared_ptr<engine::Node> keep = ptr();
  if (xkq_zhuangbei* owner = screen()) {
    owner->initShow();
    owner->setYixuanString();
  }
  removeFromParent();
}

void MaterialUp::fenjieBtn2() {
  xkq_fenjie::openOn(*this, numberText(energy));
}

DecompositionOwner::Selection MaterialUp::getFenjieData() {
  Selection selection;
  // With the stack gone the selection stays empty; `pieces` is not filled here.
  if (const engine::Value* stack = materData()) selection.stacks.push_back(*stack);
  return selection;
}

void MaterialUp::remove(xkq_fenjie&) {
  std::shared_ptr<engine::Node> keep = ptr();
  MaterialEquip* cell = row();
  // The row's raw pointer is used again after the calls to the screen, and `parent` is just a weak
  // reference, so this keeps the row alive until the end.
  std::shared_ptr<engine::Node> keepRow = cell ? cell->ptr() : nullptr;
  // Done before initShow and setYixuanString, so that they run with the stack already out of the
  // player record.
  removeMaterialStacks(materialId);
  xkq_zhuangbei* owner = screen();
  // Takes the material out of the screen's selection too, with the same code 4 that unticking the
  // row sends.
  if (owner) owner->fenjieInsert({{"materialId", materialId}}, 4);
  if (owner && cell) owner->chongzhiWeizhi(cell->indexid);
  if (owner) {
    owner->initShow();
    owner->setYixuanString();
  }
  // The row goes after the screen has used its `indexid`, and this window last.
  if (cell) cell->removeFromParent();
  removeFromParent();
}

}  // namespace kx
