/*
 * Runs the equipment screen: the list of pieces and material stacks, the carried slots, the
 * property totals and the decompose mode. A tab press goes through selectTab to zhuangbei, which
 * rebuilds the id lists and the rows from the player's record and ends in initShow for the
 * figures. In decompose mode the choices gather in fenjieTable and fenjieCailiao through
 * fenjieInsert; fenjieBtnFun opens the dialog, which reads them by getFenjieData and calls remove
 * on success. Rows are found by indexid, their number when the list was built, and positions come
 * from layOutRows.
 */
#include "app/equipment/xkq_zhuangbei.h"

#include <algorithm>

#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/EquipmentManager.h"
#include "app/equipment/EquipmentRules.h"
#include "app/equipment/EquipmentUi.h"
#include "app/equipment/MaterialEquip.h"
#include "app/equipment/xkq_fenjie.h"
#include "app/equipment/xkq_zhuangbeiCell.h"
#include "engine/anim/Armature.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "kxcore/tools/Timers.h"

namespace kx {
namespace {

constexpr const char* kHeroArmature = "jm_zhujue";
constexpr const char* kPetArmature = "jm_zhujuechongwu";
constexpr double kGuideDelaySeconds = 0.2;
// Must stay equal to xkq_fenjie::kGuideStep: the dialog marks that step and fenjiezhuangbei checks
// it before it starts the next guide.
constexpr int kGuideDecomposeStep = 18;

engine::Value* listOf(const char* field) {
  engine::Value* record = DataManager.baseData();
  if (!record) return nullptr;
  // A field that is not an array is replaced by an empty one in the record itself, so callers can
  // loop over the result; null comes back only when there is no record.
  engine::Value& list = (*record)[field];
  if (!list.is_array()) list = engine::Value::array();
  return &list;
}

}  // namespace

void xkq_zhuangbei::onCreate() {
  addCsbFile(kLayout);
  layerBg->setVisible(false);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);

  mainPanel = getComponent<engine::Panel>("Panel_zhuangbei", "Panel");
  if (mainPanel) mainPanel->setSwallowTouches(false);
  listView = getComponent<engine::ScrollView>("ScrollView_list", "ScrollView");
  emptyText = getComponent<engine::Text>("Text_empty", "Text");
  countText = getComponent<engine::Text>("Text_count", "Text");
  energyText = getComponent<engine::Text>("Text_energy", "Text");
  for (int i = 0; i < 5; ++i) {
    propertyBars[i] = getComponent<engine::LoadingBar>("LoadingBar_" + std::to_string(i + 1), "LoadingBar");
    propertyTexts[i] = getComponent<engine::Text>("Text_pro" + std::to_string(i + 1), "Text");
  }
  const char* tabNames[] = {"all", "tab1", "tab2", "tab3"};
  for (int i = 0; i < 4; ++i) {
    tabButtons[i] = getComponent<engine::Button>(std::string("Button_") + tabNames[i], "Button");
    tabSprites[i] = layoutNode(*this, std::string("Sprite_") + tabNames[i]);
    if (tabSprites[i]) tabSprites[i]->setVisible(false);
    bindPress(tabButtons[i], [this, i] { selectTab(i); }, false);
  }
  const char* slotNames[] = {"Button_fasheqi", "Button_jijia", "Button_xuanfuxie"};
  for (int i = 0; i < 3; ++i) {
    slotButtons[i] = getComponent<engine::Button>(slotNames[i], "Button");
    bindPress(slotButtons[i], [this, i] { selectTab(i + 1); }, false);
  }
  normalPanel = getComponent("Panel_normal", "Panel");
  fenjiePanel = getComponent("Panel_fenjie", "Panel");
  fenjieBtn1 = getComponent<engine::Button>("Button_fenjie1", "Button");
  fenjieBtn2 = getComponent<engine::Button>("Button_fenjie2", "Button");
  cancelBtn = getComponent<engine::Button>("Button_quxiao", "Button");
  yixuanText = getComponent<engine::Text>("Text_yixuan", "Text");
  zongshuText = getComponent<engine::Text>("Text_zongshu", "Text");
  huodeText = getComponent<engine::Text>("Text_huode", "Text");
  bindPress(fenjieBtn1, [this] { fenjie1(); }, true);
  bindPress(fenjieBtn2, [this] { fenjieBtnFun(); }, true);
  bindPress(cancelBtn, [this] { quxiaoFenjie(); }, false);

