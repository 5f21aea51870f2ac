/*
 * Creates a player account from a chosen head and nickname, then loads the hub. The widget
 * callbacks fill iconId and the name field; confirm() checks the name and passes it to
 * createNetRes(), which draws a channel user id and posts again with a new one until the server
 * accepts or the attempts run out. onRegistered() then sets the token, stores the identity and
 * requests the missions and the player record, and the record's reply runs the completion that
 * starts the hub load. A reply may arrive after the window has gone, so the callbacks reach the
 * window through a weak pointer.
 */
#include "app/login/NewUserCell.h"

#include <random>

#include "app/datas/DataManager.h"
#include "app/datas/MyConfig.h"
#include "app/datas/managers/MusicManager.h"
#include "app/levelMap/LevelList.h"
#include "app/loading/LoadingNode.h"
#include "app/tools/Common.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/KeyListener.h"
#include "engine/base/Label.h"
#include "engine/base/LayerColor.h"
#include "engine/base/Sprite.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Utf8.h"
#include "kxcore/manager/NetManager.h"
#include "kxcore/manager/RetryPrompt.h"
#include "kxcore/tools/Timers.h"
#include "kxcore/wire/KxLog.h"

namespace kx {
namespace {

constexpr int kMsgRegister = 11;
constexpr int kMsgMissions = 1002;
constexpr int kMsgUserBase = 1001;
constexpr int kRegistered = 1;
constexpr int kGuideCountAfterRegistration = 4;
constexpr double kHintShowSeconds = 0.5;
constexpr double kHintFadeSeconds = 1.0;
const engine::Color3B kHintTextColor(229, 229, 229);

void clickSound() { MusicManager.setEffect(1, Config.MusicType.Effectanniu); }

}  // namespace

int NewUserCell::systemChannelUId() {
  // One random_device is made on the first call and reused afterwards. The distribution includes
  // both ends, so 0 and negative ids are never drawn.
  static std::random_device source;
  return std::uniform_int_distribution<int>(1, kMaxChannelUId)(source);
}

void NewUserCell::onCreate() {
  addCsbFile(kLayout);
  panelJiRong = getComponent<engine::Panel>("Panel_1", "Panel", "225");
  spriteBg = getComponent<engine::Sprite>("Sprite_1", "Sprite", "226");
  userName = getComponent<engine::TextField>("TextField_1", "TextField", "97");
  icon1Btn = getComponent<engine::Button>("Button_3", "Button", "72");
  icon2Btn = getComponent<engine::Button>("Button_5", "Button", "94");
  icon3Btn = getComponent<engine::Button>("Button_6", "Button", "95");
  icon4Btn = getComponent<engine::Button>("Button_7", "Button", "96");
  randomBtn = getComponent<engine::Button>("Button_2", "Button", "67");
  okBtn = getComponent<engine::Button>("Button_1", "Button", "63");
  if (panelJiRong) panelJiRong->setSwallowTouches(false);

  keyListener_ = engine::KeyListener::create();
  keyListener_->onKeyPressed = [this](engine::KeyCode key) {
    if (key == engine::KeyCode::Backspace) deleteLastCharacter();
  };
  addKeyListener(keyListener_);

  int number = 1;
  for (engine::Button* head : {icon1Btn, icon2Btn, icon3Btn, icon4Btn}) {
    // The number advances before the null check, so a head missing from the layout does not shift
    // the log text of the heads after it.
    const std::string text = "头像" + std::to_string(number++) + "按钮";
    if (!head) continue;
    head->addClickEventListener([this, head, text](engine::Widget*) {
      log(text);
      clickSound();
      setBtnScaleAction(head);
    });
  }
  if (randomBtn) {
    randomBtn->addClickEventListener([this](engine::Widget*) {
      log("随机按钮");
      createRandomName();
      clickSound();
    });
  }
  if (okBtn) {
    okBtn->addClickEventListener([this](engine::Widget*) {
      log("确定按钮");
      clickSound();
      confirm();
    });
  }

  // The selection is cleared before the first head is chosen: with topBtn null nothing is shrunk,
  // and iconId goes from 0 to 1 for Button_3. If that button is absent, iconId stays 0 until a
  // head is tapped.
  iconId = 0;
  topBtn = nullptr;
  layerBg->setVisible(true);
  setClickType(UIClickTypeNomal);
  setPopType(UIPopTypeShowDirect);
  setBtnScaleAction(icon1Btn);
}

void NewUserCell::setBtnScaleAction(engine::Button* head) {
  if (!head) return;
  if (topBtn) topBtn->runAction(engine::ScaleTo::create(0.1, 0.8f));
  head->runAction(engine::ScaleTo::create(0.3, 1));
  // The head id sent at registration follows the node name in the layout. A button renamed there
  // but not here would leave the previous iconId in place.
  const std::string& nodeName = head->getName();
  if (nodeName == "Button_3") iconId = 1;
  if (nodeName == "Button_5") iconId = 2;
  if (nodeName == "Button_6") iconId = 3;
  if (nodeName == "Button_7") iconId = 4;
  topBtn = head;
}

void NewUserCell::createRandomName() {
  // The library is read on the first draw and then kept. A failed load is kept as an empty array,
  // so later draws log the error and leave the name field as it was.
  if (!nameLibrary) {
    nameLibrary = DataManager.getLoadFileData(kNameLibrary).value_or(engine::Value::array());
  }
  if (!nameLibrary->is_array() || nameLibrary->empty()) {
    engine::Log::error("NewUserCell: the name library " + std::string(kNameLibrary) + " has no rows");
    return;
  }
  const int rows = static_cast<int>(nameLibrary->size());
  std::string nickname;
  // Each part comes from a row of its own: with 100 rows, name1 may be taken from row 7 and name2
  // from row 93. The draw counts from 1 and the array from 0, hence position - 1.
  for (const char* field : {"name1", "name2", "name3", "name4", "name5"}) {
    const int position = engine::Director::instance().randomInt(1, rows);
    nickname += engine::getString((*nameLibrary)[static_cast<size_t>(position - 1)], field);
  }
  if (userName) userName->setString(nickname);
}

void NewUserCell::deleteLastCharacter() {
  // While the field is attached to the keyboard it deletes by itself.
  if (!userName || userName->isAttachedWithIME()) return;
  std::string text = userName->getString();
  if (engine::utf8::popBack(text)) userName->setString(text);
}

void NewUserCell::confirm() {
  // A layout without the name field gives an empty nickname and so ends in the empty-name hint.
  const std::string nickname = userName ? userName->getString() : std::string();
  if (nickname.empty()) {
    createHintBox(kEmptyNameText);
    return;
  }
  // size() counts UTF-8 bytes, not characters: five Chinese characters of three bytes make 15 and
  // pass, a sixth makes 18 and is refused, while 15 Latin letters still fit.
  if (nickname.size() > kMaxNameBytes) {
    createHintBox(kLongNameText);
    return;
  }
  attempts_ = 0;
  createNetRes(nickname, [this] { startHubLoad(); });
}

void NewUserCell::createNetRes(const std::string& nickname, std::function<void()> completion) {
  ++attempts_;
  // The id is kept in the member because onRegistered() stores it as the device's identity; it
  // must still be the one the accepted request carried.
  randomNum = drawChannelUId();
  engine::Value request{{"channel", kChannel}, {"userName", nickname}, {"channelUId", randomNum}, {"headId", iconId}};
  std::weak_ptr<engine::Node> self = weak_from_this();
  netManager->postMsg(kMsgRegister, request, [self, nickname, completion](const engine::Value& reply, int) {
    auto node = self.lock();
    if (!node) return;
    auto* cell = static_cast<NewUserCell*>(node.get());
    if (engine::getInt(reply, "result") == kRegistered) {
      cell->onRegistered(reply, completion);
      return;
    }
    log("channelUId 重复");
    // attempts_ was raised before the post, so refusals one to four each post again with a new id,
    // and the fifth resets the count and shows the hint. Any result other than kRegistered takes
    // this path.
    if (cell->attempts_ >= kMaxAttempts) {
      cell->attempts_ = 0;
      cell->createHintBox(kRegisterFailedText);
      return;
    }
    cell->createNetRes(nickname, completion);
  });
}

void NewUserCell::onRegistered(const engine::Value& reply, const std::function<void()>& completion) {
  attempts_ = 0;
  // The token is set before the two requests below are posted.
  netManager->setToken(engine::getString(reply, "token"));

  // The account exists from here on: the identity is kept before anything else can fail.
  DataManager.channel = engine::Value{{"channel", kChannel}, {"channelUId", randomNum}};
  // Shown until the player closes it, over the hub that follows; the write is tried again
  // with each later reply.
  if (!DataManager.writeDataToFile(DataManager.channel, kChannelFileName)) {
    RetryPrompt::showNotice(kSaveFailedText, kSaveFailedButtonText);
  }

  // This handler uses nothing of the window, so the missions are stored even if it has closed. A
  // reply without a list becomes an empty array, and levelListRead() runs only once missionsData
  // is in place.
  netManager->postMsg(kMsgMissions, engine::Value{{"reqType", 1}}, [](const engine::Value& missions, int) {
    engine::Value list = engine::getField(missions, "missions");
    DataManager.userData["missionsData"] = list.is_array() ? std::move(list) : engine::Value::array();
    levelListRead();
  });
  std::weak_ptr<engine::Node> self = weak_from_this();
  netManager->postMsg(kMsgUserBase, engine::Value(), [self, completion](const engine::Value& record, int) {
    DataManager.userData["userBaseData"] = record;
    loadAccountTaskList(engine::getInt(record, "userId"));
    // The record is stored in any case, but the completion from confirm() captures a bare this and
    // may run only while the window is alive.
    if (self.lock() && completion) completion();
  });
}

void NewUserCell::startHubLoad() {
  Config.guideCurrentCount = kGuideCountAfterRegistration;
  // The opaque black layer covers this window and carries the loading node, which is in the tree
  // before its loading starts.
  auto black = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
  addChild(black);
  auto loading = UIBase::create<LoadingNode>();
  black->addChild(loading);
  loading->loadingData(engine::Value::object(), LoadingMode::Hub);
}

void NewUserCell::createHintBox(const std::string& text) {
  if (heiKuang) {
    heiKuang->removeFromParent();
    heiKuang.reset();
  }
  // Without the panel the window itself holds the hint, so the message is still shown.
  engine::Node* holder = panelJiRong ? static_cast<engine::Node*>(panelJiRong) : this;
  auto box = engine::Sprite::create(kHintImage);
  const engine::Size panelSize = holder->getContentSize();
  const engine::Size boxSize = box->getContentSize();
  // The box is centred across the holder and raised by half its own height, which puts its lower
  // edge on the holder's top: a holder 400 high and a box 60 high give y = 430.
  box->setPosition(panelSize.width / 2, panelSize.height + boxSize.height / 2);
  holder->addChild(box);

  auto label = engine::Label::create(text, "Arial", 20);
  label->setColor(kHintTextColor);
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  label->setPosition(boxSize.width / 2, boxSize.height / 2);
  box->addChild(label);
  // Opacity has to cascade, or the label would stay solid while the box fades.
  box->setCascadeOpacityEnabled(true);
  heiKuang = box;

  scheduleOnce(
      this,
      [this] {
        // The hint is looked up when the timer fires, not when it is set, because the box may have
        // been replaced or cleared by then.
        std::shared_ptr<engine::Node> shown = heiKuang;
        // A hint already fading goes on by itself.
        if (!shown || shown->getNumberOfRunningActions() > 0) return;
        std::weak_ptr<engine::Node> weak = shown;
        // The member is released before the box removes itself, and only if it still refers to
        // this box, so a newer hint is not forgotten. Shown for 0.5 s and faded over 1 s, a hint
        // lasts about 1.5 s.
        shown->runAction(engine::Sequence::create(engine::FadeOut::create(kHintFadeSeconds),
                                                  engine::CallFunc::create([this, weak] {
                                                    if (heiKuang.get() == weak.lock().get()) heiKuang.reset();
                                                  }),
                                                  engine::RemoveSelf::create()));
      },
      kHintShowSeconds);
}

}  // namespace kx
