/*
 * Shows the player's mails in two tabs, friends and official, and lets each mail be claimed. The
 * window asks for the mails when it opens, sorts them into `friendmail` and `officeemailCoin` and
 * builds rows for one tab at a time, with `actType` saying which. A row sends its own claim. When
 * the server accepts, the row has the window forget the mail, credits the reward, lets the window
 * show a hint and close the gap, and then removes itself. Rows reach the window through their
 * parent link and do without it when it is gone.
 */
#include "app/social/EmailScene.h"

#include <algorithm>

#include "app/datas/DataManager.h"
#include "app/datas/managers/strengthManager.h"
#include "app/datas/managers/timerManager.h"
#include "app/social/RewardIconCell.h"
#include "app/views/HubLinks.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Label.h"
#include "engine/base/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "kxcore/tools/Timers.h"

namespace kx {
namespace {

// Ties an official mail's type to its picture, the word used in the hint and the field of the
// player's record that a claim raises. A type without an entry is not listed, so a new kind starts
// with a row in the table below.
struct OfficialKind {
  long long mailType;
  const char* image;
  float scale;
  const char* word;
  const char* field;
};
constexpr OfficialKind kOfficialKinds[] = {
    {2, "res/Image resources/Public interface/mainmeun/zhujiemian_image_jinbi.png", 1, "金币", "gold"},
    {3, "res/Image resources/Public interface/mainmeun/zhujiemian_image_zuanshi.png", 1, "钻石", "diamond"},
    {4, "res/Image resources/paihangbang/renwu_image_jifen.png", 0.6f, "积分", "credit"},
};

// The result points into the constant table, so it stays valid for the whole run. Type 1, the
// friend mail, has no entry and gives null.
const OfficialKind* officialKind(long long mailType) {
  for (const auto& kind : kOfficialKinds) {
    if (kind.mailType == mailType) return &kind;
  }
  return nullptr;
}

// Drops each mail with that uid; an unknown uid leaves the list as it is.
void eraseByUid(std::vector<Value>& list, long long uid) {
  list.erase(std::remove_if(list.begin(), list.end(), [uid](const Value& m) { return engine::getInt(m, "uid") == uid; }),
             list.end());
}

// Half a second up and half a second back by the same height, so the node does not drift however
// long it runs.
engine::ActionPtr bounce(float height) {
  return engine::RepeatForever::create(engine::Sequence::create(engine::MoveBy::create(0.5, engine::Vec2(0, height)),
                                                                engine::MoveBy::create(0.5, engine::Vec2(0, -height))));
}

// A claim the server refused keeps the mail and shows its row again, saying so; true then.
bool claimRefused(engine::Node& row, EmailScene* box, const Value& reply, bool friendMail) {
  // Only result 1 counts as accepted. The row was hidden when the claim was sent, which is why a
  // refusal has to show it again.
  if (engine::getInt(reply, "result") == 1) return false;
  row.setVisible(true);
  if (box) box->showRefusal(friendMail);
  return true;
}

}  // namespace

void EmailScene::onCreate() {
  social::openLayout(*this, kLayout, false);
  panel = social::component<engine::Panel>(*this, "Panel_1");
  list = social::component<engine::ScrollView>(*this, "ScrollView_1");
  friendButton = social::component<engine::Button>(*this, "Button_haoyou");
  officialButton = social::component<engine::Button>(*this, "Button_guanfang");
  allButton = social::component<engine::Button>(*this, "Button_yijian");
  friendSelected = social::component<engine::Sprite>(*this, "Sprite_haoyou_xz");
  officialSelected = social::component<engine::Sprite>(*this, "Sprite_guanfang_xz");
  friendMarker = social::component<engine::Sprite>(*this, "Sprite_haoyou_biaoji");
  officialMarker = social::component<engine::Sprite>(*this, "Sprite_guanfang_biaoji");
  if (panel) panel->setSwallowTouches(false);
  // The friends tab looks selected from the start, before the mails have arrived.
  tabLook(true);

  emptyText = engine::Label::create(kEmptyText, "Arial", social::kHintFontSize);
  emptyText->setColor(engine::Color3B(229, 229, 229));
  emptyText->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  emptyText->setPosition(social::screenCentreX(), social::screenCentreY());
  // Whether there is anything to show is known only once the reply comes, so the text starts
  // hidden.
  emptyText->setVisible(false);
  addChild(emptyText, 10);

  for (engine::Sprite* marker : {friendMarker, officialMarker}) {
    if (marker) marker->runAction(bounce(5));
  }
  NetServer();
  // Moves the hints of both tabs in small steps every hundredth of a second while the window
  // exists.
  scheduleForever(
      this,
      [this] {
        HeiKuangMove();
        HeiKuangMove2();
      },
      0.01);
}

// The open tab shows its selected picture in place of its button, and that button takes no
// touches, so the open tab cannot be chosen again.
void EmailScene::tabLook(bool friends) {
  social::show(friendButton, !friends);
  social::show(officialButton, friends);
  if (friendButton) friendButton->setTouchEnabled(!friends);
  if (officialButton) officialButton->setTouchEnabled(friends);
  social::show(friendSelected, friends);
  social::show(officialSelected, !friends);
}

void EmailScene::setEmptyText(bool on) { emptyText->setVisible(on); }

void EmailScene::setParentString(double gold, double diamond) {
  if (auto* bar = findTopBar(this)) {
    bar->setStringGold(gold);
    bar->setStringDimand(diamond);
  }
}

void EmailScene::NetServer() {
  mailGate_.post(shared_from_this(), kMsgMails, Value(), [this](const Value& reply) {
    // Both lists are emptied first, so a further reply would replace the mails instead of doubling
    // them.
    friendmail.clear();
    officeemailCoin.clear();
    for (const auto& mail : social::listField(reply, "mails")) {
      const long long type = engine::getInt(mail, "mailType");
      if (type == 1) {
        friendmail.push_back(mail);
      } else if (officialKind(type)) {
        officeemailCoin.push_back(mail);
      } else {
        // The type is part of the key, so each unknown kind has a log entry of its own.
        social::logOnce("mail-type-" + std::to_string(type),
                        "EmailScene: a mail of kind " + std::to_string(type) + " is not shown");
      }
    }
    setEmptyText(friendmail.empty());
    social::show(friendMarker, !friendmail.empty());
    // After loading, the empty text stays only if both lists are empty. Once a tab is tapped, that
    // tab's list alone decides.
    if (!officeemailCoin.empty()) {
      setEmptyText(false);
      social::show(officialMarker, true);
    } else {
      social::show(officialMarker, false);
    }
    // Has to be set before the rows are built, since `ActButtonCallback` picks the row class by
    // it.
    actType = 1;
    ActButtonCallback(friendmail);
    social::show(allButton, false);
    // Until this is set the tab handlers return at once, so a tap cannot show a list that has not
    // arrived.
    listArrived = true;
    FriendBtn(friendmail);
    officelBtn(officeemailCoin);
  });
}

// The list passed in is not used. The handler reads `friendmail` at the time of the tap, so mails
// claimed since then are no longer shown. `officelBtn` works the same way.
void EmailScene::FriendBtn(const std::vector<Value>&) { social::onTap(friendButton, [this] { showFriends(); }); }

void EmailScene::officelBtn(const std::vector<Value>&) { social::onTap(officialButton, [this] { showOfficial(); }); }

void EmailScene::showOfficial() {
  if (!listArrived) return;
  // Hints of the tab being left are cleared so that they do not keep rising over the other one.
  social::clearHints(friendTable);
  setEmptyText(false);
  tabLook(false);
  setEmptyText(officeemailCoin.empty());
  social::show(officialMarker, !officeemailCoin.empty());
  actType = 2;
  ActButtonCallback(officeemailCoin);
}

void EmailScene::showFriends() {
  if (!listArrived) return;
  social::clearHints(officalTable);
  tabLook(true);
  actType = 1;
  ActButtonCallback(friendmail);
  setEmptyText(friendmail.empty());
  social::show(friendMarker, !friendmail.empty());
}

void EmailScene::ActButtonCallback(const std::vector<Value>& mails) {
  // Both row lists are emptied, because rows of just one tab exist at a time.
  friendTab.clear();
  officalTab.clear();
  if (!list) return;
  list->removeAllChildren();
  list->setClippingEnabled(true);
  list->setBounceEnabled(true);
  // The content is never lower than `cellCount` rows, so a short list still starts at the top;
  // beyond that it grows by one pitch per mail.
  const float height = std::max(cellCount * kPitch, kPitch * static_cast<float>(mails.size()));
  list->setInnerContainerSize(engine::Size(list->getContentSize().width, height));
  list->jumpToTop();
  const float top = list->getInnerContainerSize().height;
  auto self = shared_from_this();
  // Counts from 1, as `setshezhi` and `setCointxt` expect. The same number places the row: y grows
  // upwards, so row 3 stands three pitches below the top.
  for (size_t i = 1; i <= mails.size(); ++i) {
    std::shared_ptr<UIBase> row;
    if (actType == 1) {
      auto mail = create<EmailFriend>();
      mail->setParent(self);
      mail->setshezhi(mails, static_cast<int>(i));
      row = mail;
      friendTab.push_back(row);
    } else {
      auto mail = create<EmailOffical>();
      mail->setParent(self);
      mail->setCointxt(mails, static_cast<int>(i));
      row = mail;
      officalTab.push_back(row);
    }
    static_cast<engine::Node&>(*row).setPosition(0, top - kPitch * static_cast<float>(i));
    list->addChild(row);
  }
}

void EmailScene::addHint(std::vector<std::shared_ptr<engine::Node>>& hints, const std::string& text) {
  // The first hint starts at the screen centre, a further one `kHintGap` below where the last one
  // is now, so hints in quick succession do not overlap.
  const float y = hints.empty() ? social::screenCentreY() : hints.back()->getPositionY() - kHintGap;
  hints.push_back(social::addRisingHint(*this, text, y, 20));
}

void EmailScene::closeUp(std::vector<std::shared_ptr<UIBase>>& rows, int index) {
  // Gives a pointer to the row's number so that it can be lowered in place. The two row classes
  // keep it under different names.
  auto indexOf = [](UIBase& row) -> int* {
    if (auto* f = dynamic_cast<EmailFriend*>(&row)) return &f->indexid;
    if (auto* o = dynamic_cast<EmailOffical*>(&row)) return &o->index;
    return nullptr;
  };
  // Takes the row out of the bookkeeping only; the row removes its own node after this call.
  rows.erase(std::remove_if(rows.begin(), rows.end(),
                            [&](const std::shared_ptr<UIBase>& row) {
                              int* i = indexOf(*row);
                              return i && *i == index;
                            }),
             rows.end());
  // Closes the gap: if row 2 of four is claimed, rows 3 and 4 become 2 and 3 and slide up one
  // pitch, while row 1 stays. The numbers must stay without gaps, or the next claim would move the
  // wrong rows.
  for (auto& row : rows) {
    int* i = indexOf(*row);
    if (i && *i > index) {
      --*i;
      row->runAction(engine::MoveBy::create(0.2, engine::Vec2(0, kPitch)));
    }
  }
}

void EmailScene::UpdateCell(int index, long long amount, const std::string& kindWord) {
  addHint(officalTable, "您获得了" + std::to_string(amount) + kindWord);
  closeUp(officalTab, index);
  // The last row is gone, so the marker goes out and the empty text appears.
  if (officalTab.empty()) {
    social::show(officialMarker, false);
    setEmptyText(true);
  }
}

void EmailScene::showRefusal(bool friendMail) { addHint(friendMail ? friendTable : officalTable, kClaimRefusedText); }

// A friend mail is worth one point of stamina, so the text is fixed; the row itself has already
// credited the point.
void EmailScene::UpdateCell1(int index) {
  addHint(friendTable, "您获得了1点体力！");
  closeUp(friendTab, index);
  if (friendTab.empty()) {
    social::show(friendMarker, false);
    setEmptyText(true);
  }
}

void EmailScene::HeiKuangMove() {
  // The height passed as the limit is five sixths of the screen: 800 on a screen 960 high.
  social::liftHints(officalTable, kHintStep, social::screenHeight() * 5 / 6, true, true);
}

void EmailScene::HeiKuangMove2() {
  social::liftHints(friendTable, kHintStep, social::screenHeight() * 5 / 6, true, true);
}

// Tabs are rebuilt from the window's lists, so a claimed mail left there would come back at the
// next tab change. The list in `timerManager` is a second place that holds mails and is cut in
// step.
void EmailScene::forgetMail(long long uid, bool friendMail) {
  eraseByUid(friendMail ? friendmail : officeemailCoin, uid);
  if (timerManager.mails.is_array()) {
    auto& mails = timerManager.mails;
    for (auto it = mails.begin(); it != mails.end();) {
      // `erase` already gives the next element. Stepping on after it would skip a mail, or run
      // past the end after the last one.
      it = engine::getInt(*it, "uid") == uid ? mails.erase(it) : it + 1;
    }
  }
}

// --- rows ---

EmailScene* EmailFriend::window() const { return dynamic_cast<EmailScene*>(parent.lock().get()); }
// Null when the window is gone or the parent is of another class. The claim handlers check for
// that, and the reward is still credited without a window.
EmailScene* EmailOffical::window() const { return dynamic_cast<EmailScene*>(parent.lock().get()); }

void EmailFriend::onCreate() {
  social::openLayout(*this, kLayout, false);
  if (auto* p = social::component<engine::Panel>(*this, "Panel_1")) p->setSwallowTouches(false);
  nameText = social::component<engine::Text>(*this, "Text_name");
  head = social::findNode(*this, "Sprite_touxiang");
  claimButton = social::component<engine::Button>(*this, "Button_lingqu");
  // The button passes its touches on, so a drag that starts on it can still reach the list.
  if (claimButton) claimButton->setSwallowTouches(false);
  social::onTap(claimButton, [this] { SingleNetServer(emailid); });
}

// `i` counts from 1, so 1 reads the first mail. A number outside the list leaves the row unfilled.
void EmailFriend::setshezhi(const std::vector<Value>& list, int i) {
  if (i < 1 || i > static_cast<int>(list.size())) return;
  indexid = i;
  mail = list[static_cast<size_t>(i - 1)];
  emailid = engine::getInt(mail, "uid");
  if (nameText) nameText->setString(engine::getString(mail, "name"));
  setRoleImage(engine::getInt(mail, "headId"));
}

void EmailFriend::setRoleImage(long long headId) { social::setHeadImage(head, headId, 0.9f); }

void EmailFriend::SingleNetServer(long long uid) {
  // One claim at a time per row. The row is hidden as soon as the claim is sent, before the answer
  // is known, and comes back if the claim is refused.
  if (gate_.busy()) return;
  setVisible(false);
  gate_.post(shared_from_this(), EmailScene::kMsgClaim, Value{{"getType", 1}, {"mailType", 1}, {"mailId", uid}},
             [this, uid](const Value& reply) {
               if (claimRefused(*this, window(), reply, true)) return;
               // `removeFromParent` at the end may drop the last other reference; this one keeps
               // the row alive until the handler is done.
               auto keep = shared_from_this();
               EmailScene* box = window();
               // Comes before `setTishi`, which looks at whether `friendmail` is empty and would
               // otherwise still count this mail.
               if (box) box->forgetMail(uid, true);
               strengthManager.recoverPower(1);
               setTishi();
               // The number is read now, not when the claim was sent, because another claim may
               // have moved this row up in the meantime.
               if (box) box->UpdateCell1(indexid);
               removeFromParent();
             });
}

void EmailFriend::setTishi() {
  if (EmailScene* box = window()) {
    box->setEmptyText(box->friendmail.empty());
    social::show(box->friendMarker, !box->friendmail.empty());
  }
}

void EmailOffical::onCreate() {
  social::openLayout(*this, kLayout, false);
  if (auto* p = social::component<engine::Panel>(*this, "Panel_1")) p->setSwallowTouches(false);
  rankText = social::component<engine::Text>(*this, "Text_rank");
  rewardPanel = social::component<engine::Panel>(*this, "Panel_jiangli");
  claimButton = social::component<engine::Button>(*this, "Button_lingqu");
  if (claimButton) claimButton->setSwallowTouches(false);
  social::onTap(claimButton, [this] { netServer(emailid); });
}

void EmailOffical::setCointxt(const std::vector<Value>& list, int i) {
  if (i < 1 || i > static_cast<int>(list.size())) return;
  index = i;
  mail = list[static_cast<size_t>(i - 1)];
  emailid = engine::getInt(mail, "uid");
  amount = social::amountField(mail, "value");
  leixing = engine::getInt(mail, "mailType");
  if (rankText) rankText->setString(social::numberText(social::numberField(mail, "rank")));
  const OfficialKind* kind = officialKind(leixing);
  // Without a known kind, a positive amount or a panel the row keeps its rank and button but gets
  // no picture.
  if (!kind || amount <= 0 || !rewardPanel) return;
  auto cell = RewardIconCell::createFor(static_cast<double>(amount));
  rewardPanel->addChild(cell);
  auto picture = engine::Sprite::create(kind->image);
  picture->setScale(kind->scale);
  cell->addPicture(picture);
  cell->setText1(amount);
}

void EmailOffical::netServer(long long uid) {
  if (gate_.busy()) return;
  setVisible(false);
  // The request sends type 2 for every official mail, whatever its own kind; `leixing` matters
  // only on the client.
  gate_.post(shared_from_this(), EmailScene::kMsgClaim, Value{{"getType", 1}, {"mailType", 2}, {"mailId", uid}},
             [this, uid](const Value& reply) {
               if (claimRefused(*this, window(), reply, false)) return;
               auto keep = shared_from_this();
               EmailScene* box = window();
               const OfficialKind* kind = officialKind(leixing);
               if (box) box->forgetMail(uid, false);
               Value* base = DataManager.baseData();
               // A mail of type 2 worth 200 takes 500 gold to 700. The field name comes from the
               // kind's table entry.
               if (base && kind) (*base)[kind->field] = engine::getInt(*base, kind->field) + amount;
               // The top bar gets both sums after the credit, so it shows the new values. A mail
               // that pays `credit` leaves both as they were.
               if (box && base) {
                 box->setParentString(static_cast<double>(engine::getInt(*base, "gold")),
                                      static_cast<double>(engine::getInt(*base, "diamond")));
               }
               if (box) box->UpdateCell(index, amount, kind ? kind->word : "");
               removeFromParent();
             });
}

}  // namespace kx
