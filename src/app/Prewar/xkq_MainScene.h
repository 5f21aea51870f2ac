#pragma once
// The top bar: hosts the sub-screens of the hub by their code (tasks, settings, leaderboard,
// equipment, the three exchanges, mail, friends), shows gold, diamonds and stamina, bounces its
// mail button while mail waits, and closes by the rule of the last code it recorded. Its opener
// adds it, calls `setBtnType` and then, from the hub, `setParent`.
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "app/Prewar/HubStamina.h"
#include "app/views/HubLinks.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Armature;
class Button;
class LabelAtlas;
class Panel;
}  // namespace engine

namespace kx {

// The sub-screens a top bar hosts, by code.
namespace SubScreenCode {
inline constexpr int Tasks = 1;
inline constexpr int Settings = 2;
inline constexpr int Leaderboard = 3;
inline constexpr int Equipment = 4;
inline constexpr int LevelMap = 5;
inline constexpr int GoldExchange = 7;
inline constexpr int DiamondPacks = 8;
inline constexpr int StaminaExchange = 9;
inline constexpr int Mail = 10;
inline constexpr int Friends = 11;
}  // namespace SubScreenCode

class xkq_MainScene : public UIBase, public TopBarLinks {
 public:
  static constexpr const char* kClassName = "xkq_MainScene";
  static constexpr const char* kLayout = "res/Public interface/mainmeun/mainmeun2.csb";
  static constexpr const char* kGoldAtlas = "res/Image resources/Racing modes and settlement/jiesuan_num_jinbi.png";
  static constexpr const char* kTimeAtlas = "res/ziyuan/jiesuan_num_jinbi.png";

  xkq_MainScene() : UIBase(kClassName) {}

  // TopBarLinks
  void setBtnType(int subScreenCode) override;
  void setStringGold(double gold) override;
  void setStringDimand(double diamonds) override;
  void upData() override;
  void HaoyouScene() override;
  void CLoseCallBack1() override;
  engine::Node* backButtonNode() override;

  // Stores the opener and, when given, the close callback.
  void setParent(const std::shared_ptr<engine::Node>& opener) override;
  void setParent(const std::shared_ptr<engine::Node>& opener, std::function<void()> closeCallback);
  // The back button's close rule.
  void CLoseCallBack();
  // Kind 1 adds to the shown diamonds, kind 3 to the shown gold; kind 2 does nothing.
  void updataResNumber(int kind, double amount);
  // Hides the hosted screens except the settings popup; forgets the equipment screen.
  void setmenuChange();
  void showCurPower(long long n) { stamina_.showCurPower(n); }
  void recoverPower(long long n) { stamina_.recoverPower(n); }
  // The hosted sub-screen of a code, if created.
  UIBase* subScreen(int code) const;
  // A dialog is open over the hosted screens (one of theirs that dims, or the settings popup):
  // it takes the taps meant for the bar, which stays drawn above it.
  bool dialogOpen() const;

  engine::Panel* minSceneVector = nullptr;
  engine::Node* bg = nullptr;
  std::shared_ptr<engine::LabelAtlas> GoldNumber;
  std::shared_ptr<engine::LabelAtlas> DiamondNumber;
  std::shared_ptr<engine::LabelAtlas> labelTime;
  std::array<engine::Node*, 5> roleEnergy{};
  engine::Button* backButton = nullptr;
  engine::Button* buyPowerButton = nullptr;
  engine::Button* buyGoldsButton = nullptr;
  engine::Button* buyDiamondButton = nullptr;
  engine::Button* mailButton = nullptr;
  engine::Button* setButton = nullptr;
  std::optional<int> type;  // the recorded code
  std::function<void()> callback;

 protected:
  void onCreate() override;

 private:
  void tick();
  void closeAfter(double seconds);

  std::map<int, std::shared_ptr<UIBase>> screens_;
  std::shared_ptr<engine::Node> dialogGuard_;  // above the strip, it holds the bar's buttons
  StaminaStrip stamina_;
  MailBounce mail_{0.5f};
  bool levelMapMode_ = false;
  bool closeScheduled_ = false;
};

}  // namespace kx