  if (emptyText) emptyText->setVisible(false);
  if (tabButtons[0]) tabButtons[0]->setVisible(false);  // the all tab starts selected
  if (tabSprites[0]) tabSprites[0]->setVisible(true);
  if (fenjiePanel) fenjiePanel->setVisible(false);
  fenjie = Figures();
  fenjieOrNot = kNormalMode;
  fenjieTable = engine::Value::array();
  fenjieCailiao = engine::Value::array();

  ChooseZhujue(1, 1);
  zhuangbeiType = 0;
  zhuangbei();
}

void xkq_zhuangbei::ChooseZhujue(int hero, int pet) {
  if (!mainPanel) return;
  if (hero == 1) {
    auto figure = engine::Armature::create(kHeroArmature);
    if (figure->hasData()) figure->getAnimation()->play(kHeroArmature);
    figure->setPosition(230, 300);
    mainPanel->addChild(figure, -1);
    heroFigure = figure;
  }
  if (pet == 1) {
    auto figure = engine::Armature::create(kPetArmature);
    if (figure->hasData()) figure->getAnimation()->play(kPetArmature);
    figure->setPosition(330, 380);
    figure->setVisible(Config.isPet);
    mainPanel->addChild(figure, -1);
    petFigure = figure;
  }
}

// n counts from 1: n = 3 hides the button at index 2 and shows the sprite at index 2, and the
// other tabs get their button back.
void xkq_zhuangbei::SetUiXianshi(int n) {
  for (int i = 0; i < 4; ++i) {
    const bool selected = i == n - 1;
    if (tabButtons[i]) tabButtons[i]->setVisible(!selected);
    if (tabSprites[i]) tabSprites[i]->setVisible(selected);
  }
}

void xkq_zhuangbei::selectTab(int tab) {
  SetUiXianshi(tab + 1);
  zhuangbeiType = tab;
  zhuangbei();
}

const engine::Value* xkq_zhuangbei::equipInfofun(long long id) const { return EquipmentManager.getEquipmentJson(id); }

// insert reports whether the key is new, so a bad entry is logged once although zhuangbei runs
// again at every tab press. The key prefixes e, l and m keep piece and material ids apart.
void xkq_zhuangbei::reportOnce(const std::string& key, const std::string& text) {
  if (reported_.insert(key).second) engine::Log::error("xkq_zhuangbei: " + text);
}

// Enables the buttons, sorts the pieces by type, picks the lists for the current tab, builds the
// rows and ends with the figures. It reads zhuangbeiType, so selectTab sets that first. Choices
// made for decomposition are dropped, because the rows they belonged to are replaced.
void xkq_zhuangbei::zhuangbei() {
  for (auto* b : tabButtons) {
    if (b) b->setEnabled(true);
  }
  for (auto* b : slotButtons) {
    if (b) b->setEnabled(true);
  }
  equipData.clear();
  fasheqi.clear();
  jijia.clear();
  xuanfuxie.clear();
  if (engine::Value* pieces = listOf("equipments")) {
    for (const auto& piece : *pieces) {
      const long long uid = engine::getInt(piece, "uid");
      const long long id = engine::getInt(piece, "equipId");
      const engine::Value* row = equipInfofun(id);
      // A piece without a design row has no type to sort it by, so it stays in the record but out
      // of the lists.
      if (!row) {
        reportOnce("e" + std::to_string(uid), "piece " + std::to_string(uid) + " has no design row " + std::to_string(id));
        continue;
      }
      const long long level = engine::getInt(piece, "level");
      if (level > engine::getInt(*row, "maxLevel")) {
        reportOnce("l" + std::to_string(uid), "piece " + std::to_string(uid) + " is beyond the highest level of its row");
        continue;
      }
      equipData.push_back(uid);
      // A type outside 1 to 3 goes into no typed list, so such a piece shows up under the all tab
      // alone.
      switch (engine::getInt(*row, "type")) {
        case 1: fasheqi.push_back(uid); break;
        case 2: jijia.push_back(uid); break;
        case 3: xuanfuxie.push_back(uid); break;
        default: break;
      }
    }
  }
  materialData.clear();
  if (zhuangbeiType == 0) {
    data = equipData;
    if (engine::Value* stacks = listOf("materials")) {
      for (const auto& stack : *stacks) {
        const long long id = engine::getInt(stack, "materialId");
        if (!materialRow(id)) {
          reportOnce("m" + std::to_string(id), "material " + std::to_string(id) + " has no design row");
          continue;
        }
        materialData.push_back(id);
      }
    }
    if (tabButtons[0]) tabButtons[0]->setEnabled(false);
  } else {
    const std::vector<long long>* lists[] = {&fasheqi, &jijia, &xuanfuxie};
    data = *lists[zhuangbeiType - 1];
    if (tabButtons[zhuangbeiType]) tabButtons[zhuangbeiType]->setEnabled(false);
    if (slotButtons[zhuangbeiType - 1]) slotButtons[zhuangbeiType - 1]->setEnabled(false);
  }

  // The guide of a row looks at the rows built so far: the list grows row by row.
  cellList.clear();
  if (listView) listView->removeAllChildren();
  const int pieces = static_cast<int>(data.size());
  const int total = pieces + static_cast<int>(materialData.size());
  auto self = std::static_pointer_cast<engine::Node>(ptr());
  for (int i = 1; i <= total; ++i) {
    // Rows count on from pieces to stacks: with 3 pieces and 2 stacks, i = 4 is the first material
    // row and initInfo gets 4 - 3 = 1.
    if (i <= pieces) {
      auto row = UIBase::create<xkq_zhuangbeiCell>();
      row->indexid = i;
      row->check = false;
      row->isZhuangbeiOrCailiao = EquipmentListRow::kEquipmentRow;
      row->carry = false;
      row->setParent(self);
      // Redraws the slot image of a carried piece in this list; setIMG drops the slot's previous
      // image, so repeated rebuilds do not pile images up.
      if (EquipmentManager.isCarry(data[i - 1])) {
        if (const engine::Value* piece = EquipmentManager.getEquipmentData(data[i - 1])) {
          if (const engine::Value* design = equipInfofun(engine::getInt(*piece, "equipId"))) setIMG(*design);
        }
      }
      if (listView) listView->addChild(row);
      cellList.push_back(row);
      row->setZhuangbeiInfo(data, i);
    } else {
      auto row = UIBase::create<MaterialEquip>();
      row->indexid = i;
      row->check = false;
      row->isZhuangbeiOrCailiao = EquipmentListRow::kMaterialRow;
      row->setParent(self);
      if (listView) listView->addChild(row);
      cellList.push_back(row);
      row->initInfo(materialData, i - pieces);
    }
  }
  layOutRows();
  if (listView) listView->setBounceEnabled(true);
  fenjieTable = engine::Value::array();
  fenjieCailiao = engine::Value::array();
  initShow();
}

