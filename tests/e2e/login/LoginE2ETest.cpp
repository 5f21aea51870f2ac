// The way into the game against the stand-in server on a free loopback port: login with a
// stored identity, a refused login, and account creation with its retries.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/MyApp.h"
#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/timerManager.h"
#include "app/loading/LoadingNode.h"
#include "app/login/LoginLayer.h"
#include "app/login/NewUserCell.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudio.h"
#include "engine/base/Director.h"
#include "engine/base/Label.h"
#include "engine/base/Scene.h"
#include "engine/io/FileUtils.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/TestTouch.h"
#include "engine/ui/TextField.h"
#include "kxcore/kxInit.h"
#include "kxcore/manager/NetManager.h"
#include "server/StandInServer.h"
#include "support/FrameWaits.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own server, account file and writable folder, and drives the game in the
// same process by stepping frames. The file settings, the director, the audio and the net manager
// are shared by the whole process, so SetUp replaces them and TearDown puts them back or clears
// them.
class LoginE2ETest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    // The process id keeps test programs running side by side apart, and the counter does the same
    // for the tests within one process.
    dir_ = fs::temp_directory_path() / ("morv_login_e2e_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    fs::create_directories(dir_ / "writable");
    // This is a copy by value, while the reference below changes the shared instance. The copy has
    // to be taken before the first change, or TearDown would restore the test's own paths.
    savedFiles_ = engine::FileUtils::instance();
    auto& files = engine::FileUtils::instance();
    files.setRoot(MORV_SOURCE_DIR);
    files.clearSearchPaths();
    files.addSearchPath("src/");
    files.addSearchPath("res/");
    files.setWritablePath((dir_ / "writable").string());

    engine::Director::instance().reset();
    engine::AudioEngine::setInstance(std::make_unique<engine::NullAudio>());

    standin::StandInServer::Options options;
    // Port 0 lets the system pick a free port. The real number is known only after start, which is
    // why the URL further down asks the server for it.
    options.port = 0;
    options.game.resDir = std::string(MORV_SOURCE_DIR) + "/res";
    options.game.dataFile = (dir_ / "accounts.json").string();
    // A failed start ends SetUp here and the test body is skipped, but TearDown still runs.
    ASSERT_TRUE(server_.start(options));

    kx::kxInit();
    engine::Director::instance().runWithScene(engine::Scene::create("before"));
    app_ = kx::MyApp::create();
    kx::netManager->setHttpUrl("http://127.0.0.1:" + std::to_string(server_.port()) + "/newMorv");
  }

  // Requests are cancelled first, so that no late reply reaches a callback whose screen or local
  // variables are gone. The folder goes last because the server keeps its account file in it and
  // has to be stopped before.
  void TearDown() override {
    engine::HttpClient::instance().cancelAll();
    login_.reset();
    app_.reset();
    kx::resetNetManager();
    engine::Director::instance().reset();
    server_.stop();
    engine::AudioEngine::setInstance(nullptr);
    engine::FileUtils::instance() = savedFiles_;
    fs::remove_all(dir_);
  }

  // Steps frames, giving the server time to answer, until `done` holds.
  template <typename Done>
  static bool stepUntil(Done done, int maxFrames = testsupport::kUntilDone) {
    return testsupport::stepUntil(done, maxFrames);
  }
  // True when no request waits for its reply. A test that checks what a reply changed waits on
  // this first.
  static bool idle() { return kx::netManager->getRequestBuffer().empty(); }

  // Registers an account directly, as another device would; gives the reply's result.
  long long registerAccount(long long channelUId, const std::string& name) {
    // The value -1 means no reply yet. The callback writes to this local by reference, so the
    // function has to wait for the reply before it returns. A result of 1 is an accepted account,
    // and a timeout is reported as a test failure.
    long long result = -1;
    kx::netManager->postMsg(11, engine::Value{{"channel", 6173}, {"userName", name}, {"channelUId", channelUId}, {"headId", 2}},
                            [&result](const engine::Value& reply, int) { result = engine::getInt(reply, "result"); });
    EXPECT_TRUE(stepUntil([&] { return result != -1; }));
    return result;
  }

  // The start view with the login screen on it, as the game opens it.
  void openLoginScreen() {
    app_->skipLogo = true;
    app_->run();
    // A failed assertion here leaves only this helper, not the test. login_ then stays null, which
    // is why callers check it afterwards.
    ASSERT_TRUE(stepUntil([this] { return find<kx::LoginLayer>() != nullptr; }, 30));
    // The shared pointer keeps the login screen alive for the test's checks even if the scene lets
    // go of it. TearDown has to release it before the director is reset.
    login_ = std::static_pointer_cast<kx::LoginLayer>(find<kx::LoginLayer>()->ptr());
    engine::Director::instance().stepFrames(100);  // the intro has shown the start button
  }

  template <class T>
  static T* findIn(engine::Node* root) {
    // Searches depth first, a node before its children, and gives the first match. A null root, as
    // when no scene is running, gives nullptr.
    if (!root) return nullptr;
    if (auto* hit = dynamic_cast<T*>(root)) return hit;
    for (const auto& child : root->getChildren()) {
      if (auto* hit = findIn<T>(child.get())) return hit;
    }
    return nullptr;
  }
  template <class T>
  static T* find() {
    return findIn<T>(engine::Director::instance().getRunningScene().get());
  }

  static std::string toast(const std::shared_ptr<engine::Node>& box) {
    // Only the first child is looked at. A missing box, an empty one or a first child that is no
    // label all give an empty text.
    if (!box || box->getChildren().empty()) return "";
    auto* label = dynamic_cast<engine::Label*>(box->getChildren().front().get());
    return label ? label->getString() : "";
  }
  std::optional<engine::Value> identityFile() const { return kx::DataManager.readDataToFile("userChannel.txt"); }

  // Ids the window draws one after another, in place of the system's random source.
  static std::function<int()> drawing(std::vector<int> ids) {
    // The position is shared because std::function may be copied, and all copies have to move
    // through the same list.
    auto next = std::make_shared<size_t>(0);
    // Past the end the last id is repeated: {11, 22} gives 11, 22, 22 and so on. The list must
    // hold at least one id, as size() - 1 would wrap around for an empty one.
    return [ids = std::move(ids), next] { return ids[std::min((*next)++, ids.size() - 1)]; };
  }

  // The account-creation window of a first run without the guide.
  kx::NewUserCell* openAccountCreation() {
    // Has to be set before the start button is tapped, so that the tap leads to the account window
    // and not into the guide.
    kx::Config.isOpenGuide = false;
    openLoginScreen();
    if (!login_) return nullptr;
    EXPECT_TRUE(engine::tapWidget(login_->button));
    auto* cell = findIn<kx::NewUserCell>(login_.get());
    if (cell) engine::Director::instance().stepFrames(30);
    return cell;
  }

  fs::path dir_;
  standin::StandInServer server_;
  std::shared_ptr<kx::MyApp> app_;
  std::shared_ptr<kx::LoginLayer> login_;

 private:
  engine::FileUtils savedFiles_;
};

