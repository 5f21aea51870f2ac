#pragma once
// The endless pre-battle item panel: the store banner and one row per item of the "buyitem"
// table, the player's craft, the back button and the start button that asks the server for an
// endless fight, spends one stamina point and loads the battle.
#include <memory>
#include <vector>

#include "engine/io/Json.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Armature;
class Button;
class Panel;
class ParticleSystem;
class ScrollView;
class Sprite;
}  // namespace engine

namespace kx {

class beginScene;
class PrewarBuyCell1;

class PrewarBuyPanel : public UIBase {
 public:
  static constexpr const char* kClassName = "PrewarBuyPanel";
  static constexpr const char* kLayout = "res/Item buy interface/Item buy interface.csb";
  static constexpr const char* kStaminaImage = "res/Image resources/Public interface/mainmeun/zhujiemian_image_tili.png";
  static constexpr const char* kTrailParticle = "tilituowei.plist";
  static constexpr const char* kBurstParticle = "zhuangbeishengji.plist";
  static constexpr const char* kNoStaminaText = "体力不足！";
  static constexpr int kFightMsg = 1003;
  static constexpr int kEndlessFight = 1;
  static constexpr float kBannerSlot = 97;
  static constexpr float kRowPitch = 81;

  PrewarBuyPanel() : UIBase(kClassName) {}

  // Stores the hub menu, hides its main panel and builds the list.
  void setParent(const std::shared_ptr<engine::Node>& opener) override;
  void setData();
  // The start request and what follows it.
  void NETServer();
  void setPet();
  beginScene* menu() const;
  bool isStarting() const { return starting_; }

  std::vector<engine::Value> data;
  engine::Panel* panelJiRong = nullptr;
  engine::ScrollView* scrollView = nullptr;
  engine::Button* buttonKaiShi = nullptr;
  engine::Button* buttonFanhui = nullptr;
  std::shared_ptr<engine::Sprite> tilisp;
  std::shared_ptr<engine::ParticleSystem> particle;
  std::shared_ptr<engine::ParticleSystem> particle2;
  std::shared_ptr<engine::Armature> craft;
  std::shared_ptr<engine::Armature> craftPet;
  std::vector<std::shared_ptr<PrewarBuyCell1>> cells;
  std::shared_ptr<engine::Node> heiKuang;

 protected:
  void onCreate() override;

 private:
  void playStartEffect();
  void loadBattle();

  bool starting_ = false;
  bool leaving_ = false;
};

// Seconds left of the owned timed item (0 when none is owned or its time is up).
long long timedItemSecondsLeft();
// Carries the time the timed item has run since `buyItemManager.curtime` into its entry and
// restarts the count from now.
void syncTimedItem();
// The stage-skip start needs a timed item with time left: clears the choice otherwise.
void checkStageSkip();

}  // namespace kx
