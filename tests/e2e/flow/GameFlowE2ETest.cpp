// The whole game booted against the stand-in server on loopback: the first guided start into
// the teaching battle, account creation, a second start, an expired session, a dead server and
// a guide step over the hub.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/timerManager.h"
#include "app/loading/LoadingNode.h"
#include "app/loading/LodingLayer.h"
#include "app/login/LoginLayer.h"
#include "app/login/NewUserCell.h"
#include "app/newbieGuide/GVutil.h"
#include "app/newbieGuide/NewGuildeLayer.h"
#include "app/Prewar/Prewar.h"
#include "app/Prewar/PrewarScene.h"
#include "app/Prewar/beginScene.h"
#include "engine/ui/Text.h"
#include "e2e/support/GameDriver.h"
#include "engine/anim/Armature.h"
#include "engine/audio/NullAudio.h"
#include "engine/base/Director.h"
#include "engine/base/Label.h"
#include "engine/base/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/TestTouch.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "kxcore/manager/NetManager.h"
#include "kxcore/manager/RetryPrompt.h"

namespace {

constexpr long long kStoredUId = 4242;
constexpr const char* kStoredName = "老玩家";

class GameFlowE2ETest : public ::testing::Test {
 protected:
  // Waits until the login screen's intro has popped the start button up fully.
  engine::Node* waitForStartButton() {
    auto* login = game_.waitFor("Button_1", nullptr, 400) ? game_.findKind<kx::LoginLayer>() : nullptr;
    if (!login || !login->button) return nullptr;
    engine::Node* button = login->button;
    if (!game_.stepUntil([button] { return button->getScale() == 1.0f; }, 400)) return nullptr;
    return button;
  }

  // A device that registered `kStoredName` earlier: the account on the server, the identity
  // in the writable folder, and the game started again so that it reads it.
  bool startWithStoredAccount() {
    if (!game_.boot()) return false;
    if (game_.registerAccount(kStoredUId, kStoredName) != 1) return false;
    if (!game_.writeIdentityFile(kStoredUId)) return false;
    return game_.restart();
  }

  // The only outstanding request; null unless there is exactly one.
  static const kx::PendingRequest* onlyPending() {
    const auto& buffer = kx::netManager->getRequestBuffer();
    return buffer.size() == 1 ? &buffer.begin()->second : nullptr;
  }

  struct Account {
    std::string name;
    int channelUId = 0;
  };
  // First start with the guide switched off: account creation with a drawn name, up to the hub.
  Account createAccountThroughTheScreens() {
    Account account;
    if (!game_.boot()) return account;
    kx::Config.isOpenGuide = false;
    engine::Node* start = waitForStartButton();
    EXPECT_TRUE(engine::tapWidget(start));
    auto* cell = game_.findKind<kx::NewUserCell>();
    EXPECT_NE(cell, nullptr);
    if (!cell) return account;
    game_.stepFrames(30);
    EXPECT_TRUE(game_.tap("Button_2", cell));  // a name from the name library
    account.name = cell->userName ? cell->userName->getString() : "";
    EXPECT_FALSE(account.name.empty());
    EXPECT_EQ(kx::netManager->getSeqId(), 0u);  // nothing is sent before the confirmation

    EXPECT_TRUE(game_.tap("Button_1", cell));
    const kx::PendingRequest* registration = onlyPending();
    EXPECT_NE(registration, nullptr);
    if (registration) {
      EXPECT_EQ(registration->msgId, 11);
      EXPECT_EQ(engine::getString(registration->table, "userName"), account.name);
      EXPECT_EQ(engine::getInt(registration->table, "channelUId"), cell->randomNum);
    }
    account.channelUId = cell->randomNum;
    EXPECT_TRUE(game_.waitForScene(kx::Prewar::kName));
    return account;
  }

  e2e::GameDriver game_;

