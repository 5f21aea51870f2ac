#pragma once
// The friend screen: the player's friends, recommended players and waiting requests in three
// tabs from one friend-list reply, and a search by player id. The rows and role cards of
// FriendRows.h send the other friend requests.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/social/SocialCommon.h"
#include "engine/io/Json.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Button;
class KeyListener;
class Label;
class Panel;
class ScrollView;
class Sprite;
class Text;
class TextField;
}  // namespace engine

namespace kx {

class TiShiLayer;

class friends : public UIBase {
 public:
  static constexpr const char* kLayout = "res/Friedns/friends.csb";
  static constexpr int kMsgList = 1016;
  static constexpr int kMsgSearch = 1019;
  static constexpr size_t kMaxSearchBytes = 12;
  static constexpr float kRowPitch = 88;
  static constexpr float kHintStep = 3;
  static constexpr const char* kNoFriends = "当前还没有好友，快去添加好友哦！";
  static constexpr const char* kNoRequests = "当前没有未处理的好友请求！";
  static constexpr const char* kTooLong = "名字过长，请重新输入！";
  static constexpr const char* kEmpty = "用户名不能为空！";
  static constexpr const char* kNotFound = "无此ID信息！";

  friends() : UIBase("friends") {}

  void SRWaddCell(const std::vector<engine::Value>& list, size_t count, bool searchResult = false);
  void MYfriendServer();
  void NETServer();
  void FriendShenqing();
  void search();
  void NetSearch(const std::string& text);
  void tishiKuang(const std::string& text);
  void Tishi();
  void deleteFriendUpdate(long long) {}
  // The tab buttons' actions: 1 my friends, 2 recommended, 3 requests.
  void chooseTab(int tab);
  void deleteLastCharacter();
  // A search text that is a player id: 1 to 12 decimal digits that fit the id field.
  static std::optional<long long> searchIdOf(const std::string& text);

  int btnType = 1;
  std::vector<std::shared_ptr<engine::Node>> tishiTab;
  // The lists of the last friend-list reply.
  std::vector<engine::Value> friendsList;
  std::vector<engine::Value> recommended;
  std::vector<engine::Value> invited;
  std::vector<std::shared_ptr<UIBase>> rows;

  engine::Panel* panel = nullptr;
  engine::ScrollView* list = nullptr;
  engine::TextField* field = nullptr;
  engine::Text* ownId = nullptr;
  engine::Sprite* mark = nullptr;
  engine::Button* searchButton = nullptr;
  engine::Button* tabButtons[3] = {};
  engine::Sprite* tabLights[3] = {};
  std::shared_ptr<engine::Label> lab2;
  std::shared_ptr<TiShiLayer> notice;

 protected:
  void onCreate() override;

 private:
  void tabLook(int tab);
  void askList(std::function<void(const engine::Value&)> onReply);
  std::shared_ptr<engine::KeyListener> keys_;
  social::RequestGate searchGate_;
};

}  // namespace kx
