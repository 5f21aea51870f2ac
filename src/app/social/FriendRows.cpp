/*
 * Fills the rows of the friend screen and the role card, and sends their requests. Each window
 * binds its widgets in onCreate; a later set call copies one player's record into it, and taps
 * read the player's id from that copy. Requests go out through a gate, and a reply counts as
 * success when its result is 1. A confirmed removal runs from the card to the my-friend row that
 * opened it, which edits the screen's friendsList and hands the remainder back to the screen.
 */
#include "app/social/FriendRows.h"

#include "app/social/friends.h"
#include "app/tools/Common.h"
#include "engine/actions/FadeOut.h"
#include "engine/anim/Armature.h"
#include "engine/base/Label.h"
#include "engine/base/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "kxcore/tools/Timers.h"

namespace kx {
namespace {

constexpr const char* kSent = "好友申请已发送！";
constexpr const char* kNotSent = "好友申请发送失败！";

// The integer passes through a double, which holds whole numbers exactly up to 2^53.
std::string intText(const Value& record, const char* key) {
  return social::numberText(static_cast<double>(engine::getInt(record, key)));
}

// Positions count from 1: with three records, 1 gives list[0], while 0 and 4 give the empty
// object. That object is static so that the returned reference stays valid after the call.
const Value& at(const std::vector<Value>& list, int position) {
  static const Value empty = Value::object();
  if (position < 1 || position > static_cast<int>(list.size())) return empty;
  return list[static_cast<size_t>(position - 1)];
}

}  // namespace

// --- shared parts ---

friends* FriendWindow::screen() const {
  // A role card opened by a my-friend row knows the row; the row knows the screen.
  auto opener = parent.lock();
  // A row opened by the screen ends here; a card opened by a row recurses once through that row.
  // If the opener is gone or of another type the result is null, so callers must test it.
  if (auto* direct = dynamic_cast<friends*>(opener.get())) return direct;
  if (auto* row = dynamic_cast<FriendWindow*>(opener.get())) return row->screen();
  return nullptr;
}

// Has to run first in onCreate, since the tap handlers there use the info panel bound here.
// Panel_1 and the info panel do not swallow touches, so a touch on them can also reach what lies
// beneath.
void FriendWindow::bindCommon(const char* layout, bool showBackground) {
  social::openLayout(*this, layout, showBackground);
  if (auto* p = social::component<engine::Panel>(*this, "Panel_1")) p->setSwallowTouches(false);
  nameText = social::component<engine::Text>(*this, "Text_name");
  scoreText = social::component<engine::Text>(*this, "Text_score");
  actorText = social::component<engine::Text>(*this, "Text_actor");
  petText = social::component<engine::Text>(*this, "Text_pet");
  head = social::findNode(*this, "Sprite_touxiang");
  info = social::component<engine::Panel>(*this, "Panel_info");
  if (info) info->setSwallowTouches(false);
}

void FriendWindow::setRoleImage(long long headId) { social::setHeadImage(head, headId); }

void FriendWindow::showRecord() {
  if (nameText) nameText->setString(engine::getString(record, "name"));
  if (scoreText) scoreText->setString(intText(record, "maxPoint"));
  if (actorText) actorText->setString(intText(record, "actorLevel"));
  if (petText) petText->setString(intText(record, "petLevel"));
  setRoleImage(engine::getInt(record, "head"));
}

// The hint hangs on the screen, not on the row, so it can outlast a row that goes right after, as
// an answered request does. Without a screen the text is dropped.
void FriendWindow::tishiKuang(const std::string& text) {
  friends* owner = screen();
  if (!owner) return;
  owner->tishiTab.push_back(social::addRisingHint(*owner, text, social::screenCentreY(), 100));
}

// --- add row ---

void addFriends::onCreate() {
  bindCommon(kLayout, false);
  addButton = social::component<engine::Button>(*this, "Button_add");
  // The id is read at the tap, not here: record is filled only later, by setStringAddHaoyou.
  social::onTap(addButton, [this] { NETServer(engine::getInt(record, "friendId")); });
  social::onTap(info, [this] { openCard(); });
}

// A found player comes without a list, so the flag makes openCard pass the record itself to the
// card.
void addFriends::setStringAddHaoyou(const Value& found) {
  searchResult = true;
  record = found;
  showRecord();
}

// Keeps the list and the position, counted from 1, for openCard to hand on. A parameter named
// plain at would hide the helper called below.
void addFriends::setStringAddHaoyou(const std::vector<Value>& source, int at_) {
  searchResult = false;
  list = source;
  position = at_;
  record = at(list, position);
  showRecord();
}

void addFriends::NETServer(long long friendId) {
  gate_.post(shared_from_this(), kMsgAdd, Value{{"reqId", friendId}}, [this](const Value& reply) {
    tishiKuang(engine::getInt(reply, "result") == 1 ? kSent : kNotSent);
  });
}

void addFriends::openCard() {
  friends* owner = screen();
  if (!owner || !owner->panel) return;
  auto card = create<vjd_RoleInfo>();
  owner->panel->addChild(card, 20);
  if (searchResult) {
    card->addData(record, false);
  } else {
    card->setInfo(list, position, true);
  }
}

// --- request row ---

void confrimFriends::onCreate() {
  bindCommon(kLayout, false);
  agreeButton = social::component<engine::Button>(*this, "Button_tongyi");
  refuseButton = social::component<engine::Button>(*this, "Button_jujue");
  social::onTap(agreeButton, [this] { TongyiServer(engine::getInt(record, "friendId")); });
  social::onTap(refuseButton, [this] { JUjueServer(engine::getInt(record, "friendId")); });
  social::onTap(info, [this] { openCard(); });
}

// Sets just name, score and head instead of calling showRecord, so the actor and pet texts keep
// what the layout gave them.
void confrimFriends::setData(const std::vector<Value>& list, int position) {
  record = at(list, position);
  if (nameText) nameText->setString(engine::getString(record, "name"));
  if (scoreText) scoreText->setString(intText(record, "maxPoint"));
  setRoleImage(engine::getInt(record, "head"));
}

void confrimFriends::TongyiServer(long long friendId) { answer(1, friendId); }
void confrimFriends::JUjueServer(long long friendId) { answer(2, friendId); }

// Shared by both buttons: reqType 1 agrees, 2 refuses, and the value also picks the hint. On any
// result but 1 the row stays, without a hint, and can be answered again.
void confrimFriends::answer(int reqType, long long friendId) {
  gate_.post(shared_from_this(), kMsgAnswer, Value{{"reqType", reqType}, {"friendId", friendId}},
             [this, reqType](const Value& reply) {
               if (engine::getInt(reply, "result") != 1) return;
               tishiKuang(reqType == 1 ? "添加好友成功！" : "好友申请已拒绝！");
               // The short delay lets this reply handler return before the row is taken out.
               scheduleOnce(this, [this] { removeFromParent(); }, 0.1);
             });
}

void confrimFriends::openCard() {
  friends* owner = screen();
  if (!owner || !owner->panel) return;
  auto card = create<vjd_RoleInfo>();
  owner->panel->addChild(card, 20);
  card->addData(record, true);
}

// --- my-friend row ---

void vjd_myFriends::onCreate() {
  bindCommon(kLayout, false);
  giftButton = social::component<engine::Button>(*this, "Button_zengsong");
  cooldown = social::component<engine::Panel>(*this, "Panel_lengque");
  timeText = social::component<engine::Text>(*this, "Text_time");
  social::onTap(giftButton, [this] { ZengSongNetServer(engine::getInt(record, "friendId")); });
  social::onTap(info, [this] { openCard(); });
}

// remainTimeStr becomes whole seconds: 3.7 gives 3, while a negative or unreadable value gives 0.
// The time must be set before the ticker that counts it down starts.
void vjd_myFriends::setTxtString(const std::vector<Value>& source, int at_) {
  list = source;
  position = at_;
  record = at(list, position);
  const double left = toNumber(engine::getField(record, "remainTimeStr")).value_or(0);
  time = left > 0 ? static_cast<long long>(left) : 0;
  Zengsong();
  showRecord();
  social::show(giftButton, true);
  social::show(cooldown, false);
}

// Stops what the row is running before starting a one-second ticker, so that filling the row again
// does not leave two tickers taking time down twice as fast. Any other action on the row stops
// too.
void vjd_myFriends::Zengsong() {
  stopAllActions();
  scheduleForever(this, [this] { tick(); }, 1);
}

// Counts down first, then shows the result. From time = 2 the ticks show 1, then 0, both with the
// cooldown panel up; the third tick finds 0 and brings the gift button back.
void vjd_myFriends::tick() {
  if (time > 0) {
    --time;
    DataAdd(time);
    social::show(giftButton, false);
    social::show(cooldown, true);
  } else {
    social::show(cooldown, false);
    social::show(giftButton, true);
    if (timeText) timeText->setString(std::to_string(time));
  }
}

void vjd_myFriends::DataAdd(long long seconds) {
  if (timeText) timeText->setString(getTimeStr(Value(seconds)));
}

void vjd_myFriends::ZengSongNetServer(long long friendId) {
  // Leaving early while a request is pending keeps a second tap from setting the cooldown back to
  // its full length.
  if (gate_.busy()) return;
  // The cooldown starts at the tap, whatever the answer.
  time = kCooldown;
  gate_.post(shared_from_this(), kMsgGift, Value{{"friendId", friendId}}, [this](const Value& reply) {
    if (engine::getInt(reply, "result") == 1) tishiKuang("赠送成功！");
  });
}

// Called by the role card once the server has confirmed the removal. Drops every record with this
// id from the screen's own list, then passes what is left to the screen.
void vjd_myFriends::huidiaotest(long long friendId) {
  friends* owner = screen();
  if (!owner) return;
  // Holds the row until the method returns, even if the screen lets go of its rows during
  // SRWaddCell.
  auto keep = shared_from_this();
  auto& shared = owner->friendsList;
  shared.erase(std::remove_if(shared.begin(), shared.end(),
                              [friendId](const Value& f) { return engine::getInt(f, "friendId") == friendId; }),
               shared.end());
  // A copy, so that changes to friendsList during the call cannot alter the list being passed.
  const std::vector<Value> left = shared;
  owner->SRWaddCell(left, left.size());
}

void vjd_myFriends::openCard() {
  friends* owner = screen();
  if (!owner || !owner->panel) return;
  auto card = create<vjd_RoleInfo>();
  owner->panel->addChild(card, 20);
  card->setInfo(list, position, false);
  // Makes this row the card's opener: deleteServer looks it up to reach huidiaotest, and screen()
  // climbs through it.
  card->setParent(shared_from_this());
}

// --- role card ---

void vjd_RoleInfo::onCreate() {
  bindCommon(kLayout, true);
  levelText = social::component<engine::Text>(*this, "Text_level");
  powerText = social::component<engine::Text>(*this, "Text_power");
  lengthText = social::component<engine::Text>(*this, "Text_length");
  missionText = social::component<engine::Text>(*this, "Text_mission");
  starsText = social::component<engine::Text>(*this, "Text_stars");
  portrait = social::component<engine::Panel>(*this, "Panel_xiang");
  addButton = social::component<engine::Button>(*this, "Button_add");
  deleteButton = social::component<engine::Button>(*this, "Button_delete");
  backButton = social::component<engine::Button>(*this, "Button_back");
  social::onTap(addButton, [this] { AddFriend(engine::getInt(record, "friendId")); });
  social::onTap(deleteButton, [this] { deleteServer(engine::getInt(record, "friendId")); });
  social::onTap(backButton, [this] { removeFromParent(); });
  addRoleDonghua();
}

// Places each figure at the middle of the portrait at 0.4 scale; a 200 by 300 panel puts it at
// (100, 150). One without data is skipped and the other is still tried.
void vjd_RoleInfo::addRoleDonghua() {
  if (!portrait) return;
  for (const char* name : {"jm_zhujue", "jm_zhujuechongwu"}) {
    auto figure = engine::Armature::create(name);
    // Without the hub's animation data the frame stays empty.
    if (!figure->hasData()) continue;
    figure->setScale(0.4f);
    figure->setPosition(portrait->getContentSize().width / 2, portrait->getContentSize().height / 2);
    portrait->addChild(figure);
    figure->getAnimation()->play(name, 1);
  }
}

void vjd_RoleInfo::fill() {
  showRecord();
  if (levelText) levelText->setString(intText(record, "level"));
  if (powerText) powerText->setString(intText(record, "power"));
  if (lengthText) lengthText->setString(intText(record, "maxLength"));
  if (missionText) missionText->setString(intText(record, "missionId"));
  if (starsText) starsText->setString(intText(record, "stars"));
}

// The flag picks exactly one button: true offers the friend request, as for a player from the add
// list, and false offers removal, as for a my-friend row.
void vjd_RoleInfo::setInfo(const std::vector<Value>& list, int position, bool flag) {
  record = at(list, position);
  fill();
  social::show(addButton, flag);
  social::show(deleteButton, !flag);
}

// Here flag means the opposite of setInfo's: true hides the add button, as for a pending request,
// while false leaves it as it was. Removal is not offered either way.
void vjd_RoleInfo::addData(const Value& shown, bool flag) {
  record = shown;
  fill();
  social::show(deleteButton, false);
  if (flag) social::show(addButton, false);
}

void vjd_RoleInfo::AddFriend(long long friendId) {
  gate_.post(shared_from_this(), addFriends::kMsgAdd, Value{{"reqId", friendId}}, [this](const Value& reply) {
    TiShiKuang(engine::getInt(reply, "result") == 1 ? kSent : kNotSent);
  });
}

// Any result but 1 leaves the card and the list unchanged. On success the list is updated only if
// the opener is still a my-friend row; the card is then hidden, not removed.
void vjd_RoleInfo::deleteServer(long long friendId) {
  deleteGate_.post(shared_from_this(), kMsgDelete, Value{{"friendId", friendId}}, [this, friendId](const Value& reply) {
    if (engine::getInt(reply, "result") != 1) return;
    // The row's update may release nodes, and setVisible still needs this card afterwards.
    auto keep = shared_from_this();
    if (auto* row = dynamic_cast<vjd_myFriends*>(parent.lock().get())) row->huidiaotest(friendId);
    setVisible(false);
  });
}

// Unlike tishiKuang this hint belongs to the card and needs no screen. A new text replaces the
// previous one at once; after the 1.5 second fade the sprite stays attached, invisible, until the
// next call removes it.
void vjd_RoleInfo::TiShiKuang(const std::string& text) {
  if (toast) toast->removeFromParent();
  toast = engine::Sprite::create(social::kHintImage);
  toast->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  toast->setPosition(social::screenCentreX(), social::screenCentreY());
  // Lets the label fade together with the sprite, since the action runs on the sprite alone.
  toast->setCascadeOpacityEnabled(true);
  auto label = engine::Label::create(text, "Arial", social::kHintFontSize);
  label->setColor(engine::Color3B(229, 229, 229));
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  label->setPosition(toast->getContentSize().width / 2, toast->getContentSize().height / 2);
  toast->addChild(label);
  addChild(toast, 3);
  toast->runAction(engine::FadeOut::create(1.5));
}

}  // namespace kx
