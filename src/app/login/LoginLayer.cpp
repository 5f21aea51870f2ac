/*
 * Plays the login intro and takes the player from a stored identity to the loading screen.
 * onCreate() binds the widgets, moves them to their starting places and reads the identity;
 * runMyAction() then plays the intro. A tap on the button runs ResNetData(), which logs in, starts
 * the guide battle or opens the new-user cell. After an accepted login, fetchPlayer() gathers
 * three replies into DataManager, Config and timerManager before startLoading() opens the hub.
 * reLogin() repeats the login without needing the screen.
 */
#include "app/login/LoginLayer.h"

#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "app/datas/managers/buyItemManager.h"
#include "app/datas/managers/strengthManager.h"
#include "app/datas/managers/timerManager.h"
#include "app/levelMap/LevelList.h"
#include "app/loading/LoadingNode.h"
#include "app/login/EnterGame.h"
#include "app/login/NewUserCell.h"
#include "app/tools/Common.h"
#include "app/tools/HeiKuang.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/base/Director.h"
#include "engine/base/LayerColor.h"
#include "engine/base/Sprite.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "kxcore/manager/NetManager.h"
#include "kxcore/wire/KxLog.h"

namespace kx {
namespace {

constexpr int kMsgLogin = 12;
constexpr int kMsgMissions = 1002;
constexpr int kMsgMails = 1027;
constexpr int kMsgUserBase = 1001;

// Intro timings, in seconds from runMyAction.
constexpr double kRole1At = 0.5;
constexpr double kRole2At = 0.7;
constexpr double kLogoAt = 1.1;
constexpr double kButtonAt = 1.3;
constexpr double kParticleAt = 1.6;
constexpr double kSlideSeconds = 0.3;

// The guide resume table: the first row whose lowest step the server's step reaches.
struct ResumeRow {
  long long fromStep;
  int count;
  bool endsGuideOne;  // isOpenGuide and isGuideOneLogin become false
  bool endsGuideTwo;  // isOpenGuideTwo becomes false
};
// Rows must stay in descending order of fromStep, because the search stops at the first match:
// with {5, 4} on top, a step of 33 would resume at 4. Step 23 skips the rows from 33 to 25,
// matches 20 and resumes at 22.
constexpr ResumeRow kResumeTable[] = {
    {33, 34, true, true}, {28, 29, true, false}, {26, 26, false, false}, {25, 25, false, false},
    {20, 22, false, false}, {18, 18, false, false}, {14, 14, false, false}, {11, 12, false, false},
    {10, 10, false, false}, {7, 8, false, false}, {5, 4, false, false},
};

engine::Value loginRequest(const engine::Value& channel) {
  return engine::Value{{"channelUId", engine::getInt(channel, "channelUId")},
                       {"channel", engine::getInt(channel, "channel")}};
}

// A login reply counts as accepted only when not refused and carrying a session token.
bool loginAccepted(const engine::Value& reply) {
  // A reply without a result field falls back to the refused code, so an incomplete answer counts
  // as a refusal.
  return engine::getInt(reply, "result", LoginLayer::kLoginRefused) != LoginLayer::kLoginRefused &&
         !engine::getString(reply, "token").empty();
}

}  // namespace

// Both fields must be numbers; a record with a missing or textual field counts as no identity.
// ResNetData() and reLogin() check this before building a request.
bool LoginLayer::hasIdentity(const engine::Value& channel) {
  if (!channel.is_object()) return false;
  const engine::Value& uid = engine::getField(channel, "channelUId");
  const engine::Value& number = engine::getField(channel, "channel");
  return uid.is_number() && number.is_number();
}

void LoginLayer::onCreate() {
  addCsbFile(kLayout);
  bindWidgets();

  enterGame = UIBase::create<EnterGame>();
  addChild(enterGame);
  enterGame->setParent(ptr());

  engine::ArmatureDataManager::getInstance().addArmatureFileInfo(kBusyArmatureFile);

  if (button) {
    button->addClickEventListener([this](engine::Widget*) {
      log("开始按钮");
      MusicManager.setEffect(1, Config.MusicType.Effectanniu);
      ResNetData();
    });
  }

  layerBg->setVisible(false);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);

  prepareIntro();
  readIdentity();
  MusicManager.setMusic(1, Config.MusicType.BGMusic4);

  // The game-server client logs in again through this screen's identity.
  kx::reLogin = &LoginLayer::reLogin;
}

