/*
 * Confirms a decomposition for whichever node opened the dialog. openOn attaches it and records
 * the opener as parent; fenjieMes asks that owner for its selection, sends the ids and waits. On
 * success the yield shown is credited and the owner's remove takes over. The owner must implement
 * DecompositionOwner, because it is found by a cast from the parent node.
 */
#include "app/equipment/xkq_fenjie.h"

#include "app/datas/MyConfig.h"
#include "app/datas/managers/EquipmentManager.h"
#include "app/equipment/DecompositionOwner.h"
#include "app/equipment/EquipmentUi.h"
#include "app/newbieGuide/NewGuildeLayer.h"
#include "app/tools/Common.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "kxcore/manager/NetManager.h"

namespace kx {
namespace {
// Any other result leaves the dialog open, and as sending_ is already cleared the player can
// confirm again.
constexpr int kDecomposed = 1;
}

void xkq_fenjie::onCreate() {
  addCsbFile(kLayout);
  layerBg->setVisible(true);
  setPopType(UIPopTypeHidePre);
  setClickType(UIClickTypeThroughable);
  energyText = getComponent<engine::Text>("Text_energy", "Text");
  confirmBtn = getComponent<engine::Button>("Button_queding", "Button");
  cancelBtn = getComponent<engine::Button>("Button_quxiao", "Button");
  bindPress(confirmBtn, [this] { fenjieMes(); }, true);
  bindPress(cancelBtn, [this] { removeFromParent(); }, false);
  if (Config.isOpenGuide && !guideStepDone(kGuideStep)) {
    markGuideStep(kGuideStep);
    NewGuildeLayer::show(confirmBtn ? confirmBtn->ptr() : nullptr, [] {}, GuideShowOptions{kGuideStep, 1});
  }
}

xkq_fenjie* xkq_fenjie::openOn(engine::Node& owner, const std::string& yieldText) {
  for (const auto& child : owner.getChildren()) {
    // A dialog already open is returned as it stands, without taking over the new yield text.
    if (auto* shown = dynamic_cast<xkq_fenjie*>(child.get())) return shown;
  }
  auto dialog = UIBase::create<xkq_fenjie>();
  owner.addChild(dialog, 10);
  dialog->setParent(owner.ptr());
  dialog->setFenjieText(yieldText);
  return dialog.get();
}

void xkq_fenjie::setFenjieText(const std::string& text) {
  energy = text;
  if (energyText) energyText->setString(text);
}

// Null when the parent has gone or does not implement DecompositionOwner; callers must check.
DecompositionOwner* xkq_fenjie::owner() const { return dynamic_cast<DecompositionOwner*>(parent.lock().get()); }

void xkq_fenjie::fenjieMes() {
  DecompositionOwner* from = owner();
  if (sending_ || !from || !netManager) return;
  const DecompositionOwner::Selection selection = from->getFenjieData();
  engine::Value uids = engine::Value::array();
  engine::Value materialIds = engine::Value::array();
  for (const auto& piece : selection.pieces) uids.push_back(engine::getInt(piece, "uid"));
  for (const auto& stack : selection.stacks) materialIds.push_back(engine::getInt(stack, "materialId"));
  sending_ = true;
  // The request can outlast the dialog; a late reply then finds nothing to lock and credits
  // nothing.
  std::weak_ptr<engine::Node> weak = ptr();
  netManager->postMsg(kDecomposeMsg, engine::Value{{"equipId", uids}, {"materialId", materialIds}},
                      [weak](const engine::Value& reply, int) {
                        auto dialog = std::dynamic_pointer_cast<xkq_fenjie>(weak.lock());
                        if (!dialog) return;
                        dialog->sending_ = false;
                        if (engine::getInt(reply, "result") != kDecomposed) return;
                        // Credited before the owner is told: the equipment list's remove redraws
                        // the energy figure. Text that is not a number counts as 0.
                        EquipmentManager.addEnergy(toNumber(dialog->energy).value_or(0));
                        if (DecompositionOwner* owner = dialog->owner()) owner->remove(*dialog);
                      });
}

}  // namespace kx
