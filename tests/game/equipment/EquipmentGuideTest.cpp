// The first guide's steps on the equipment screen: equip, decomposition mode, a stack's check
// box, the decompose button and the dialog's confirmation.
#include <gtest/gtest.h>

#include "app/equipment/MaterialEquip.h"
#include "app/equipment/xkq_fenjie.h"
#include "app/equipment/xkq_zhuangbei.h"
#include "app/equipment/xkq_zhuangbeiCell.h"
#include "app/newbieGuide/GVutil.h"
#include "app/newbieGuide/NewGuildeLayer.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/TestTouch.h"
#include "game/equipment/EquipmentFixture.h"

namespace {

class EquipmentGuideTest : public equiptest::EquipmentFixture {
 protected:
  void SetUp() override {
    EquipmentFixture::SetUp();
    kx::Config.isOpenGuide = true;
    for (int step = 1; step <= 13; ++step) kx::Config.guide.guideData[step].isGuide = true;
  }
  void TearDown() override {
    kx::GVutil::resetTouchLock();
    engine::ArmatureDataManager::getInstance().clear();
    EquipmentFixture::TearDown();
  }
  size_t overlays() const {
    size_t n = 0;
    for (const auto& child : scene_->getChildren()) n += child->getName() == kx::NewGuildeLayer::kOverlayName;
    return n;
  }
  // Waits for the overlay, checks where it points and touches it there.
  void completeStepAt(engine::Node* target) {
    advance(0.1);
    ASSERT_EQ(overlays(), 1u);
    engine::Node* overlay = scene_->getChildByName(kx::NewGuildeLayer::kOverlayName);
    engine::Node* area = overlay->getChildByName(kx::NewGuildeLayer::kTouchAreaName);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(engine::worldCenterOf(*area), engine::worldCenterOf(*target));
    engine::tapWidget(area);
    ASSERT_TRUE(settle());
  }
};

TEST_F(EquipmentGuideTest, StepsLeadFromEquippingToTheDialogThroughAStack) {
  auto screen = kx::UIBase::create<kx::xkq_zhuangbei>();
  scene_->addChild(screen);
  auto& first = dynamic_cast<kx::xkq_zhuangbeiCell&>(*screen->cellList.at(0));
  auto& stack = dynamic_cast<kx::MaterialEquip&>(*screen->cellList.at(3));

  completeStepAt(first.Zhuangbei);  // step 14, one overlay for three equipment rows
  EXPECT_EQ(engine::getInt(record(), "emitterId"), 11);
  completeStepAt(screen->fenjieBtn1);  // step 15
  EXPECT_EQ(screen->fenjieOrNot, kx::xkq_zhuangbei::kDecomposeMode);
  completeStepAt(stack.checkbox);  // step 16: the first stack, the rows that select while guided
  EXPECT_EQ(screen->fenjie.yixuanNum, 4);
  completeStepAt(screen->fenjieBtn2);  // step 17
  kx::xkq_fenjie* dialog = nullptr;
  for (const auto& child : screen->getChildren()) {
    if ((dialog = dynamic_cast<kx::xkq_fenjie*>(child.get()))) break;
  }
  ASSERT_NE(dialog, nullptr);
  completeStepAt(dialog->confirmBtn);  // step 18
  for (int step = 14; step <= 18; ++step) EXPECT_TRUE(kx::Config.guide.guideData[step].isGuide) << step;
  EXPECT_EQ(received(1014).size(), 1u);
  EXPECT_EQ(received(1029).size(), 5u);
}

}  // namespace