void LoginLayer::bindWidgets() {
  panelJiRong = getComponent<engine::Panel>("Panel_1", "Panel", "38");
  role2 = getComponent<engine::Sprite>("dengluzi_5", "Sprite", "43");
  role1 = getComponent<engine::Sprite>("denglufen_9", "Sprite", "48");
  name = getComponent<engine::Sprite>("logo_10", "Sprite", "49");
  xuanqu = getComponent<engine::Sprite>("xuanqu_6", "Sprite", "45");
  button = getComponent<engine::Button>("Button_1", "Button", "50");
  if (panelJiRong) panelJiRong->setSwallowTouches(false);
  if (xuanqu) xuanqu->setVisible(false);
}

void LoginLayer::prepareIntro() {
  const engine::Vec2 center = engine::Director::instance().getCenter();
  const float width = engine::Director::instance().getVisibleSize().width;

  if (panelJiRong) {
    Particle = engine::ParticleSystem::create(kParticleFile);
    if (Particle) {
      Particle->setPosition(center.x, center.y - 40);
      Particle->setScale(0);
      Particle->setAutoRemoveOnFinish(true);
      panelJiRong->addChild(Particle);
    }
  }
  if (role2) {
    // The home position has to be saved before the figure is moved, since runMyAction() slides it
    // back there. This figure waits beyond the right edge, the other one beyond the left.
    role2Home_ = role2->getPosition();
    role2->setPositionX(width + role2->getContentSize().width);
  }
  if (role1) {
    role1Home_ = role1->getPosition();
    role1->setPositionX(-role1->getContentSize().width);
  }
  if (button) button->setScale(0);
  if (name) {
    name->setScale(3);
    name->setVisible(false);
  }
}

// Leaves either an object or a null value in DataManager.channel. A missing file is silent, while
// a file with other content is logged; both lead hasIdentity() to answer false.
void LoginLayer::readIdentity() {
  std::optional<engine::Value> record = DataManager.readDataToFile(kChannelFileName);
  if (record && record->is_object()) {
    DataManager.channel = std::move(*record);
  } else {
    if (record) engine::Log::error("LoginLayer: the identity file holds no record; taken as absent");
    DataManager.channel = engine::Value();
  }
}

// Starts the steps side by side, each with its own delay, so they may overlap: the first figure
// slides from 0.5 to 0.8 s, the second from 0.7 to 1.0 s. The logo shrinks from 1.1 to 1.3 s, when
// the button pops up, and the button settles at 1.6 s as the particles begin to grow.
void LoginLayer::runMyAction() {
  auto at = [](double seconds, std::function<void()> fn) {
    return engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(fn)));
  };
  auto slide = [](engine::Sprite* figure, engine::Vec2 home) {
    if (figure) figure->runAction(engine::MoveTo::create(kSlideSeconds, home));
  };
  runAction(at(kRole1At, [this, slide] { slide(role1, role1Home_); }));
  runAction(at(kRole2At, [this, slide] { slide(role2, role2Home_); }));
  runAction(at(kLogoAt, [this] {
    if (!name) return;
    name->setVisible(true);
    name->runAction(engine::ScaleTo::create(0.2, 1));
  }));
  runAction(at(kButtonAt, [this] {
    if (button) button->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2, 1.3f), engine::ScaleTo::create(0.1, 1)));
  }));
  runAction(at(kParticleAt, [this] {
    // The particle system removes itself when it finishes, so it may have left its parent before
    // this step runs.
    if (Particle && Particle->getParent()) Particle->runAction(engine::ScaleTo::create(3, 2));
  }));
}

// Stamps the three managers with the current time, then takes the first way that fits. With an
// identity it logs in; without one, an open guide leads straight into the battle with no login,
// and otherwise the new-user cell appears.
void LoginLayer::ResNetData() {
  const long long now = engine::Director::instance().now();
  buyItemManager.curtime = now;
  strengthManager.curTime = now;
  timerManager.mailTime = now;

  if (hasIdentity(DataManager.channel)) {
    std::weak_ptr<engine::Node> self = weak_from_this();
    netManager->postMsg(kMsgLogin, loginRequest(DataManager.channel), [self](const engine::Value& reply, int) {
      if (auto node = self.lock()) static_cast<LoginLayer*>(node.get())->onLoginReply(reply);
    });
    return;
  }
  if (Config.isOpenGuide) {
    startLoading(LoadingMode::Battle);
    return;
  }
  auto cell = UIBase::create<NewUserCell>();
  addChild(cell);
  if (cell->panelJiRong) cell->panelJiRong->setPosition(engine::Director::instance().getCenter());
}