  void SetUp() override { ASSERT_TRUE(game_.startServer()); }
};

TEST_F(GameFlowE2ETest, FirstGuidedStartPlaysTheFilmThenEntersTheTeachingBattle) {
  ASSERT_TRUE(game_.boot());
  EXPECT_EQ(game_.runningSceneName(), "MainScene");
  EXPECT_FALSE(game_.identityFile().has_value());

  // The logo runs for 2.0 s before the login screen comes.
  game_.stepFrames(114);
  EXPECT_EQ(game_.findKind<kx::LoginLayer>(), nullptr);
  ASSERT_TRUE(game_.stepUntil([&] { return game_.findKind<kx::LoginLayer>() != nullptr; }, 12));

  engine::Node* start = waitForStartButton();
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(game_.tap("Button_1"));

  auto* loading = game_.findKind<kx::LoadingNode>();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->sceneNum, kx::LoadingMode::Battle);
  ASSERT_TRUE(game_.stepUntil([loading] { return loading->film != nullptr; }, 600));
  const long long filmFrame = engine::Director::instance().frameCount();
  EXPECT_EQ(loading->currentFileNum, loading->fileCount);
  EXPECT_EQ(game_.audio().currentMusic(), kx::Config.MusicType.BGMusic1);
  EXPECT_TRUE(game_.audio().isMusicPlaying());
  EXPECT_FALSE(kx::Config.isOneGuide);

  // The film holds the screen for 9.3 s, then the battle comes.
  game_.stepSeconds(9.2);
  EXPECT_EQ(game_.runningSceneName(), "MainScene");
  EXPECT_TRUE(loading->film->isVisibleInTree());
  ASSERT_TRUE(game_.waitForScene("CombatScene", 30));
  EXPECT_NEAR(engine::Director::instance().frameCount() - filmFrame, 558, 2);

  // The teaching battle needs no account: nothing went to the server.
  EXPECT_EQ(kx::netManager->getSeqId(), 0u);
  EXPECT_FALSE(game_.identityFile().has_value());
}

TEST_F(GameFlowE2ETest, AccountCreationWithoutTheGuideKeepsTheIdentityAndLoadsTheHub) {
  const Account account = createAccountThroughTheScreens();
  ASSERT_FALSE(HasFailure());

  const engine::Value expected{{"channel", 6173}, {"channelUId", account.channelUId}};
  ASSERT_TRUE(game_.identityFile().has_value());
  EXPECT_EQ(*game_.identityFile(), expected);

  auto* hub = dynamic_cast<kx::Prewar*>(game_.runningScene());
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->begin->prewarscene->labelMingZi->getString(), account.name);
  EXPECT_EQ(hub->begin->prewarscene->level->getString(), "1");
  EXPECT_EQ(game_.audio().currentMusic(), kx::Config.MusicType.BGMusic2);
  EXPECT_EQ(kx::Config.guideCurrentCount, 4);
  // The level list may come after the hub load; it is stored all the same.
  ASSERT_TRUE(game_.stepUntil([] { return kx::netManager->getRequestBuffer().empty(); }));
  EXPECT_EQ(kx::Config.openLevel, static_cast<int>(kx::DataManager.userData["missionsData"].size()));
  EXPECT_GE(kx::Config.openLevel, 1);
}

TEST_F(GameFlowE2ETest, SecondStartLogsInWithTheStoredIdentityAndReachesTheHub) {
  const Account account = createAccountThroughTheScreens();
  ASSERT_FALSE(HasFailure());

  ASSERT_TRUE(game_.restart());
  EXPECT_EQ(kx::DataManager.baseData(), nullptr);
  engine::Node* start = waitForStartButton();
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(engine::tapWidget(start));

  // The stored identity goes out as the first request of this start; no account creation.
  EXPECT_EQ(game_.findKind<kx::NewUserCell>(), nullptr);
  const kx::PendingRequest* login = onlyPending();
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->msgId, 12);
  EXPECT_EQ(engine::getInt(login->table, "channelUId"), account.channelUId);
  EXPECT_EQ(engine::getInt(login->table, "channel"), 6173);
  EXPECT_EQ(kx::netManager->getSeqId(), 1u);

  ASSERT_TRUE(game_.waitForScene(kx::Prewar::kName));
  auto* hub = dynamic_cast<kx::Prewar*>(game_.runningScene());
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->begin->prewarscene->labelMingZi->getString(), account.name);
  EXPECT_EQ(kx::netManager->getSeqId(), 4u);  // login, levels, mail, player
  ASSERT_TRUE(game_.stepUntil([] { return kx::netManager->getRequestBuffer().empty(); }));
  EXPECT_TRUE(kx::DataManager.userData.contains("missionsData"));
}

