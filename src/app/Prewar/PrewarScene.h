#pragma once
// The hub status panel: the player's name, head, level, experience, gold, diamonds, points,
// combat power and stamina; the mailbox, settings and exchange buttons; the folding info panel.
#include <array>
#include <functional>
#include <memory>

#include "app/Prewar/HubStamina.h"
#include "app/views/HubLinks.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Armature;
class Button;
class LabelAtlas;
class LoadingBar;
class Panel;
class Text;
}  // namespace engine

namespace kx {

class xkq_MainScene;

class PrewarScene : public UIBase, public HubStatusLinks {
 public:
  static constexpr const char* kClassName = "PrewarScene";
  static constexpr const char* kLayout = "res/Public interface/mainmeun/mainmeun1.csb";
  static constexpr const char* kAtlas = "res/ziyuan/jiesuan_num_jinbi.png";
  static constexpr const char* kHeadPrefix = "res/ziyuan/userNames/yuantouxiang00";
  static constexpr double kTickSeconds = 0.1;

  PrewarScene() : UIBase(kClassName) {}

  // HubStatusLinks
  void setCoinFunc() override;
  void setjifen() override;
  void zhandouli() override;

  // Kind 1: diamonds from the top bar's numbers; kind 3: gold; any other kind does nothing.
  void changeResNumbers(int kind, double value);
  void infobtn1fun();
  void infobtn2fun();
  void setXIanshi();
  void showCurPower(long long n) { stamina_.showCurPower(n); }
  void recoverPower(long long n) { stamina_.recoverPower(n); }
  void upMailResMesg() { mail_.upMailResMesg(); }
  void mailAction() { mail_.mailAction(); }
  // One tick of the panel's timer: the mail refresh, the stamina countdown and the figures of
  // the player record as they are now.
  void tick();
  void setLoadDataCallback(std::function<void()> fn) { loadDataCallback_ = std::move(fn); }

  engine::Panel* panelJiRong = nullptr;
  engine::Text* labelMingZi = nullptr;
  engine::Text* level = nullptr;
  engine::Text* RoleExp = nullptr;
  engine::Text* NeedExp = nullptr;
  engine::LoadingBar* LoadingBar = nullptr;
  engine::Text* jifen = nullptr;
  engine::Text* zhandouli_txt = nullptr;
  std::shared_ptr<engine::LabelAtlas> labelShuYi;  // gold
  std::shared_ptr<engine::LabelAtlas> labelShuEr;  // diamonds
  std::shared_ptr<engine::LabelAtlas> labelTime;
  std::array<engine::Node*, 5> roleEnergy{};
  engine::Node* head = nullptr;  // the portrait, when the head id has one
  engine::Panel* infopanel = nullptr;
  engine::Button* infobtn = nullptr;
  engine::Button* infobtn2 = nullptr;
  std::shared_ptr<engine::Armature> hongludeng;
  engine::Node* panel3 = nullptr;
  engine::Button* buttonMailbox = nullptr;
  engine::Button* buttonSheZhi = nullptr;
  engine::Button* buttonJiaYi = nullptr;
  engine::Button* buttonJiaEr = nullptr;
  engine::Button* buttonJiaSan = nullptr;
  std::shared_ptr<UIBase> setup;  // the settings popup, once created
  std::shared_ptr<kx::xkq_MainScene> xkq_MainScene;

 protected:
  void onCreate() override;

 private:
  void bindButtons();
  void showHead();
  void showExperience();
  void openTopBar(int code);

  StaminaStrip stamina_;
  MailBounce mail_{0.3f};
  std::function<void()> loadDataCallback_;
};

}  // namespace kx
