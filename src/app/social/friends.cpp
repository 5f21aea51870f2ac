/*
 * Runs the friend screen around one list request: a tab choice empties the list and asks again,
 * and the reply handler copies its part of the reply and has SRWaddCell fill the scroll view.
 * btnType decides which row class is made, so it has to agree with the records handed over. A
 * search takes its own path through search, NetSearch and searchGate_ and ends in the same
 * SRWaddCell with a single record. Reply handlers capture this directly and rely on askList or the
 * gate to check that the screen is still alive.
 */
#include "app/social/friends.h"

#include <climits>

#include "app/datas/DataManager.h"
#include "app/social/FriendRows.h"
#include "app/tools/VisibleRows.h"
#include "app/tools/TiShiLayer.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/KeyListener.h"
#include "engine/base/Label.h"
#include "engine/base/Sprite.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Utf8.h"
#include "kxcore/manager/NetManager.h"
#include "kxcore/tools/Timers.h"

namespace kx {

void friends::onCreate() {
  // Loading comes first: the lookups below search the loaded layout, and a widget it lacks stays
  // null, hence the null checks further on.
  social::openLayout(*this, kLayout, false);
  panel = social::component<engine::Panel>(*this, "Panel_1");
  if (panel) panel->setSwallowTouches(false);
  list = social::component<engine::ScrollView>(*this, "ScrollView_1");
  field = social::component<engine::TextField>(*this, "TextField_1");
  ownId = social::component<engine::Text>(*this, "Text_id");
  mark = social::component<engine::Sprite>(*this, "Sprite_tanhao");
  searchButton = social::component<engine::Button>(*this, "Button_sousuo");
  const char* buttons[3] = {"Button_haoyou", "Button_tuijian", "Button_shenqing"};
  const char* lights[3] = {"Sprite_haoyou_xz", "Sprite_tuijian_xz", "Sprite_shenqing_xz"};
  for (int i = 0; i < 3; ++i) {
    tabButtons[i] = social::component<engine::Button>(*this, buttons[i]);
    tabLights[i] = social::component<engine::Sprite>(*this, lights[i]);
  }

  if (const Value* base = DataManager.baseData(); base && ownId) {
    ownId->setString(std::to_string(engine::getInt(*base, "userId")));
  }
  social::show(mark, false);
  tabLook(1);
  lab2 = engine::Label::create("", "Arial", social::kHintFontSize);
  lab2->setColor(engine::Color3B(229, 229, 229));
  lab2->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  lab2->setPosition(social::screenCentreX(), social::screenCentreY());
  lab2->setVisible(false);
  addChild(lab2, 10);

  keys_ = engine::KeyListener::create();
  keys_->onKeyPressed = [this](engine::KeyCode key) {
    if (key == engine::KeyCode::Backspace) deleteLastCharacter();
  };
  addKeyListener(keys_);
  social::onTap(searchButton, [this] { search(); });
  for (int i = 0; i < 3; ++i) social::onTap(tabButtons[i], [this, i] { chooseTab(i + 1); });

  btnType = 1;
  MYfriendServer();
  // On a screen 720 high the limit is 720 * 5 / 6 - 20 = 580 and the centre 360: a hint starting
  // at 360 shows at 363 and leaves on its 74th tick, at 582.
  scheduleForever(
      this, [this] { social::liftHints(tishiTab, kHintStep, social::screenHeight() * 5 / 6 - 20); }, 0.01);
}

void friends::tabLook(int tab) {
  for (int i = 0; i < 3; ++i) {
    social::show(tabLights[i], i + 1 == tab);
    social::show(tabButtons[i], i + 1 != tab);
  }
}

void friends::chooseTab(int tab) {
  // The old rows leave at once, not when the reply comes; NETServer relies on this, as its handler
  // does not empty the list itself.
  if (list) list->removeAllChildren();
  rows.clear();
  switch (tab) {
    case 1:
      btnType = 1;
      MYfriendServer();
      break;
    case 2:
      btnType = 2;
      NETServer();
      break;
    case 3:
      FriendShenqing();
      break;
    default:
      return;
  }
  social::clearHints(tishiTab);
  tabLook(tab);
  if (tab == 3) btnType = 3;
}

// A reply for a closed screen is dropped. One that is not an object is passed on as an empty
// object, so the lists read from it come out empty.
void friends::askList(std::function<void(const Value&)> onReply) {
  if (!netManager) return;
  std::weak_ptr<engine::Node> alive = shared_from_this();
  netManager->postMsg(kMsgList, Value(), [alive, onReply](const Value& reply, int) {
    if (alive.lock()) onReply(reply.is_object() ? reply : Value::object());
  });
}

namespace {

std::vector<Value> toVector(const Value& list) { return std::vector<Value>(list.begin(), list.end()); }

}  // namespace

// One reply carries both friends and requests, so the request mark is brought up to date while the
// friends tab is shown.
void friends::MYfriendServer() {
  askList([this](const Value& reply) {
    friendsList = toVector(social::listField(reply, "friends"));
    invited = toVector(social::listField(reply, "invited"));
    if (list) list->removeAllChildren();
    SRWaddCell(friendsList, friendsList.size());
    social::show(mark, !invited.empty());
    lab2->setString(kNoFriends);
    lab2->setVisible(friendsList.empty());
  });
}

void friends::NETServer() {
  askList([this](const Value& reply) {
    recommended = toVector(social::listField(reply, "recommendFriends"));
    SRWaddCell(recommended, recommended.size());
    lab2->setVisible(false);
  });
}

void friends::FriendShenqing() {
  askList([this](const Value& reply) {
    invited = toVector(social::listField(reply, "invited"));
    if (list) list->removeAllChildren();
    SRWaddCell(invited, invited.size());
    if (invited.empty()) {
      social::show(mark, false);
      lab2->setString(kNoRequests);
      lab2->setVisible(true);
    } else {
      lab2->setVisible(false);
    }
  });
}

// Each round rises 3 and falls 3, so the mark ends where it began and does not drift.
void friends::Tishi() {
  if (!mark) return;
  mark->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::MoveBy::create(0.5, engine::Vec2(0, 3)), engine::MoveBy::create(0.5, engine::Vec2(0, -3)))));
}