TEST_F(GameFlowE2ETest, ExpiredSessionLogsInAgainAndEachWaitingRequestGetsItsRealReplyOnce) {
  ASSERT_TRUE(startWithStoredAccount());
  engine::Node* start = waitForStartButton();
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(engine::tapWidget(start));

  // The login reply has set the token and queued levels, mail and player; before they leave,
  // the server restarts and forgets every session.
  ASSERT_TRUE(game_.stepUntil([] { return kx::netManager->getSeqId() == 4; }));
  ASSERT_TRUE(game_.restartServer());

  ASSERT_TRUE(game_.waitForScene(kx::Prewar::kName));
  game_.stepSeconds(0.5);  // the hub's entry requests (finished tasks, friends) go out
  ASSERT_TRUE(game_.stepUntil([] { return kx::netManager->getRequestBuffer().empty(); }));
  EXPECT_EQ(game_.findVisible("RetryPrompt"), nullptr);
  auto* hub = dynamic_cast<kx::Prewar*>(game_.runningScene());
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->begin->prewarscene->labelMingZi->getString(), kStoredName);
  EXPECT_TRUE(kx::DataManager.userData.contains("missionsData"));
  EXPECT_EQ(kx::timerManager.mails.size(), 2u);
  // One new login, then the three requests again, each under a new sequence id; then the hub's
  // two entry requests.
  EXPECT_EQ(kx::netManager->getSeqId(), 10u);
  EXPECT_EQ(kx::netManager->waitingForLoginCount(), 0u);

  // Once more from the hub: a request that meets the expiry is answered to its caller exactly
  // once, with the real reply.
  ASSERT_TRUE(game_.restartServer());
  int calls = 0;
  engine::Value record;
  int code = -1;
  kx::netManager->postMsg(1001, engine::Value(), [&](const engine::Value& reply, int resultCode) {
    ++calls;
    record = reply;
    code = resultCode;
  });
  ASSERT_TRUE(game_.stepUntil([&] { return calls > 0 && kx::netManager->getRequestBuffer().empty(); }));
  game_.stepFrames(30);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(code, kx::NetManager::kResultOk);
  EXPECT_EQ(engine::getString(record, "userName"), kStoredName);
  EXPECT_EQ(kx::netManager->getSeqId(), 13u);  // the request, the login, the resend
}

TEST_F(GameFlowE2ETest, DeadServerShowsTheRetryPromptAndTheRetryGoesOnToTheHub) {
  const int port = e2e::GameDriver::closedPort();
  ASSERT_NE(port, 0);
  game_.stopServer();
  ASSERT_TRUE(game_.startServer(port));
  ASSERT_TRUE(startWithStoredAccount());
  game_.stopServer();

  engine::Node* start = waitForStartButton();
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(engine::tapWidget(start));
  engine::Node* prompt = game_.waitFor("RetryPrompt", nullptr, 600);
  ASSERT_NE(prompt, nullptr);
  auto* text = dynamic_cast<engine::Text*>(game_.findVisible("retryText", prompt));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getString(), kx::RetryPrompt::kText);
  auto* retry = dynamic_cast<engine::Button*>(game_.findVisible("retryButton", prompt));
  ASSERT_NE(retry, nullptr);
  EXPECT_EQ(retry->getTitleText(), kx::RetryPrompt::kButtonText);
  // The request waits with its overlay, and nothing tries again by itself.
  game_.stepFrames(60);
  EXPECT_NE(game_.findKind<kx::LodingLayer>(), nullptr);
  ASSERT_NE(onlyPending(), nullptr);
  EXPECT_EQ(onlyPending()->msgId, 12);
  EXPECT_EQ(kx::DataManager.baseData(), nullptr);

  ASSERT_TRUE(game_.startServer(port));
  ASSERT_TRUE(game_.tap("retryButton", prompt));
  EXPECT_EQ(game_.findVisible("RetryPrompt"), nullptr);
  ASSERT_TRUE(game_.waitForScene(kx::Prewar::kName));
  // The retry sent the same login under the sequence id it had; the three requests followed.
  EXPECT_EQ(kx::netManager->getSeqId(), 4u);
  EXPECT_EQ(engine::getString(*kx::DataManager.baseData(), "userName"), kStoredName);
}

