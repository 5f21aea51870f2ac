/*
 * Declares a common base for the friend screen's windows, three kinds of row and one card, which
 * holds the shown record, the shared widgets and the way back to the screen. The base binds and
 * fills what they have in common; each derived class adds its own buttons, message numbers and set
 * call. Create a window first, so that its widgets are bound, then fill it, and only then can its
 * taps send a useful id.
 */
#pragma once
// The rows of the friend screen and the role card: the add row (friend request), the request
// row (agree or refuse), the my-friend row (stamina gift with its cooldown) and the card that
// shows one player and sends a request or removes a friend.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/social/SocialCommon.h"
#include "engine/io/Json.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Button;
class Panel;
class Text;
}  // namespace engine

namespace kx {

// A forward declaration is enough here; the casts in screen() need the full class, which the
// source file includes.
class friends;

// Widgets that every row and the card share.
class FriendWindow : public UIBase {
 public:
  using UIBase::UIBase;
  void setRoleImage(long long head);
  // The friend screen: the opener of a row.
  friends* screen() const;

  // The window's own copy of the player's data; tap handlers take friendId from it, so it must
  // match what is displayed.
  engine::Value record;
  // Null until bindCommon has run, and tested before each text is set.
  engine::Text* nameText = nullptr;
  engine::Text* scoreText = nullptr;
  engine::Text* actorText = nullptr;
  engine::Text* petText = nullptr;
  engine::Node* head = nullptr;
  engine::Panel* info = nullptr;

 protected:
  void bindCommon(const char* layout, bool showBackground);
  void showRecord();
  // A rising hint on the friend screen.
  void tishiKuang(const std::string& text);
  social::RequestGate gate_;
};

class addFriends : public FriendWindow {
 public:
  static constexpr const char* kLayout = "res/Friedns/add friends.csb";
  static constexpr int kMsgAdd = 1017;
  addFriends() : FriendWindow("addFriends") {}
  void setStringAddHaoyou(const engine::Value& found);
  void setStringAddHaoyou(const std::vector<engine::Value>& list, int position);
  void NETServer(long long friendId);
  void openCard();

  // Kept only to be passed to the card; position counts from 1, and 0 means no record.
  std::vector<engine::Value> list;
  int position = 0;
  // Tells openCard whether the record came alone or out of list.
  bool searchResult = false;
  engine::Button* addButton = nullptr;

 protected:
  void onCreate() override;
};

class confrimFriends : public FriendWindow {
 public:
  static constexpr const char* kLayout = "res/Friedns/confrim friends1.csb";
  static constexpr int kMsgAnswer = 1018;
  confrimFriends() : FriendWindow("confrimFriends") {}
  void setData(const std::vector<engine::Value>& list, int position);
  void TongyiServer(long long friendId);
  void JUjueServer(long long friendId);
  void openCard();

  engine::Button* agreeButton = nullptr;
  engine::Button* refuseButton = nullptr;

 protected:
  void onCreate() override;

 private:
  void answer(int reqType, long long friendId);
};

class vjd_myFriends : public FriendWindow {
 public:
  static constexpr const char* kLayout = "res/Friedns/my friends1.csb";
  static constexpr int kMsgGift = 1020;
  // In seconds, as tick takes off one per second: 5400 is 90 minutes.
  static constexpr long long kCooldown = 5400;
  vjd_myFriends() : FriendWindow("vjd_myFriends") {}
  void setTxtString(const std::vector<engine::Value>& list, int position);
  void Zengsong();
  void DataAdd(long long seconds);
  void huidiaotest(long long friendId);
  void ZengSongNetServer(long long friendId);
  void openCard();

  std::vector<engine::Value> list;
  int position = 0;
  // Seconds left before the next gift; never below 0, and 0 means that the gift button is shown at
  // the next tick.
  long long time = 0;
  engine::Button* giftButton = nullptr;
  engine::Panel* cooldown = nullptr;
  engine::Text* timeText = nullptr;

 protected:
  void onCreate() override;

 private:
  void tick();
};

class vjd_RoleInfo : public FriendWindow {
 public:
  static constexpr const char* kLayout = "res/Friedns/xinxi.csb";
  static constexpr int kMsgDelete = 1025;
  vjd_RoleInfo() : FriendWindow("vjd_RoleInfo") {}
  // flag true shows the add button and false the delete button.
  void setInfo(const std::vector<engine::Value>& list, int position, bool flag);
  // flag true hides the add button; false leaves it alone.
  void addData(const engine::Value& record, bool flag);
  void addRoleDonghua();
  void AddFriend(long long friendId);
  void deleteServer(long long friendId);
  void TiShiKuang(const std::string& text);

  engine::Text* levelText = nullptr;
  engine::Text* powerText = nullptr;
  engine::Text* lengthText = nullptr;
  engine::Text* missionText = nullptr;
  engine::Text* starsText = nullptr;
  engine::Panel* portrait = nullptr;
  engine::Button* addButton = nullptr;
  engine::Button* deleteButton = nullptr;
  engine::Button* backButton = nullptr;
  // Held so that the next hint can remove this one; null until the first hint.
  std::shared_ptr<engine::Node> toast;

 protected:
  void onCreate() override;

 private:
  void fill();
  // Separate from the inherited gate, which AddFriend uses, so the two requests do not share one
  // pending state.
  social::RequestGate deleteGate_;
};

}  // namespace kx