void friends::SRWaddCell(const std::vector<Value>& records, size_t count, bool searchResult) {
  Tishi();
  rows.clear();
  if (!list) return;
  list->setClippingEnabled(true);
  list->setBounceEnabled(true);
  // Keeps count inside records, so that a position of index + 1 stays valid in the copy.
  count = std::min(count, records.size());
  // Rows are made as they come into view: a long list costs only the rows the player sees.
  // The rows are made from a copy, as the lists may be read anew meanwhile; the maker holds the
  // screen weakly, since the list it fills is the screen's own.
  std::weak_ptr<engine::Node> alive = shared_from_this();
  auto copy = std::make_shared<const std::vector<Value>>(records);
  VisibleRows::fill(*list, count, kRowPitch, 2, [this, alive, copy, searchResult](size_t index) -> engine::Node::Ptr {
    auto self = alive.lock();
    if (!self) return nullptr;
    const int position = static_cast<int>(index + 1);
    std::shared_ptr<UIBase> row;
    if (btnType == 1) {
      auto r = create<vjd_myFriends>();
      r->setParent(self);
      r->setTxtString(*copy, position);
      row = r;
    } else if (btnType == 2) {
      auto r = create<addFriends>();
      r->setParent(self);
      // A search passes exactly one record, handed over by itself instead of by position.
      if (searchResult) {
        r->setStringAddHaoyou((*copy)[0]);
      } else {
        r->setStringAddHaoyou(*copy, position);
      }
      row = r;
    } else {
      auto r = create<confrimFriends>();
      r->setParent(self);
      r->setData(*copy, position);
      row = r;
    }
    // rows holds its own pointer to each row made, so it has to be cleared along with the list or
    // the old rows would live on.
    rows.push_back(row);
    return row;
  });
}

std::optional<long long> friends::searchIdOf(const std::string& text) {
  // At most 12 digits reach the loop, so id stays below 1e12 and cannot overflow. Leading zeros
  // are accepted: "007" gives 7, while "0" and "2147483648" give nothing.
  if (text.empty() || text.size() > kMaxSearchBytes) return std::nullopt;
  long long id = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    id = id * 10 + (c - '0');
  }
  // The id field of the search request is a 32-bit number; a larger one names nobody.
  if (id < 1 || id > INT_MAX) return std::nullopt;
  return id;
}

void friends::search() {
  if (list) list->removeAllChildren();
  rows.clear();
  // Only the look changes to the second tab; btnType follows once a player is found.
  tabLook(2);
  const std::string text = field ? field->getString() : std::string();
  // The length is in bytes: five Chinese characters of three UTF-8 bytes make 15 and are refused.
  if (text.size() > kMaxSearchBytes) {
    tishiKuang(kTooLong);
  } else if (text.empty()) {
    tishiKuang(kEmpty);
  } else {
    NetSearch(text);
  }
}

void friends::NetSearch(const std::string& text) {
  const auto id = searchIdOf(text);
  // Text that is no id gets the same notice as an unknown player, without a request.
  if (!id) {
    tishiKuang(kNotFound);
    return;
  }
  const long long searched = *id;
  searchGate_.post(shared_from_this(), kMsgSearch, Value{{"searchId", searched}}, [this, searched](const Value& reply) {
    if (engine::getInt(reply, "result") != 1) {
      tishiKuang(kNotFound);
      return;
    }
    btnType = 2;
    Value found = engine::getField(reply, "info").is_object() ? reply["info"] : Value::object();
    // The id searched for is written into the record, replacing any friendId that info brought.
    found["friendId"] = searched;
    if (list) list->removeAllChildren();
    SRWaddCell({found}, 1, true);
    lab2->setVisible(false);
  });
}

void friends::tishiKuang(const std::string& text) {
  // One notice is made at first need and reused; showing it also clears the search field, so the
  // next attempt starts empty.
  if (!notice) {
    notice = create<TiShiLayer>();
    addChild(notice, 50);
  }
  notice->setVisible(true);
  notice->setStringTxt(text);
  if (field) field->setString("");
}

void friends::deleteLastCharacter() {
  // While the field is attached to the keyboard it deletes by itself.
  if (!field || field->isAttachedWithIME()) return;
  std::string text = field->getString();
  if (!engine::utf8::popBack(text)) return;
  // Measured after the cut: 13 one-byte characters become 12 and are written back, while 14 become
  // 13 and the field stays as it was.
  if (text.size() > kMaxSearchBytes) {
    engine::Log::info("friends: the search text is too long to shorten");
    return;
  }
  field->setString(text);
}

}  // namespace kx