void xkq_zhuangbei::layOutRows() {
  if (!listView) return;
  listView->setInnerContainerSize(
      engine::Size(listView->getContentSize().width, static_cast<float>(cellList.size()) * kRowPitch));
  // The container is never lower than the view: the first row stands at its top.
  const float height = listView->getInnerContainerSize().height;
  for (size_t k = 0; k < cellList.size(); ++k) {
    // Positions count up from the bottom edge: at a height of three pitches the first row sits at
    // 2 pitches, the second at 1 and the third at 0.
    cellList[k]->engine::Node::setPosition(engine::Vec2(0, height - static_cast<float>(k + 1) * kRowPitch));
  }
  listView->jumpToTop();
}

// On the all tab a stack counts with its number of items: 3 pieces and one stack of 20 give 23. On
// the other tabs this is the number of rows. A stack that is no longer found counts as 0.
long long xkq_zhuangbei::listedItemCount() const {
  long long count = static_cast<long long>(cellList.size());
  if (zhuangbeiType != 0) return count;
  count = 0;
  for (const auto& row : cellList) {
    if (auto* material = dynamic_cast<MaterialEquip*>(row.get())) {
      const engine::Value* stack = material->materData();
      count += stack ? engine::getInt(*stack, "count") : 0;
    } else {
      ++count;
    }
  }
  return count;
}

void xkq_zhuangbei::initShow() {
  // Starts from empty totals on each call, so bonuses do not add up over repeated refreshes.
  engine::Value totals = emptyPropertyData();
  for (const auto& row : cellList) row->carryZhuangbei();
  // Goes over the record's list and not the rows, so a carried piece hidden by the current tab
  // still counts.
  if (engine::Value* pieces = listOf("equipments")) {
    for (const auto& piece : *pieces) {
      const long long uid = engine::getInt(piece, "uid");
      if (!EquipmentManager.isCarry(uid)) continue;
      auto bonuses = EquipmentManager.equipCarry(engine::getInt(piece, "equipId"), engine::getInt(piece, "level"), uid);
      if (!bonuses) continue;
      for (const auto& pair : *bonuses) addPropertyBonus(totals, pair, 1);
    }
  }
  DataManager.propertyData = totals;

  const engine::Value* record = DataManager.baseData();
  if (energyText) energyText->setString(numberText(record ? engine::getNumber(*record, "energy") : 0));
  for (int i = 0; i < 5; ++i) {
    const double total = engine::getNumber(totals, kPropertyFields[i]);
    if (propertyBars[i]) propertyBars[i]->setPercent(static_cast<float>(total));
    if (propertyTexts[i]) propertyTexts[i]->setString(numberText(total));
  }
  setYixuanString();
  if (countText) countText->setString(std::to_string(listedItemCount()));
  if (emptyText) emptyText->setVisible(cellList.empty());
}

