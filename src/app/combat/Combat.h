#pragma once
// The battle's head-up display: HP bar with its overlay and low-HP warning, medal, score and
// combo counters, the boss meter, the portrait, the laser skill button with its charge gauge,
// the adventure star tasks, the pause button, the boss warning and the HUD shake. The run
// controller creates it, adds it at z order 5 and links itself with `setParent`; every number
// shown is pushed in from outside.
#include <memory>
#include <string>

#include "engine/actions/Action.h"
#include "engine/io/Json.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Armature;
class Button;
class ImageView;
class LabelAtlas;
class LoadingBar;
class Panel;
class Sprite;
class Text;
}  // namespace engine

namespace kx {

class CombatHost;
class FinishStarCell;
class StarCell;
class xkq_HpDonghua;

class Combat : public UIBase {
 public:
  static constexpr const char* kLayoutFile = "res/Combat interface/Combat interface.csb";
  static constexpr const char* kMedalAtlas = "res/Image resources/Racing modes and settlement/jiesuan_num_jinbi.png";
  static constexpr const char* kComboAtlas = "res/Image resources/Combat interface/zhandouzhong_num_lianji.png";
  static constexpr const char* kPortraitPrefix = "res/Image resources/Combat interface/zhandouzhong_image_touxiang";
  static constexpr double kTimerSeconds = 1;
  static constexpr int kSkillStep = 2;         // per cent a second while charging
  static constexpr double kFreezeSeconds = 3;  // the laser's field freeze
  static constexpr double kFireOffSeconds = 5;
  static constexpr double kLowHpRatio = 0.3;

  Combat() : UIBase("Combat") {}
  static std::shared_ptr<Combat> create() { return UIBase::create<Combat>(); }

  // Keeps the run controller; its operations are reached when it is a `CombatHost`.
  void setParent(const std::shared_ptr<engine::Node>& controller) override;
  // The controller's HUD operations, or null when the parent has none.
  CombatHost* host() const;

  void updateHp(double hp, double maxHp);
  void updateScore(long long number);
  void updateStar(long long number);
  void updateCombo(long long number);
  void updateBossMeter(double scrolled, double length);
  void updateActorMeter(double metres);
  void updateWarmBlood(double value, double maximum);
  void endboss(bool showEnd, bool showBoss, bool showDistance);
  void setBosstime(bool flag) { bosstime = flag; }
  void jiangli1(bool flag) { jiangli = flag; }
  void JNcd();
  void ButtonShanguang();
  void createBossLaixiAni();
  void zhendong(int repeats, float amplitude);
  void zhendongstop();
  void pause();
  // True while the main panel swallows touches (the death sprint): the HUD's buttons do nothing.
  bool touchesHeld() const;
  void setStar();
  void updateSkill();

  // Widgets of the layout.
  engine::Panel* panel = nullptr;
  engine::Node* endBG = nullptr;
  engine::Node* bossbg = nullptr;
  engine::Panel* meterpanel = nullptr;
  engine::Node* txBg = nullptr;
  engine::Button* buttonKaiShi = nullptr;
  engine::Node* skillBarBG = nullptr;
  engine::LoadingBar* skillBar = nullptr;
  engine::Button* skillBtn = nullptr;
  engine::LoadingBar* hpPrg = nullptr;
  engine::Node* hpBg = nullptr;
  engine::Node* HpBlackBg = nullptr;
  engine::LoadingBar* bossMeter = nullptr;
  engine::Node* dian = nullptr;
  engine::Node* bgbossmeter = nullptr;
  engine::Panel* panel2 = nullptr;
  engine::Node* combot = nullptr;
  engine::Text* actorHp = nullptr;
  engine::LoadingBar* WarmBlood = nullptr;
  engine::Text* WarmBloodNum = nullptr;

  // Nodes the HUD adds.
  std::shared_ptr<engine::LabelAtlas> startxt;
  std::shared_ptr<engine::LabelAtlas> scoretxt;
  std::shared_ptr<engine::LabelAtlas> combotxt;
  std::shared_ptr<engine::Armature> shanguang;
  std::shared_ptr<engine::Armature> guangquan;
  std::shared_ptr<kx::xkq_HpDonghua> xkq_HpDonghua;
  std::shared_ptr<engine::Sprite> tx;
  std::shared_ptr<StarCell> starCell;
  std::shared_ptr<FinishStarCell> finishStar;
  std::shared_ptr<engine::Armature> armature;  // the boss warning, made at the first warning

  // State.
  int percent = 100;
  bool skillstate = true;
  bool jiangli = false;
  bool bosstime = false;
  bool isPlay = false;
  engine::Value levelStaticData;  // the level's row of "mission" (adventure), else null
  bool isOpenStar1 = false;
  bool isOpenStar2 = false;
  bool isOpenStar3 = false;
  long long currentScore = 0;
  long long currentComboNum = 0;
  long long currentCloseMonsterNum = 0;

 protected:
  void onCreate() override;

 private:
  void bindWidgets();
  void setUpSkillButton();
  void setUpAdventure();
  void onSkillPressed();
  void setSkillArmed(bool armed);
  void playBossWarningStep();
  std::shared_ptr<engine::LabelAtlas> addCounter(engine::Node* holder, const std::string& place,
                                                 const char* atlas, float glyphWidth, float glyphHeight);

  engine::ActionPtr hpBlink_;
};

}  // namespace kx
