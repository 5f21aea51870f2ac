/*
 * Fills one list row for an owned piece and wires its buttons to the local player record, the
 * server and the screen. Filling stores the uid, from which the piece's record and then its design
 * row are looked up anew on each use. Equipping and taking off share one path: save the old slots,
 * change the record, send the new slots, then redraw row and screen. Ticking the box passes the
 * piece's energy to the screen's selection. The row reaches its screen through its parent, so
 * calls that need the screen do nothing without one.
 */
#include "app/equipment/xkq_zhuangbeiCell.h"

#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/EquipmentManager.h"
#include "app/equipment/EquipmentRules.h"
#include "app/equipment/EquipmentUi.h"
#include "app/equipment/MaterialEquip.h"
#include "app/equipment/xkq_zhuangbei.h"
#include "app/equipment/xkq_zhuangbeiUp.h"
#include "app/newbieGuide/NewGuildeLayer.h"
#include "app/views/HubLinks.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "kxcore/manager/NetManager.h"

namespace kx {
namespace {

// The `result` that accepts the reported slots; any other value leads to the rollback in
// carryServerMes.
constexpr int kWorn = 1;

// A missing node gives an empty pointer, so a guide step can be requested for a widget that the
// layout lacks.
std::shared_ptr<engine::Node> holderOf(engine::Node* node) { return node ? node->ptr() : nullptr; }

void showStep(engine::Node* target, int step, std::function<void()> done) {
  NewGuildeLayer::show(holderOf(target), std::move(done), GuideShowOptions{step, 1});
}

}  // namespace

void xkq_zhuangbeiCell::onCreate() {
  loadRowLayout(kLayout);
  shengji = getComponent<engine::Button>("Button_shengji", "Button");
  checkbox = getComponent<engine::CheckBox>("CheckBox_fenjie", "CheckBox");
  Zhuangbei = getComponent<engine::Button>("Button_zhuangbei", "Button");
  Xiexia = getComponent<engine::Button>("Button_xiexia", "Button");
  Yipeidai = layoutNode(*this, "Sprite_yipeidai");
  levelBar = getComponent<engine::LoadingBar>("LoadingBar_level", "LoadingBar");
  levelText = getComponent<engine::Text>("Text_level", "Text");
  nameText = getComponent<engine::Text>("Text_name", "Text");
  imagePlace = layoutNode(*this, "Node_image");
  starLevel(0);
  if (imagePlace) imagePlace->setVisible(false);
  if (Yipeidai) {
    Yipeidai->setVisible(false);
    // Raised above siblings of lower order, so the carried mark is not drawn beneath them.
    Yipeidai->setLocalZOrder(10);
  }
}

engine::Value* xkq_zhuangbeiCell::datainfo() const { return EquipmentManager.getEquipmentData(uid); }

const engine::Value* xkq_zhuangbeiCell::equipInfo() const { return EquipmentManager.getEquipmentJson(equipId); }

xkq_zhuangbei* xkq_zhuangbeiCell::screen() const { return dynamic_cast<xkq_zhuangbei*>(parent.lock().get()); }

// `position` counts from 1: with three uids, 3 reads list[2], while 0 and 4 return before any
// widget is touched. The order matters: uid finds the record, the record gives equipId, and
// equipId finds the design row that barLevel needs for its maximum.
void xkq_zhuangbeiCell::setZhuangbeiInfo(const std::vector<long long>& list, int position) {
  data = list;
  zhuangbeiType = position;
  if (position < 1 || position > static_cast<int>(list.size())) return;
  uid = list[position - 1];
  const engine::Value* piece = datainfo();
  if (!piece) return;
  equipId = engine::getInt(*piece, "equipId");
  const engine::Value* row = equipInfo();
  if (!row) return;

  barLevel(engine::getInt(*piece, "level"));
  if (nameText) nameText->setString(engine::getString(*row, "name"));
  starLevel(engine::getInt(*piece, "star"));
  placeImage(imagePlace, image, [row](engine::Node& at, const engine::Vec2& where) { return addEquipmentImage(at, where, *row); });

  bindPress(shengji, [this] { zhuangbeiInfo(); }, true);
  if (checkbox) {
    checkbox->setSelected(false);
    // While the guide is open no listener is attached, so ticking a piece row changes neither
    // `check` nor the screen's selection.
    if (!Config.isOpenGuide) {
      checkbox->addEventListener([this](engine::CheckBox*, engine::CheckBoxEventType type) {
        xkq_zhuangbei* owner = screen();
        if (!owner) return;
        if (type == engine::CheckBoxEventType::Selected) {
          check = true;
          const engine::Value* current = datainfo();
          // The energy entered is the price of reaching the piece's present level, so a level 5
          // piece enters useCoinExp(5).second. The level is read at the moment of ticking, because
          // an upgrade may have raised it since the row was filled.
          const double energy = useCoinExp(current ? engine::getInt(*current, "level") : 0).second;
          owner->fenjieInsert({{"uid", uid}, {"energy", energy}}, 1);
        } else {
          check = false;
          // Operation 2 finds its entry by uid alone, so no energy is passed.
          owner->fenjieInsert({{"uid", uid}}, 2);
        }
        owner->setYixuanString();
      });
    }
  }
  for (engine::Button* b : {Zhuangbei, Xiexia}) {
    if (b) b->setSwallowTouches(true);
  }
  bindPress(Zhuangbei, [this] { equip(); }, true);
  bindPress(Xiexia, [this] { takeOff(); }, true);

  carryZhuangbei();
  xkq_zhuangbei* owner = screen();
  if (owner && owner->fenjieOrNot == xkq_zhuangbei::kDecomposeMode) {
    if (Zhuangbei) Zhuangbei->setVisible(false);
    // The tick was cleared above; a row still marked in `check` gets it back when it is refilled
    // during decomposition.
    if (checkbox && check) checkbox->setSelected(true);
  }
  createGuide();
}

void xkq_zhuangbeiCell::carryZhuangbei() {
  // In the slots 0 means that no piece is carried, so a row without a uid must not match an empty
  // slot.
  const bool carried = EquipmentManager.isCarry(uid) && uid != 0;
  if (Zhuangbei) {
    Zhuangbei->setVisible(!carried);
    Zhuangbei->setEnabled(!carried);
  }
  if (Xiexia) {
    Xiexia->setVisible(carried);
    Xiexia->setEnabled(carried);
  }
  if (Yipeidai) Yipeidai->setVisible(carried);
  xkq_zhuangbei* owner = screen();
  // Runs last because the lines above show the equip button on a piece that isn't carried. The
  // take-off button keeps its state in decomposition mode.
  if (owner && owner->fenjieOrNot == xkq_zhuangbei::kDecomposeMode && Zhuangbei) Zhuangbei->setVisible(false);
}

void xkq_zhuangbeiCell::setBtnpeidaixiaxia(int mode) {
  if (mode == 1) {
    if (Zhuangbei) Zhuangbei->setVisible(false);
    return;
  }
  // The screen's mode must change before carryZhuangbei runs, which would otherwise still see
  // decomposition mode and hide the equip button again.
  if (xkq_zhuangbei* owner = screen()) owner->fenjieOrNot = xkq_zhuangbei::kNormalMode;
  if (checkbox) checkbox->setSelected(false);
  check = false;
  carryZhuangbei();
}

std::pair<double, double> xkq_zhuangbeiCell::useCoinExp(long long level) const {
  const engine::Value* row = equipInfo();
  return row ? upgradePrice(*row, level) : std::pair<double, double>{0, 0};
}

void xkq_zhuangbeiCell::barLevel(long long level) {
  const engine::Value* design = equipInfo();
  showLevel(levelBar, levelText, level, design ? engine::getInt(*design, "maxLevel") : 0);
}

void xkq_zhuangbeiCell::starLevel(long long stars) { showStars(*this, stars); }

// The panel is added to the screen but given this row as its parent: it finds the row through that
// link, and the screen through the row.
void xkq_zhuangbeiCell::zhuangbeiInfo() {
  xkq_zhuangbei* owner = screen();
  if (!owner) return;
  auto panel = UIBase::create<xkq_zhuangbeiUp>();
  owner->addChild(panel, 10);
  panel->setParent(ptr());
  panel->ShengjiInfo(data, zhuangbeiType);
}

// The slots are copied before the change, so that a refusal can restore them. The screen is
// refreshed after the record has changed, since its totals come from the carried pieces.
void xkq_zhuangbeiCell::equip() {
  const engine::Value* piece = datainfo();
  const engine::Value* row = equipInfo();
  if (!piece || !row) return;
  const engine::Value before = EquipmentManager.carryList();
  EquipmentManager.carryEquip(*piece);
  carryServerMes(before);
  // Holds the row alive through the screen's refresh, whatever that does to the list.
  std::shared_ptr<engine::Node> keep = ptr();
  xkq_zhuangbei* owner = screen();
  if (owner) owner->setIMG(*row);
  carryZhuangbei();
  if (owner) owner->initShow();
}

void xkq_zhuangbeiCell::takeOff() {
  const engine::Value* piece = datainfo();
  const engine::Value* row = equipInfo();
  if (!piece || !row) return;
  const engine::Value before = EquipmentManager.carryList();
  EquipmentManager.xiexiaEquip(*piece);
  carryServerMes(before);
  std::shared_ptr<engine::Node> keep = ptr();
  carryZhuangbei();
  if (xkq_zhuangbei* owner = screen()) {
    owner->initShow();
    owner->removeIMG(*row);
  }
}

// Sends the slots as they stand after the local change. If a slot went from 7 to 9 and the server
// refuses, 7 comes back; if the player has meanwhile put 11 there, the record differs from what
// was sent and 11 stays.
void xkq_zhuangbeiCell::carryServerMes(const engine::Value& before) {
  if (!netManager) return;
  engine::Value slots = EquipmentManager.carryList();
  // A slot never names a piece the player no longer owns.
  for (auto& [name, value] : slots.items()) {
    // Only the copy to be sent is altered here, not the player record.
    if (value.get<long long>() != 0 && !EquipmentManager.getEquipmentData(value.get<long long>())) value = 0;
  }
  // The reply may come after the row or the screen is gone, so the callback holds the screen
  // weakly and never uses the row.
  std::weak_ptr<engine::Node> weakScreen = parent;
  netManager->postMsg(kWearMsg, slots, [weakScreen, slots, before](const engine::Value& reply, int) {
    if (engine::getInt(reply, "result") == kWorn) {
      engine::Log::info("成功装备或卸下");
      return;
    }
    // The server kept the slots it had: so does the player record, unless they changed since.
    if (EquipmentManager.carryList() != slots) return;
    EquipmentManager.carryList(before);
    if (auto screen = std::dynamic_pointer_cast<xkq_zhuangbei>(weakScreen.lock())) {
      screen->showCarriedSlots();
      screen->initShow();
    }
  });
}

// Shows at most one step per call, the earliest outstanding one whose conditions hold. Step 14 is
// marked when its overlay finishes; 19 and 22 are marked before showing, so the next row to call
// this doesn't show them again.
void xkq_zhuangbeiCell::createGuide() {
  if (!Config.isOpenGuide) return;
  if (!guideStepDone(14)) {
    // One overlay at a time: the step stands on the first row's equip button only.
    xkq_zhuangbei* owner = screen();
    // With an empty list the row counts as the first, which covers a call made before the row has
    // been added.
    if (owner && !owner->cellList.empty() && owner->cellList.front().get() != this) return;
    std::weak_ptr<engine::Node> weak = ptr();
    showStep(Zhuangbei, 14, [weak] {
      markGuideStep(14);
      if (auto row = std::dynamic_pointer_cast<xkq_zhuangbeiCell>(weak.lock())) {
        if (!guideStepDone(15)) row->showGuideChainFrom15();
      }
    });
    return;
  }
  if (!guideStepDone(15)) {
    showGuideChainFrom15();
    return;
  }
  if (guideStepDone(18) && !guideStepDone(19)) {
    markGuideStep(19);
    showStep(shengji, 19, [] {});
    return;
  }
  if (guideStepDone(21) && !guideStepDone(22)) {
    markGuideStep(22);
    TopBarLinks* bar = findTopBar(this);
    showStep(bar ? bar->backButtonNode() : nullptr, 22, [] {});
  }
}

// Leads from the decompose button (15) to a checkbox (16) and then to the second decompose button
// (17). Each step is marked before it shows and starts the next when done. The callbacks hold the
// screen, not this row, so the chain goes on if the row disappears.
void xkq_zhuangbeiCell::showGuideChainFrom15() {
  xkq_zhuangbei* owner = screen();
  if (!owner) return;
  markGuideStep(15);
  std::weak_ptr<engine::Node> weakScreen = owner->ptr();
  showStep(owner->fenjieBtn1, 15, [weakScreen] {
    auto owner = std::dynamic_pointer_cast<xkq_zhuangbei>(weakScreen.lock());
    if (!owner || guideStepDone(16)) return;
    markGuideStep(16);
    // Only material rows select while the guide runs: the step points at the first of them,
    // else at the second row.
    engine::Node* target = nullptr;
    for (const auto& row : owner->cellList) {
      if (auto* material = dynamic_cast<MaterialEquip*>(row.get())) {
        target = material->checkbox;
        break;
      }
    }
    if (!target && owner->cellList.size() >= 2) {
      if (auto* second = dynamic_cast<xkq_zhuangbeiCell*>(owner->cellList[1].get())) target = second->checkbox;
    }
    auto step17 = [weakScreen] {
      auto owner = std::dynamic_pointer_cast<xkq_zhuangbei>(weakScreen.lock());
      if (!owner || guideStepDone(17)) return;
      markGuideStep(17);
      showStep(owner->fenjieBtn2, 17, [] {});
    };
    if (target) {
      showStep(target, 16, step17);
    } else {
      // With no checkbox to point at, step 16 stays marked and the chain goes straight to 17.
      step17();
    }
  });
}

void xkq_zhuangbeiCell::remove() {
  // Leaving the parent may drop the last reference, so the row keeps itself alive until the method
  // ends.
  std::shared_ptr<engine::Node> keep = ptr();
  const engine::Value* row = equipInfo();
  if (row && EquipmentManager.isCarry(uid)) {
    if (xkq_zhuangbei* owner = screen()) owner->removeIMG(*row);
  }
  removeFromParent();
}

}  // namespace kx