// Recomputed from zero on every call. A piece gives 0.6 of its energy and a stack its value times
// its count: a piece of 100 and a stack of 3 at 5 give 60 + 15 = 75, with 1 + 3 = 4 items chosen.
void xkq_zhuangbei::setYixuanString() {
  fenjie.huodeExp = 0;
  fenjie.yixuanNum = 0;
  for (const auto& entry : fenjieTable) {
    fenjie.huodeExp += 0.6 * engine::getNumber(entry, "energy");
    ++fenjie.yixuanNum;
  }
  for (const auto& entry : fenjieCailiao) {
    const long long count = engine::getInt(entry, "count");
    fenjie.huodeExp += engine::getNumber(entry, "value") * static_cast<double>(count);
    fenjie.yixuanNum += count;
  }
  fenjie.yixuanSum = listedItemCount();
  if (yixuanText) yixuanText->setString(std::to_string(fenjie.yixuanNum));
  if (zongshuText) zongshuText->setString(std::to_string(fenjie.yixuanSum));
  if (huodeText) huodeText->setString(numberText(fenjie.huodeExp));
}

// op 1 adds a piece and 2 takes it out, 3 adds a stack and 4 takes it out. Adding does not look
// for duplicates and removal drops the first entry with the id, so the caller must pair the two.
// The figures are not refreshed here.
void xkq_zhuangbei::fenjieInsert(const engine::Value& entry, int op) {
  auto removeBy = [](engine::Value& list, const char* key, long long id) {
    for (size_t i = 0; i < list.size(); ++i) {
      if (engine::getInt(list[i], key) == id) {
        list.erase(i);
        return;
      }
    }
  };
  switch (op) {
    case 1: fenjieTable.push_back(entry); break;
    case 2: removeBy(fenjieTable, "uid", engine::getInt(entry, "uid")); break;
    case 3: fenjieCailiao.push_back(entry); break;
    case 4: removeBy(fenjieCailiao, "materialId", engine::getInt(entry, "materialId")); break;
    default: break;
  }
}

void xkq_zhuangbei::setIMG(const engine::Value& row) {
  const long long type = engine::getInt(row, "type");
  if (type < 1 || type > 3) return;
  engine::Button* slot = slotButtons[type - 1];
  if (!slot || !slot->getParent()) return;
  if (slotImages[type - 1]) slotImages[type - 1]->removeFromParent();
  slotImages[type - 1] = addEquipmentImage(*slot->getParent(), slot->getPosition(), row);
}

void xkq_zhuangbei::removeIMG(const engine::Value& row) {
  const long long type = engine::getInt(row, "type");
  if (type < 1 || type > 3 || !slotImages[type - 1]) return;
  slotImages[type - 1]->removeFromParent();
  slotImages[type - 1].reset();
}

// Brings the slot images in line with the carried ids. A slot whose piece or design row is
// missing, or whose row has another type, loses its image.
void xkq_zhuangbei::showCarriedSlots() {
  const engine::Value slots = EquipmentManager.carryList();
  const char* names[] = {"emitterId", "armorId", "shoeId"};
  for (int type = 1; type <= 3; ++type) {
    const engine::Value* piece = EquipmentManager.getEquipmentData(engine::getInt(slots, names[type - 1]));
    const engine::Value* row = piece ? equipInfofun(engine::getInt(*piece, "equipId")) : nullptr;
    if (row && engine::getInt(*row, "type") == type) {
      setIMG(*row);
    } else if (slotImages[type - 1]) {
      slotImages[type - 1]->removeFromParent();
      slotImages[type - 1].reset();
    }
  }
}

EquipmentListRow* xkq_zhuangbei::rowByIndex(int indexid) const {
  for (const auto& row : cellList) {
    if (row->indexid == indexid) return row.get();
  }
  return nullptr;
}

// Takes the row out of cellList and closes the gap; its node stays in the scroll view until the
// caller removes it. The other rows keep their indexid: after 2 goes from 1 to 4, the list holds
// 1, 3 and 4.
void xkq_zhuangbei::chongzhiWeizhi(int indexid) {
  cellList.erase(std::remove_if(cellList.begin(), cellList.end(),
                                [indexid](const std::shared_ptr<EquipmentListRow>& row) { return row->indexid == indexid; }),
                 cellList.end());
  layOutRows();
}