TEST_F(LoginE2ETest, StoredIdentityLogsInFetchesThePlayerAndAsksForTheHubLoad) {
  ASSERT_EQ(registerAccount(4242, "老玩家"), 1);
  // The account exists on the server and its identity is on disk before the login screen opens, so
  // the tap on the start button finds a returning player.
  ASSERT_TRUE(kx::DataManager.writeDataToFile(engine::Value{{"channel", 6173}, {"channelUId", 4242}}, "userChannel.txt"));
  openLoginScreen();
  ASSERT_TRUE(login_);

  ASSERT_TRUE(engine::tapWidget(login_->button));
  ASSERT_TRUE(stepUntil([this] { return findIn<kx::LoadingNode>(login_.get()) != nullptr; }));
  const kx::LoadingNode* loading = findIn<kx::LoadingNode>(login_.get());
  EXPECT_EQ(loading->sceneNum, kx::LoadingMode::Hub);

  const engine::Value* record = kx::DataManager.baseData();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(engine::getString(*record, "userName"), "老玩家");
  EXPECT_EQ(engine::getInt(*record, "headId"), 2);
  EXPECT_FALSE(kx::Config.isPet);
  // A new player's guide step 0 leaves the guide at its start, with the film due.
  EXPECT_EQ(kx::Config.guideCurrentCount, 0);
  EXPECT_TRUE(kx::Config.isOneGuide);

  // The level list and the mail list are stored whenever their replies come.
  ASSERT_TRUE(stepUntil([] { return kx::DataManager.userData.contains("missionsData") && kx::timerManager.mails.size() == 2; }));
  EXPECT_EQ(kx::Config.openLevel, static_cast<int>(kx::DataManager.userData["missionsData"].size()));
  EXPECT_GE(kx::Config.openLevel, 1);
}

TEST_F(LoginE2ETest, UnknownIdentityStaysOnTheLoginScreenWithAToast) {
  ASSERT_TRUE(kx::DataManager.writeDataToFile(engine::Value{{"channel", 6173}, {"channelUId", 99999}}, "userChannel.txt"));
  openLoginScreen();
  ASSERT_TRUE(login_);

  ASSERT_TRUE(engine::tapWidget(login_->button));
  ASSERT_TRUE(stepUntil([this] { return idle() && login_->heiKuang; }));
  EXPECT_EQ(toast(login_->heiKuang), kx::LoginLayer::kLoginFailedText);
  // The counter stands at 1 after the login alone; a player fetch sent after the refusal would
  // have raised it. For the same reason this test registers no account of its own, since that
  // would count too.
  EXPECT_EQ(kx::netManager->getSeqId(), 1u);  // nothing after the login
  EXPECT_EQ(findIn<kx::LoadingNode>(login_.get()), nullptr);
  EXPECT_EQ(kx::DataManager.baseData(), nullptr);
  EXPECT_TRUE(login_->isRunning());

  // The start button tries again.
  engine::Director::instance().stepFrames(120);
  ASSERT_TRUE(engine::tapWidget(login_->button));
  ASSERT_TRUE(stepUntil([] { return idle(); }));
  EXPECT_EQ(kx::netManager->getSeqId(), 2u);
}