TEST_F(GameFlowE2ETest, GuideStepMasksTheHubReportsFromStepFiveAndPassesTheTouchOn) {
  ASSERT_TRUE(startWithStoredAccount());
  engine::Node* start = waitForStartButton();
  ASSERT_NE(start, nullptr);
  // The hub's own steps are taken as done, so that only this test's steps show.
  for (auto& [step, row] : kx::Config.guide.guideData) row.isGuide = true;
  ASSERT_TRUE(engine::tapWidget(start));
  ASSERT_TRUE(game_.waitForScene(kx::Prewar::kName));
  game_.stepSeconds(0.5);  // the fade into the hub is over and its entry requests are out
  ASSERT_TRUE(game_.stepUntil([] { return kx::netManager->getRequestBuffer().empty(); }));

  engine::Scene* hub = engine::Director::instance().getRunningScene().get();
  auto target = engine::Button::create();
  target->setName("guidedButton");
  target->setContentSize(engine::Size(120, 60));
  target->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  target->setPosition(700, 200);
  std::vector<engine::TouchEventType> touches;
  target->addTouchEventListener([&touches](engine::Widget*, engine::TouchEventType type) { touches.push_back(type); });
  hub->addChild(target);

  struct Case {
    int step;
    bool reported;
  };
  for (const Case& c : {Case{4, false}, Case{6, true}}) {
    SCOPED_TRACE("step " + std::to_string(c.step));
    touches.clear();
    int done = 0;
    const uint64_t seqBefore = kx::netManager->getSeqId();
    kx::NewGuildeLayer::show(target, [&done] { ++done; }, kx::GuideShowOptions{c.step, 1});
    EXPECT_EQ(kx::GVutil::touchLockCount(), 1);
    game_.stepFrames(8);

    engine::Node* overlay = game_.findVisible(kx::NewGuildeLayer::kOverlayName);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getParent(), hub);
    EXPECT_EQ(overlay->getLocalZOrder(), kx::NewGuildeLayer::kOverlayZ);
    EXPECT_EQ(kx::GVutil::touchLockCount(), 0);

    // A touch beside the target is taken by the mask.
    engine::tapAt(engine::Vec2(100, 100));
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(touches.empty());
    EXPECT_NE(game_.findVisible(kx::NewGuildeLayer::kOverlayName), nullptr);

    ASSERT_TRUE(game_.tap("guidedButton"));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(game_.findVisible(kx::NewGuildeLayer::kOverlayName), nullptr);
    ASSERT_FALSE(touches.empty());
    EXPECT_EQ(touches.front(), engine::TouchEventType::Began);

    if (!c.reported) {
      EXPECT_EQ(kx::netManager->getSeqId(), seqBefore);
      continue;
    }
    const kx::PendingRequest* report = onlyPending();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->msgId, kx::NewGuildeLayer::kReportMsgId);
    EXPECT_EQ(engine::getInt(report->table, "step"), c.step);
    ASSERT_TRUE(game_.stepUntil([] { return kx::netManager->getRequestBuffer().empty(); }));
    EXPECT_EQ(kx::Config.guideCurrentCount, c.step);
  }

  // The server kept the reported step, and only that one.
  const auto record = game_.request(1001, engine::Value());
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(engine::getInt(*record, "guideStep"), 6);
}

}  // namespace