void xkq_zhuangbei::fenjie1() {
  fenjieOrNot = kDecomposeMode;
  if (normalPanel) normalPanel->setVisible(false);
  if (fenjiePanel) fenjiePanel->setVisible(true);
  for (const auto& row : cellList) row->setModeButtons(1);
  setYixuanString();
}

// Leaves decompose mode without touching the record. The checks are cleared before setModeButtons,
// so no row carries an old choice into the normal mode.
void xkq_zhuangbei::quxiaoFenjie() {
  fenjieOrNot = kNormalMode;
  fenjieTable = engine::Value::array();
  fenjieCailiao = engine::Value::array();
  for (const auto& row : cellList) row->check = false;
  if (normalPanel) normalPanel->setVisible(true);
  if (fenjiePanel) fenjiePanel->setVisible(false);
  for (const auto& row : cellList) row->setModeButtons(2);
}

void xkq_zhuangbei::fenjieBtnFun() {
  setYixuanString();
  // The yield decides and not the number of entries, so a choice worth 0 gets the message instead
  // of the dialog.
  if (fenjie.huodeExp == 0) {
    createHeiKuang(cellList.empty() ? kNothingToDecompose : kChooseSomething);
    return;
  }
  xkq_fenjie::openOn(*this, numberText(fenjie.huodeExp));
}

DecompositionOwner::Selection xkq_zhuangbei::getFenjieData() {
  Selection selection;
  selection.pieces = fenjieTable;
  selection.stacks = fenjieCailiao;
  return selection;
}

void xkq_zhuangbei::remove(xkq_fenjie& dialog) {
  // The reply handler in xkq_fenjie still holds the dialog, so the reference stays valid after it
  // leaves its parent.
  dialog.removeFromParent();
  fenjiezhuangbei();
}

void xkq_zhuangbei::fenjiezhuangbei() {
  // Holds the screen alive to the end of the function while rows and images are detached.
  std::shared_ptr<engine::Node> keep = ptr();
  // The rows first, in list order.
  std::vector<std::shared_ptr<EquipmentListRow>> checked;
  // Collected first, because chongzhiWeizhi erases from cellList and would break a loop over it.
  // The copied pointers also keep the rows alive until removeFromParent has run.
  for (const auto& row : cellList) {
    if (row->check) checked.push_back(row);
  }
  for (const auto& row : checked) {
    chongzhiWeizhi(row->indexid);
    row->removeFromParent();
  }
  // A carried piece that goes leaves its slot empty, with its image; the server empties it too.
  for (const auto& entry : fenjieTable) {
    const long long uid = engine::getInt(entry, "uid");
    // Slot and image are dealt with first, while the piece can still be looked up; fenjieEquipment
    // below is given the uid last.
    if (const engine::Value* piece = EquipmentManager.getEquipmentData(uid)) {
      if (EquipmentManager.isCarry(uid)) {
        EquipmentManager.xiexiaEquip(*piece);
        if (const engine::Value* row = equipInfofun(engine::getInt(*piece, "equipId"))) removeIMG(*row);
      }
    }
    EquipmentManager.fenjieEquipment(uid);
  }
  for (const auto& entry : fenjieCailiao) removeMaterialStacks(engine::getInt(entry, "materialId"));
  fenjieTable = engine::Value::array();
  fenjieCailiao = engine::Value::array();
  fenjie = Figures();
  initShow();
  if (Config.isOpenGuide && guideStepDone(kGuideDecomposeStep)) {
    std::weak_ptr<engine::Node> weak = ptr();
    scheduleOnce(
        this,
        [weak] {
          auto screen = std::dynamic_pointer_cast<xkq_zhuangbei>(weak.lock());
          // The list may have been emptied or the screen closed during the delay, so both are
          // tested again. With no pieces left the first row is a material row and the cast gives
          // null.
          if (!screen || screen->cellList.empty()) return;
          if (auto* first = dynamic_cast<xkq_zhuangbeiCell*>(screen->cellList.front().get())) first->createGuide();
        },
        kGuideDelaySeconds);
  }
  // Runs last, so the rows that remain get their normal buttons back.
  quxiaoFenjie();
}

void xkq_zhuangbei::createHeiKuang(const std::string& text) { showToast(*this, heiKuang, text, 25, 0.5, 1.0); }

}  // namespace kx