TEST_F(LoginE2ETest, AccountCreationKeepsTheIdentityBeforeThePlayerRecordAndLoadsTheHub) {
  kx::NewUserCell* cell = openAccountCreation();
  ASSERT_NE(cell, nullptr);
  cell->userName->setString("新飞行员");
  ASSERT_TRUE(engine::tapWidget(cell->okBtn));

  // The identity file appears in the frame of the registration reply, before the record comes.
  ASSERT_TRUE(stepUntil([this] { return identityFile().has_value(); }));
  // With the file present and no player record yet, the identity is proven to be written first. A
  // player whose record never arrives can then still log in to the new account.
  EXPECT_EQ(kx::DataManager.baseData(), nullptr);
  const engine::Value expected{{"channel", 6173}, {"channelUId", cell->randomNum}};
  EXPECT_EQ(*identityFile(), expected);
  EXPECT_EQ(kx::DataManager.channel, expected);

  ASSERT_TRUE(stepUntil([cell] { return findIn<kx::LoadingNode>(cell) != nullptr; }));
  EXPECT_EQ(findIn<kx::LoadingNode>(cell)->sceneNum, kx::LoadingMode::Hub);
  EXPECT_EQ(kx::Config.guideCurrentCount, 4);
  const engine::Value* record = kx::DataManager.baseData();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(engine::getString(*record, "userName"), "新飞行员");
  EXPECT_EQ(engine::getInt(*record, "headId"), 1);
}

TEST_F(LoginE2ETest, RefusedChannelUIdIsRetriedWithANewOneAndOnlyTheAcceptedOneIsKept) {
  // The first two ids are registered below and so refused; the third is free and is the largest
  // 32-bit int, which must come through the request and the file unchanged.
  const std::vector<int> ids = {1402917331, 88, 2147483647};
  ASSERT_EQ(registerAccount(ids[0], "甲"), 1);
  ASSERT_EQ(registerAccount(ids[1], "乙"), 1);
  kx::NewUserCell* cell = openAccountCreation();
  ASSERT_NE(cell, nullptr);
  cell->userName->setString("丙");
  // Has to replace the random source before the confirmation, as the ids are drawn once the button
  // is tapped.
  cell->drawChannelUId = drawing(ids);
  ASSERT_TRUE(engine::tapWidget(cell->okBtn));

  ASSERT_TRUE(stepUntil([cell] { return findIn<kx::LoadingNode>(cell) != nullptr; }));
  EXPECT_EQ(cell->randomNum, ids[2]);
  ASSERT_TRUE(identityFile().has_value());
  EXPECT_EQ(engine::getInt(*identityFile(), "channelUId"), ids[2]);
  // Two refusals stay below the limit of five, so the player sees no hint.
  EXPECT_EQ(cell->heiKuang, nullptr);
}

TEST_F(LoginE2ETest, FiveRefusedRegistrationsGiveAHintAndTheNextConfirmationTriesAgain) {
  const std::vector<int> taken = {11, 22, 33, 44, 55};
  for (int id : taken) ASSERT_EQ(registerAccount(id, "占用" + std::to_string(id)), 1);
  // Read after the setup registrations, which go through the same net manager; taken earlier, it
  // would add their five requests to the difference checked below.
  const uint64_t before = kx::netManager->getSeqId();
  kx::NewUserCell* cell = openAccountCreation();
  ASSERT_NE(cell, nullptr);
  cell->userName->setString("丁");
  std::vector<int> draws = taken;
  // A free id has to follow the taken ones, because the source would otherwise repeat 55 and the
  // second confirmation would be refused as well.
  draws.push_back(66);
  cell->drawChannelUId = drawing(draws);
  ASSERT_TRUE(engine::tapWidget(cell->okBtn));

  ASSERT_TRUE(stepUntil([cell] { return idle() && cell->heiKuang; }));
  EXPECT_EQ(toast(cell->heiKuang), kx::NewUserCell::kRegisterFailedText);
  // The draws 11, 22, 33, 44 and 55 are one request each, and the window then stops by itself.
  EXPECT_EQ(kx::netManager->getSeqId() - before, 5u);
  engine::Director::instance().stepFrames(30);
  EXPECT_EQ(kx::netManager->getSeqId() - before, 5u);  // no sixth attempt
  EXPECT_FALSE(identityFile().has_value());
  EXPECT_EQ(findIn<kx::LoadingNode>(cell), nullptr);

  // The player may edit and confirm again.
  cell->userName->setString("戊");
  // The source goes on where the first confirmation stopped, at index 5, so this attempt draws 66
  // and is accepted at once.
  ASSERT_TRUE(engine::tapWidget(cell->okBtn));
  ASSERT_TRUE(stepUntil([cell] { return findIn<kx::LoadingNode>(cell) != nullptr; }));
  ASSERT_TRUE(identityFile().has_value());
  EXPECT_EQ(engine::getInt(*identityFile(), "channelUId"), 66);
}

}  // namespace