void LoginLayer::onLoginReply(const engine::Value& reply) {
  if (!loginAccepted(reply)) {
    say("login refused", engine::getInt(reply, "result"));
    createHeiKuang(this, kLoginFailedText);
    return;
  }
  netManager->setToken(engine::getString(reply, "token"));
  fetchPlayer();
}

void LoginLayer::fetchPlayer() {
  // The three answers may come in any order; the hub, which reads all of them (the open levels
  // among them), loads once every one is in.
  std::weak_ptr<engine::Node> self = weak_from_this();
  // The counter is shared by the copies of arrived held in the three callbacks, so whichever reply
  // comes last brings it to 0. Each callback calls arrived() after storing its data; calling it
  // earlier could start the hub on incomplete data.
  auto waiting = std::make_shared<int>(3);
  auto arrived = [self, waiting] {
    if (--*waiting != 0) return;
    if (auto node = self.lock()) static_cast<LoginLayer*>(node.get())->startLoading(LoadingMode::Hub);
  };
  netManager->postMsg(kMsgMissions, engine::Value{{"reqType", 1}}, [arrived](const engine::Value& reply, int) {
    engine::Value missions = engine::getField(reply, "missions");
    if (!missions.is_array()) missions = engine::Value::array();
    // The size is read before the list is moved away, and the list is stored before
    // levelListRead() runs.
    Config.openLevel = static_cast<int>(missions.size());
    DataManager.userData["missionsData"] = std::move(missions);
    levelListRead();
    arrived();
  });
  netManager->postMsg(kMsgMails, engine::Value(), [arrived](const engine::Value& reply, int) {
    engine::Value mails = engine::getField(reply, "mails");
    timerManager.mails = mails.is_array() ? std::move(mails) : engine::Value::array();
    arrived();
  });
  netManager->postMsg(kMsgUserBase, engine::Value(), [arrived](const engine::Value& reply, int) {
    DataManager.userData["userBaseData"] = reply;
    loadAccountTaskList(engine::getInt(reply, "userId"));
    Config.isPet = engine::getInt(reply, "curPetId") != 0;
    setGuideStep(engine::getInt(reply, "guideStep"));
    arrived();
  });
}

// The black layer holds the loading screen once this method returns, which keeps it alive for its
// asynchronous completions.
void LoginLayer::startLoading(int mode) {
  auto black = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
  addChild(black);
  auto loading = UIBase::create<LoadingNode>();
  black->addChild(loading);
  loading->loadingData(engine::Value::object(), mode);
}

// Static, and reading nothing but shared state, so it works after this screen is gone. Without a
// network manager or a full identity it does nothing. The new token is stored before the waiting
// messages are resent.
void LoginLayer::reLogin() {
  if (!netManager || !hasIdentity(DataManager.channel)) return;
  netManager->postMsg(kMsgLogin, loginRequest(DataManager.channel), [](const engine::Value& reply, int) {
    // A refused login resends nothing; the client then asks the player before trying again.
    if (!loginAccepted(reply)) return;
    netManager->setToken(engine::getString(reply, "token"));
    netManager->resendAfterLogin();
  });
}

// Turns the server's step into the local resume point; with both guides closed it changes nothing.
// A step below 5 matches no row and is kept as it is, so step 3 leaves isOneGuide alone, while
// step 6 resumes at 4 and clears it.
void LoginLayer::setGuideStep(long long step) {
  if (!Config.isOpenGuide && !Config.isOpenGuideTwo) return;
  Config.guideCurrentCount = static_cast<int>(step);
  for (const ResumeRow& row : kResumeTable) {
    if (step < row.fromStep) continue;
    Config.guideCurrentCount = row.count;
    if (row.endsGuideOne) {
      Config.isOpenGuide = false;
      Config.isGuideOneLogin = false;
    }
    if (row.endsGuideTwo) Config.isOpenGuideTwo = false;
    break;
  }
  if (Config.guideCurrentCount >= 4) Config.isOneGuide = false;
  // Marks the entries up to and including the resume point: after step 23, which resumes at 22,
  // those numbered 22 or lower are marked.
  for (auto& [number, entry] : Config.guide.guideData) {
    if (number <= Config.guideCurrentCount) entry.isGuide = true;
  }
}

}  // namespace kx
