#pragma once
// The hero's upgrade screen in the hub: its figures, the upgrade (message 1004), a preview of
// the hero firing and a demonstration of its laser skill.
#include <memory>

#include "app/Prewar/training/TrainingScreen.h"

namespace engine {
class Armature;
class LayerColor;
}  // namespace engine

namespace kx {

class Role;

class RoleTraining : public TrainingScreen {
 public:
  static constexpr const char* kLayout = "res/Role selection/Role selection.csb";
  static constexpr int kUpgradeMsg = 1004;
  static constexpr double kVolleySeconds = 0.2;
  static constexpr double kShotTick = 0.01;
  static constexpr float kShotLimit = 904;
  static constexpr double kSkillDemoSeconds = 2.65;

  RoleTraining();
  static std::shared_ptr<RoleTraining> create() { return UIBase::create<RoleTraining>(); }

  // The skill button: a laser demonstration over the dimmed preview.
  void playSkillDemo();
  // One cannon of the demo at (x, y) in panel space; kind 1 the main one, kind 2 a side one.
  void AddSkill(float x, float y, float scale, int kind);

  std::shared_ptr<Role> role;
  engine::Button* skillBtn = nullptr;
  std::shared_ptr<engine::LayerColor> skillShade;

 protected:
  void createUnit() override;
  double computePower() const override;
  void storeStats() override;

 private:
  void volley();
  void showGuide();
};

}  // namespace kx
