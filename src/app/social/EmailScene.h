#pragma once
// The mail box: the waiting mail in two tabs, friend mail (a stamina point from a friend) and
// official mail (gold, diamonds or points). A claim is confirmed by the server before it is
// credited; the claimed row goes and the rows below close up.
#include <memory>
#include <string>
#include <vector>

#include "app/social/SocialCommon.h"
#include "engine/io/Json.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Button;
class Label;
class Panel;
class ScrollView;
class Sprite;
class Text;
}  // namespace engine

namespace kx {

class EmailScene : public UIBase {
 public:
  static constexpr const char* kLayout = "res/Mail/Mail.csb";
  static constexpr int kMsgMails = 1027;
  static constexpr int kMsgClaim = 1021;
  static constexpr const char* kEmptyText = "暂时没有新邮件哦！";
  static constexpr const char* kClaimRefusedText = "领取失败，请稍后再试";
  static constexpr int cellCount = 5;
  static constexpr float cellHeight = 85;
  static constexpr float offY = 5;
  static constexpr float kPitch = cellHeight + offY;
  static constexpr float kHintGap = 75;
  static constexpr float kHintStep = 2;

  EmailScene() : UIBase("EmailScene") {}

  void setParentString(double gold, double diamond);
  void NetServer();
  void FriendBtn(const std::vector<engine::Value>& list);
  void officelBtn(const std::vector<engine::Value>& list);
  void ActButtonCallback(const std::vector<engine::Value>& list);
  void UpdateCell(int index, long long amount, const std::string& kindWord);
  void UpdateCell1(int index);
  void HeiKuangMove();
  void HeiKuangMove2();
  // The tab buttons' actions.
  void showOfficial();
  void showFriends();
  // Takes a claimed mail out of the window's list and the global one.
  void forgetMail(long long uid, bool friendMail);
  void setEmptyText(bool on);
  // A refused claim: the tab's hint says so (its row stays).
  void showRefusal(bool friendMail);

  std::vector<engine::Value> friendmail;
  std::vector<engine::Value> officeemailCoin;
  std::vector<std::shared_ptr<UIBase>> friendTab;
  std::vector<std::shared_ptr<UIBase>> officalTab;
  std::vector<std::shared_ptr<engine::Node>> friendTable;
  std::vector<std::shared_ptr<engine::Node>> officalTable;
  int actType = 1;
  bool listArrived = false;

  engine::Panel* panel = nullptr;
  engine::ScrollView* list = nullptr;
  engine::Button* friendButton = nullptr;
  engine::Button* officialButton = nullptr;
  engine::Button* allButton = nullptr;
  engine::Sprite* friendSelected = nullptr;
  engine::Sprite* officialSelected = nullptr;
  engine::Sprite* friendMarker = nullptr;
  engine::Sprite* officialMarker = nullptr;
  std::shared_ptr<engine::Label> emptyText;

 protected:
  void onCreate() override;

 private:
  void addHint(std::vector<std::shared_ptr<engine::Node>>& hints, const std::string& text);
  void closeUp(std::vector<std::shared_ptr<UIBase>>& rows, int index);
  void tabLook(bool friendTab);
  social::RequestGate mailGate_;
};

// A friend mail row.
class EmailFriend : public UIBase {
 public:
  static constexpr const char* kLayout = "res/Mail/Node friend.csb";
  EmailFriend() : UIBase("EmailFriend") {}
  void setshezhi(const std::vector<engine::Value>& list, int i);
  void setRoleImage(long long head);
  void SingleNetServer(long long uid);
  void setTishi();

  int indexid = 0;
  long long emailid = 0;
  engine::Value mail;
  engine::Text* nameText = nullptr;
  engine::Node* head = nullptr;
  engine::Button* claimButton = nullptr;

 protected:
  void onCreate() override;

 private:
  EmailScene* window() const;
  social::RequestGate gate_;
};

// An official mail row.
class EmailOffical : public UIBase {
 public:
  static constexpr const char* kLayout = "res/Mail/Node official1.csb";
  EmailOffical() : UIBase("EmailOffical") {}
  void setCointxt(const std::vector<engine::Value>& list, int i);
  void netServer(long long uid);

  int index = 0;
  long long emailid = 0;
  long long amount = 0;
  long long leixing = 0;
  engine::Value mail;
  engine::Text* rankText = nullptr;
  engine::Panel* rewardPanel = nullptr;
  engine::Button* claimButton = nullptr;

 protected:
  void onCreate() override;

 private:
  EmailScene* window() const;
  social::RequestGate gate_;
};

}  // namespace kx
