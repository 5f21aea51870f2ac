#pragma once
// The hub's main menu: the two mode buttons drawn by their armatures, the hero and pet figures,
// the buttons to the upgrade panels (opened in place), the task, leaderboard, equipment and
// friend screens (each in a new top bar), the status panel, the hub's guide steps, the entry
// requests for the task and friend marks and the sign-in popup.
#include <functional>
#include <memory>

#include "app/views/HubLinks.h"
#include "engine/base/Vec2.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Armature;
class Button;
class ImageView;
class Panel;
class Sprite;
class Widget;
}  // namespace engine

namespace kx {

class PrewarScene;
class xkq_MainScene;

class beginScene : public UIBase, public HubMenuLinks {
 public:
  static constexpr const char* kClassName = "beginScene";
  static constexpr const char* kLayout = "res/main interface/main interface.csb";
  static constexpr const char* kSparkle = "res/ziyuan/beijingshanguang/beijingshanguang.plist";
  static constexpr const char* kEndlessLockedText = "无尽模式只有通过冒险模式第四关才能开启！";
  static constexpr int kEndlessOpenLevel = 5;  // open levels once the fourth level is won
  static constexpr int kTaskListMsg = 1031;
  static constexpr int kFriendListMsg = 1016;

  beginScene() : UIBase(kClassName) {}

  // HubMenuLinks
  HubStatusLinks* statusPanel() override;
  void guideOrLogin() override;
  void changeNext() override;
  void FriendScene() override;
  void RoleShengji() override;
  void CWshengji() override;
  engine::Node* backBtnNode() override;

  void backfun();
  // Points, gold, diamonds and experience of the status panel.
  void setCoinData();
  // Kind 1: shows the task mark when a task state is true; other kinds do nothing.
  void tishitanhao(int kind);
  void changeResNumbers(int kind, double value);
  // Shows the status panel's section again once the endless item panel closes.
  void setpanelxianshi();
  // The small pet beside the hero shows exactly when a pet is deployed.
  void setPet();
  // Opens the sign-in popup (at most one at a time).
  void xkq_qiandao();
  // Step 31 on the endless button, without the login condition; step 23 at once.
  void nextGuide();
  void createGuide();
  void trianingState(bool hero, bool pet);

  std::shared_ptr<PrewarScene> prewarscene;
  std::shared_ptr<UIBase> person;   // hero upgrade panel, once opened
  std::shared_ptr<UIBase> chongwu;  // pet upgrade panel, once opened
  int actorid = 1;
  bool juesestate = true;
  bool chongwustate = false;
  std::shared_ptr<kx::xkq_MainScene> xkq_MainScene;  // the top bar last opened here
  std::shared_ptr<UIBase> qiandao;                   // the sign-in popup, once opened

  engine::Panel* panelJiRong = nullptr;
  std::shared_ptr<engine::Node> heiKuang;  // the menu's toast
  engine::Button* maoxianBtn = nullptr;   // adventure
  engine::Button* wujinBtn = nullptr;     // endless
  engine::Button* roleBtn = nullptr;
  engine::Button* petBtn = nullptr;
  engine::Button* renwuBtn = nullptr;     // tasks
  engine::Button* paihangBtn = nullptr;   // leaderboard
  engine::Button* zhuangbeiBtn = nullptr; // equipment
  engine::Button* haoyouBtn = nullptr;    // friends
  engine::Button* shopBtn = nullptr;
  engine::Button* backBtn = nullptr;
  engine::Node* renwuTishi = nullptr;
  engine::Node* HaoyouTianHaoSp = nullptr;
  std::shared_ptr<engine::Armature> maoxianArmature;
  std::shared_ptr<engine::Armature> wujinArmature;
  std::shared_ptr<engine::Node> heroFigure;  // image and armature of the hero
  std::shared_ptr<engine::Node> petFigure;   // image and armature of the big pet
  std::shared_ptr<engine::Armature> smallPet;

 protected:
  void onCreate() override;

 private:
  void loadDH();
  void training();
  void dressModeButtons();
  void bindButtons();
  void sendEntryRequests();
  void openTopBar(int code, bool centred, std::function<void()> closeCallback = {});
  void openUpgradePanel(std::shared_ptr<UIBase>& panel, const char* className, bool hero);
  void moveModeArmatures(bool out);
  void setModeButtonsEnabled(bool on);
  void showStep(engine::Node* target, int step, std::function<void()> done = {});
  void showStepLater(engine::Node* target, int step, double seconds);
  void tintModeButton(engine::Widget* button, const std::shared_ptr<engine::Armature>& armature);

  engine::Vec2 maoxianHome_;
  engine::Vec2 wujinHome_;
  bool leaving_ = false;
  bool qiandaoScheduled_ = false;
};

}  // namespace kx
