// Check boxes report only the changes a touch makes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/SceneFixture.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/TestTouch.h"

using namespace engine;

namespace {

// Puts a 40 × 40 check box at (100, 100) into the scene and collects what its listener is told, so
// a test can compare reported events with the selected state. A state set from code must stay
// silent, while a tap must both toggle and report. The box also has to toggle when no listener is
// set.
class CheckBoxTest : public enginetest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    box = CheckBox::create();
    box->setContentSize(Size(40, 40));
    box->setPosition(100, 100);
    box->addEventListener([this](CheckBox*, CheckBoxEventType type) { events.push_back(type); });
    scene->addChild(box);
  }
  std::shared_ptr<CheckBox> box;
  std::vector<CheckBoxEventType> events;
};

TEST_F(CheckBoxTest, SetSelectedFromCodeFiresNothing) {
  box->setSelected(true);
  box->setSelected(false);
  box->setSelected(false);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(box->isSelected());
}

TEST_F(CheckBoxTest, TapsToggleAndReport) {
  tapWidget(box.get());
  EXPECT_TRUE(box->isSelected());
  tapWidget(box.get());
  EXPECT_FALSE(box->isSelected());
  EXPECT_EQ(events, (std::vector<CheckBoxEventType>{CheckBoxEventType::Selected, CheckBoxEventType::Unselected}));
  // Released outside: no change.
  auto& touch = director().touchDispatcher();
  touch.dispatchTouch(TouchPhase::Began, {100, 100});
  // The press began on the box but ends far outside it, so the two events from the taps above stay
  // the only ones.
  touch.dispatchTouch(TouchPhase::Ended, {300, 300});
  EXPECT_FALSE(box->isSelected());
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(CheckBoxTest, TapWorksWithoutHandler) {
  box->addEventListener(nullptr);
  tapWidget(box.get());
  EXPECT_TRUE(box->isSelected());
}

}  // namespace
