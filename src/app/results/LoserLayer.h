#pragma once
// The defeat window of an adventure level, alone in the scene "LoserScene": it leads to the
// hero or pet upgrade in the hub, the equipment screen over itself, the level map, or a retry
// of the same level through the retry dialog.
#include <memory>

#include "kxcore/manager/UIBase.h"

namespace engine {
class Button;
class Panel;
class Scene;
}  // namespace engine

namespace kx {

class LoserLayer : public UIBase {
 public:
  static constexpr const char* kLayoutFile = "res/Racing modes and settlement/lose M.csb";
  static constexpr const char* kSceneName = "LoserScene";
  static constexpr const char* kRetryText = "重新挑战需要再次扣减体力!";
  static constexpr double kSceneFade = 0.05;
  static constexpr double kHubFade = 0.5;
  static constexpr double kMapFade = 0.1;
  static constexpr int kEquipmentCode = 4;

  LoserLayer() : UIBase("LoserLayer") {}
  static std::shared_ptr<LoserLayer> create() { return UIBase::create<LoserLayer>(); }
  // A new scene "LoserScene" holding a new defeat window, entered with its fade.
  static std::shared_ptr<engine::Scene> enterScene();

  void onHeroUpgrade();
  void onPetUpgrade();
  void onEquipment();
  void onReturn();
  void onRetry();

  engine::Panel* panel = nullptr;
  engine::Button* heroBtn = nullptr;
  engine::Button* petBtn = nullptr;
  engine::Button* equipBtn = nullptr;
  engine::Button* returnBtn = nullptr;
  engine::Button* retryBtn = nullptr;

 protected:
  void onCreate() override;

 private:
  // Enters a new hub and opens one of its upgrade screens right after the switch started.
  void toHub(bool hero);
  void bindButton(engine::Button*& field, const char* name, void (LoserLayer::*action)());
};

}  // namespace kx
