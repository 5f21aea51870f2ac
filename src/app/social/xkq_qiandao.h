#pragma once
// The seven-day sign-in popup, the login-reward popup that follows a successful claim and its
// reward cells, which add the day's rewards to the player record as they are built.
#include <memory>
#include <vector>

#include "app/social/SocialCommon.h"
#include "engine/io/Json.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Button;
class Panel;
class Sprite;
class Text;
}  // namespace engine

namespace kx {

class xkq_qiandao : public UIBase {
 public:
  static constexpr const char* kLayout = "res/xkq_Resource/xkq_csb/xkq_qiandao/Login rewards.csb";
  static constexpr int kMsgClaim = 1005;
  static constexpr int kDays = 7;

  xkq_qiandao() : UIBase("xkq_qiandao") {}

  void yijian(long long day);
  // Puts the "今日" marker over the day to claim; hidden when there is none.
  void markToday(long long day);
  void sevenLibao();
  void claim();
  void OkCallback();
  void Gift();
  void RemoveSelf();

  long long todayQiandao = 0;
  engine::Panel* panel = nullptr;
  engine::Sprite* days[kDays] = {};
  engine::Sprite* boxes[kDays] = {};
  engine::Text* rewards[kDays] = {};
  engine::Text* todayMark = nullptr;
  engine::Button* okButton = nullptr;
  std::vector<std::shared_ptr<engine::Node>> stamps;
  std::shared_ptr<UIBase> gift;

 protected:
  void onCreate() override;

 private:
  social::RequestGate gate_;
};

class wz_Gift;

class wz_getGift : public UIBase {
 public:
  static constexpr const char* kLayout = "res/Login rewards/jiangliwupin.csb";
  static constexpr float kPitch = 100;

  wz_getGift() : UIBase("wz_getGift") {}

  void initData(long long day);
  const engine::Value* getJson(long long day) const;
  void setGifttype();
  void addGift(int kind);
  void initShow();
  void OkCallback();

  engine::Value row;
  std::vector<std::shared_ptr<wz_Gift>> cells;
  engine::Panel* panel = nullptr;
  engine::Panel* cellPanel = nullptr;
  engine::Sprite* smallFloor = nullptr;
  engine::Sprite* largeFloor = nullptr;
  engine::Button* okButton = nullptr;

 protected:
  void onCreate() override;

 private:
  bool closing_ = false;
};

class wz_Gift : public UIBase {
 public:
  static constexpr const char* kLayout = "res/Login rewards/Nodejingli.csb";

  wz_Gift() : UIBase("wz_Gift") {}

  void initData(const engine::Value& row, int kind);
  void setGift(int kind);
  void addEquip();
  void addMeterial();
  void addItem();
  void addVantage();
  void addGold();
  void addDiamong();

  engine::Value row;
  int kind = 0;
  engine::Sprite* goldIcon = nullptr;
  engine::Sprite* diamondIcon = nullptr;
  engine::Text* amountText = nullptr;
  std::shared_ptr<engine::Node> picture;

 protected:
  void onCreate() override;

 private:
  void putPicture(const std::string& image);
};

// A popup over the design table `xkq_qiandao` that shows one day's rewards; it grants nothing
// and no screen opens it.
class xkq_getGift : public UIBase {
 public:
  static constexpr const char* kLayout = "res/xkq_Resource/xkq_csb/xkq_qiandao/xkq_getGift.csb";
  static constexpr const char* kFrame = "res/Image resources/xkq_qiandao/huode_image_wupinkuang.png";
  static constexpr int kPerRow = 4;
  static constexpr float kPitch = 100;
  static constexpr float kRowGap = 110;

  xkq_getGift() : UIBase("xkq_getGift") {}

  void giftInfo(long long day);
  void OkCallback();

  std::vector<std::shared_ptr<engine::Node>> entries;
  engine::Panel* panel = nullptr;
  engine::Panel* giftPanel = nullptr;
  engine::Sprite* smallBackground = nullptr;
  engine::Sprite* largeBackground = nullptr;
  engine::Node* title = nullptr;
  engine::Button* okButton = nullptr;

 protected:
  void onCreate() override;

 private:
  bool closing_ = false;
};

}  // namespace kx
