/*
 * Checks the login screen from the saved guide step to the first request it posts. The first tests
 * call setGuideStep directly and read the outcome from the global kx::Config. The road tests write
 * an identity file, open the screen, tap the start button and look for what the tap left behind: a
 * pending request, a loading node or an account cell. The last tests read the state found after
 * the screen is created and call the global kx::reLogin. An identity file has to exist before the
 * screen is created.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "app/datas/managers/buyItemManager.h"
#include "app/datas/managers/strengthManager.h"
#include "app/datas/managers/timerManager.h"
#include "app/loading/LoadingNode.h"
#include "app/login/LoginLayer.h"
#include "app/login/NewUserCell.h"
#include "engine/base/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TestTouch.h"
#include "game/login/LoginFixture.h"

namespace {

using logintest::LoginFixture;

// One row of the resume table: the step passed in and the guide state expected after it. The count
// can lie below or above the step, as 5 resumes at 4 but 7 resumes at 8.
struct GuideCase {
  long long step;
  int count;
  bool guideOne;       // isOpenGuide and isGuideOneLogin afterwards
  bool guideTwo;       // isOpenGuideTwo afterwards
  bool film;           // isOneGuide afterwards
  int stepsDone;       // guide rows marked isGuide
};

class GuideStepTest : public LoginFixture, public ::testing::WithParamInterface<GuideCase> {};

// Reads the global guide table, so the result is only meaningful on the fresh state that the
// fixture sets up before the test.
int stepsMarked() {
  int n = 0;
  for (const auto& [number, entry] : kx::Config.guide.guideData) n += entry.isGuide ? 1 : 0;
  return n;
}

TEST_P(GuideStepTest, ServerStepBecomesTheResumePoint) {
  const GuideCase& c = GetParam();
  kx::LoginLayer::setGuideStep(c.step);
  EXPECT_EQ(kx::Config.guideCurrentCount, c.count);
  EXPECT_EQ(kx::Config.isOpenGuide, c.guideOne);
  EXPECT_EQ(kx::Config.isGuideOneLogin, c.guideOne);
  EXPECT_EQ(kx::Config.isOpenGuideTwo, c.guideTwo);
  EXPECT_EQ(kx::Config.isOneGuide, c.film);
  EXPECT_EQ(stepsMarked(), c.stepsDone);
  // The total alone would miss a wrong row marked in place of a right one, so the mark of each row
  // is compared with its number too.
  for (const auto& [number, entry] : kx::Config.guide.guideData) {
    EXPECT_EQ(entry.isGuide, number <= c.count) << "step " << number;
  }
}

// Neighbouring steps share a resume point: 14 and 17 both give 14, 20 and 24 both give 22. The
// film flag drops at step 4, guide one ends at step 28 and guide two at step 33. The last two rows
// expect 33 marks for count 34 because the table holds 33 rows numbered up to 34.
INSTANTIATE_TEST_SUITE_P(ResumeTable, GuideStepTest,
                         ::testing::Values(GuideCase{0, 0, true, true, true, 0}, GuideCase{3, 3, true, true, true, 3},
                                           GuideCase{4, 4, true, true, false, 4}, GuideCase{5, 4, true, true, false, 4},
                                           GuideCase{6, 4, true, true, false, 4}, GuideCase{7, 8, true, true, false, 8},
                                           GuideCase{9, 8, true, true, false, 8}, GuideCase{10, 10, true, true, false, 10},
                                           GuideCase{11, 12, true, true, false, 12}, GuideCase{13, 12, true, true, false, 12},
                                           GuideCase{14, 14, true, true, false, 14}, GuideCase{17, 14, true, true, false, 14},
                                           GuideCase{19, 18, true, true, false, 18}, GuideCase{20, 22, true, true, false, 22},
                                           GuideCase{24, 22, true, true, false, 22}, GuideCase{25, 25, true, true, false, 25},
                                           GuideCase{27, 26, true, true, false, 26}, GuideCase{28, 29, false, true, false, 29},
                                           GuideCase{32, 29, false, true, false, 29}, GuideCase{33, 34, false, false, false, 33},
                                           GuideCase{40, 34, false, false, false, 33}));

// With both flags off the call must return without a trace. Step 5 would otherwise set the count
// to 4, mark four rows and clear isOneGuide, so these three values are checked.
TEST_F(LoginFixture, GuideStepChangesNothingOnceBothGuidesAreOver) {
  kx::Config.isOpenGuide = false;
  kx::Config.isOpenGuideTwo = false;
  kx::Config.guideCurrentCount = 34;
  kx::LoginLayer::setGuideStep(5);
  EXPECT_EQ(kx::Config.guideCurrentCount, 34);
  EXPECT_EQ(stepsMarked(), 0);
  EXPECT_TRUE(kx::Config.isOneGuide);
}

// One open guide is enough for the step to count. Guide two is still on from the fresh state, and
// step 30 falls back to 29 as in the table above.
TEST_F(LoginFixture, GuideTwoAloneStillResumes) {
  kx::Config.isOpenGuide = false;
  kx::LoginLayer::setGuideStep(30);
  EXPECT_EQ(kx::Config.guideCurrentCount, 29);
  EXPECT_TRUE(kx::Config.isOpenGuideTwo);
}

// The start button's road, by what the identity file holds and whether guide one runs.
struct RoadCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  const char* fileText;  // null: no identity file
  bool guideOne;
  enum Road { Login, TeachingBattle, AccountCreation } road;
  // Left at 0 by the row whose stored id is 0; the roads without a request do not read it.
  long long channelUId = 0;  // sent by the login road
};

class LoginRoadTest : public LoginFixture, public ::testing::WithParamInterface<RoadCase> {
 protected:
  // Creating the screen does not start its intro, so runMyAction is called here. Until the intro
  // has run, the button has scale 0 and could not be tapped.
  kx::LoginLayer* openLogin() {
    login_ = kx::UIBase::create<kx::LoginLayer>();
    scene_->addChild(login_);
    login_->runMyAction();
    advance(1.6);  // the start button has popped up
    return login_.get();
  }
  // Keeps the screen alive for the test body, which works with the raw pointer from openLogin.
  std::shared_ptr<kx::LoginLayer> login_;
};

TEST_P(LoginRoadTest, StartButtonTakesTheRoadOfTheIdentity) {
  const RoadCase& c = GetParam();
  if (c.fileText) {
    // An ofstream does not create missing folders. The name "x" is a dummy that serves to get the
    // folder's path.
    std::filesystem::create_directories(std::filesystem::path(writable("x")).parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the screen reads it.
    std::ofstream(writable("userChannel.txt")) << c.fileText;
  }
  kx::Config.isOpenGuide = c.guideOne;
  kx::LoginLayer* login = openLogin();
  // Set after the screen has opened, so the times checked below can only come from the tap.
  clock_ = 1'234'567;
  ASSERT_TRUE(engine::tapWidget(login->button));

  EXPECT_EQ(kx::buyItemManager.curtime, 1'234'567);
  EXPECT_EQ(kx::strengthManager.curTime, 1'234'567);
  EXPECT_EQ(kx::timerManager.mailTime, 1'234'567);
  EXPECT_EQ(effectPlays(kx::Config.MusicType.Effectanniu), 1);

  // There is no server to answer, so a posted request stays in this buffer and can be inspected.
  const auto& pending = kx::netManager->getRequestBuffer();
  auto* loading = find<kx::LoadingNode>(login);
  auto* cell = find<kx::NewUserCell>(login);
  switch (c.road) {
    case RoadCase::Login:
      // Must stop the test on failure, because the lines below dereference the first entry.
      ASSERT_EQ(pending.size(), 1u);
      EXPECT_EQ(pending.begin()->second.msgId, 12);
      EXPECT_EQ(engine::getInt(pending.begin()->second.table, "channelUId"), c.channelUId);
      EXPECT_EQ(engine::getInt(pending.begin()->second.table, "channel"), 6173);
      EXPECT_EQ(loading, nullptr);
      EXPECT_EQ(cell, nullptr);
      break;
    case RoadCase::TeachingBattle:
      EXPECT_TRUE(pending.empty());
      // The loading node is searched for beneath the login screen, which stays in place while the
      // node works on top of it.
      ASSERT_NE(loading, nullptr);
      EXPECT_EQ(loading->sceneNum, kx::LoadingMode::Battle);
      EXPECT_EQ(cell, nullptr);
      break;
    case RoadCase::AccountCreation:
      EXPECT_TRUE(pending.empty());
      EXPECT_EQ(loading, nullptr);
      ASSERT_NE(cell, nullptr);
      ASSERT_NE(cell->panelJiRong, nullptr);
      EXPECT_EQ(cell->panelJiRong->getWorldPosition(), engine::Director::instance().getCenter());
      break;
  }
}

// An identity needs both keys: the id alone leads to account creation, while an id of 0 beside a
// channel still logs in. A stored identity wins over a running guide, as the first row shows. Text
// that is cut off or is not an object counts as no identity, and then the guide flag chooses
// between battle and account creation.
INSTANTIATE_TEST_SUITE_P(
    Roads, LoginRoadTest,
    ::testing::Values(RoadCase{"StoredIdentity", R"({"channelUId":77,"channel":6173})", true, RoadCase::Login, 77},
                      RoadCase{"IdentityWithZeroId", R"({"channel":6173,"channelUId":0})", false, RoadCase::Login},
                      RoadCase{"FirstRunWithGuide", nullptr, true, RoadCase::TeachingBattle},
                      RoadCase{"FirstRunWithoutGuide", nullptr, false, RoadCase::AccountCreation},
                      RoadCase{"OnlyChannelUId", R"({"channelUId":77})", false, RoadCase::AccountCreation},
                      RoadCase{"DamagedFile", "{\"channelUId\":7", true, RoadCase::TeachingBattle},
                      RoadCase{"NotAnObject", "[6173,77]", false, RoadCase::AccountCreation}),
    [](const auto& info) { return std::string(info.param.name); });

// The intro is left out on purpose of the sequence here: without runMyAction the button is still
// at scale 0, which shows the state right after creation.
TEST_F(LoginFixture, LoginScreenSetsUpIdentityMusicAndReLogin) {
  std::filesystem::create_directories(std::filesystem::path(writable("x")).parent_path());
  std::ofstream(writable("userChannel.txt")) << R"({"channel":6173,"channelUId":5})";
  auto login = kx::UIBase::create<kx::LoginLayer>();
  scene_->addChild(login);

  EXPECT_EQ(kx::DataManager.channel, (engine::Value{{"channel", 6173}, {"channelUId", 5}}));
  EXPECT_EQ(kx::MusicManager.currentMusicFileName, kx::Config.MusicType.BGMusic4);
  EXPECT_FALSE(login->layerBg->isVisible());
  EXPECT_FALSE(login->xuanqu->isVisible());
  EXPECT_FALSE(login->name->isVisible());
  EXPECT_EQ(login->button->getScale(), 0);
  ASSERT_TRUE(kx::reLogin);

  // The re-login posts the login with the stored identity and keeps it out of the resend cache.
  kx::reLogin();
  const auto& pending = kx::netManager->getRequestBuffer();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending.begin()->second.msgId, 12);
  EXPECT_EQ(engine::getInt(pending.begin()->second.table, "channelUId"), 5);
  EXPECT_FALSE(kx::msgCache.has_value());
}

// The temporary folder holds no identity file, so the channel stays null. The callback must still
// be callable then and simply post nothing.
TEST_F(LoginFixture, ReLoginWithoutIdentitySendsNothing) {
  auto login = kx::UIBase::create<kx::LoginLayer>();
  scene_->addChild(login);
  EXPECT_TRUE(kx::DataManager.channel.is_null());
  kx::reLogin();
  EXPECT_TRUE(kx::netManager->getRequestBuffer().empty());
}

}  // namespace
