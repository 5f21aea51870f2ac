#pragma once
// The login screen: a short intro, the server box, the device's account identity read from
// its file, and the start button that chooses the road into the game (login and hub load,
// the teaching battle of a first run, or account creation). It also supplies the re-login of
// the game-server client and the resume point of the newbie guide.
#include <memory>
#include <string>

#include "engine/io/Json.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Button;
class Panel;
class ParticleSystem;
class Sprite;
}  // namespace engine

namespace kx {

class EnterGame;

class LoginLayer : public UIBase {
 public:
  static constexpr const char* kLayout = "res/denglu/denglu.csb";
  static constexpr const char* kParticleFile = "res/ziyuan/lizi/denglujiemianlizi.plist";
  static constexpr const char* kBusyArmatureFile = "res/ziyuan/jiazai_tubiao/jiazai_tubiao.ExportJson";
  static constexpr int kChannel = 6173;
  static constexpr int kLoginRefused = 2;
  static constexpr const char* kLoginFailedText = "登录失败，请稍后再试";

  LoginLayer() : UIBase("LoginLayer") {}

  // The intro: figures slide in, the logo and the start button pop up, the particles grow.
  void runMyAction();
  // The start button's road; runs again on every tap.
  void ResNetData();

  // Logs in again with the stored identity; on success sets the new token and resends what met
  // the expired login. Nothing is sent without an identity.
  static void reLogin();
  // Turns the guide step the server holds into the resume point of the newbie guide.
  static void setGuideStep(long long step);
  // Both members present (0 counts as present).
  static bool hasIdentity(const engine::Value& channel);

  engine::Panel* panelJiRong = nullptr;
  engine::Sprite* role2 = nullptr;  // right-hand figure
  engine::Sprite* role1 = nullptr;  // left-hand figure
  engine::Sprite* name = nullptr;   // title logo
  engine::Sprite* xuanqu = nullptr;
  engine::Button* button = nullptr;  // start
  std::shared_ptr<engine::ParticleSystem> Particle;
  std::shared_ptr<EnterGame> enterGame;
  std::shared_ptr<engine::Node> heiKuang;  // the toast on show

 protected:
  void onCreate() override;

 private:
  void bindWidgets();
  void prepareIntro();
  void readIdentity();
  void onLoginReply(const engine::Value& reply);
  void fetchPlayer();
  void startLoading(int mode);

  engine::Vec2 role1Home_;
  engine::Vec2 role2Home_;
};

}  // namespace kx
