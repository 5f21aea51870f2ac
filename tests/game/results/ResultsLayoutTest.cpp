// What the adventure revive offer and settlement show stays apart at 960 × 640.
#include <gtest/gtest.h>

#include "app/results/MRevive.h"
#include "app/results/Msettle.h"
#include "app/results/MsettleUi.h"
#include "engine/ui/Button.h"
#include "engine/ui/NodeSearch.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "game/results/ResultsFixture.h"
#include "support/RectChecks.h"

namespace {

using engine::Rect;
using engine::Value;

using testsupport::apart;

// Builds the revive offer and the settlement from the repository's own layouts, which the base
// fixture loads, and compares the boxes of their nodes. All boxes are in world space, so nodes
// under different parents can be compared directly.
class ResultsLayoutTest : public kxtest::ResultsFixture {};

TEST_F(ResultsLayoutTest, ReviveOfferTasksStandClearOfTheCountAndTheButton) {
  auto offer = kx::UIBase::create<kx::MRevive>();
  scene_->addChild(offer);
  const Rect countName = offer->getComponent("Text_cishuming")->getWorldBoundingBox();
  const Rect count = offer->getComponent("AtlasLabel_cishu")->getWorldBoundingBox();
  const Rect button = offer->reviveBtn->getWorldBoundingBox();
  for (auto* task : offer->taskTexts) {
    ASSERT_TRUE(task);
    SCOPED_TRACE(task->getString());
    EXPECT_TRUE(apart(task->getWorldBoundingBox(), countName));
    EXPECT_TRUE(apart(task->getWorldBoundingBox(), count));
    EXPECT_TRUE(apart(task->getWorldBoundingBox(), button));
  }
}

TEST_F(ResultsLayoutTest, SettlementGoldAndExperienceStandRightOfTheirLabels) {
  // The request and the reply carry different gold, 19 and 50000. The larger figure makes the
  // label wide, which is the hard case for the spacing.
  kx::DataManager.datas["wz_equipment"] = Value::parse(R"([{"id":7,"quality":2,"icon":"x.png"}])");
  const Value request{{"star1", 1}, {"star2", 0}, {"star3", 1}, {"point", 900}, {"gold", 19}};
  auto settle = kx::UIBase::create<kx::Msettle>();
  scene_->addChild(settle);
  settle->setData(&request, Value{{"result", 1}, {"gold", 50000}, {"exp", 1200}, {"userLevel", 3}, {"curExp", 25}});
  kx::MsettleUi& ui = *settle->settleui;
  const Rect goldName = engine::findByName(&ui, "Text_jinbiming")->getWorldBoundingBox();
  const Rect expName = engine::findByName(&ui, "Text_jingyanming")->getWorldBoundingBox();
  const Rect gold = ui.goldLabel->getWorldBoundingBox();
  const Rect exp = ui.expLabel->getWorldBoundingBox();
  // Left edge against right edge: the figure may touch its label but not overlap it.
  EXPECT_GE(gold.getMinX(), goldName.getMaxX());
  EXPECT_GE(exp.getMinX(), expName.getMaxX());
  EXPECT_TRUE(apart(gold, expName));  // five digits of gold end before the next label
  // 960 is the width of the screen, so the last figure must end on it.
  EXPECT_LE(exp.getMaxX(), 960);
  // The middles may differ by up to one label height; with a label 20 high, an offset of 20 still
  // passes.
  EXPECT_NEAR(gold.getMidY(), goldName.getMidY(), goldName.size.height);
}

}  // namespace
