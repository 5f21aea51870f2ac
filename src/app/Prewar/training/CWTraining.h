#pragma once
// The pet's upgrade screen in the hub: its figures, the upgrade (message 1023), the deploy and
// withdraw of the pet for battle (message 1030) and two preview pets firing.
#include <memory>

#include "app/Prewar/training/TrainingScreen.h"

namespace kx {

class Pet;

class CWTraining : public TrainingScreen {
 public:
  static constexpr const char* kLayout = "res/Role selection/Role selection CW1.csb";
  static constexpr int kUpgradeMsg = 1023;
  static constexpr int kDeployMsg = 1030;
  static constexpr float kShotLimit = 900;

  CWTraining();
  static std::shared_ptr<CWTraining> create() { return UIBase::create<CWTraining>(); }

  void deploy();
  void withdraw();

  std::shared_ptr<Pet> pet1;
  std::shared_ptr<Pet> pet2;
  engine::Button* deployBtn = nullptr;
  engine::Button* withdrawBtn = nullptr;

 protected:
  void createUnit() override;
  double computePower() const override;
  void storeStats() override;
  void afterShow() override;

 private:
  void showDeployButtons();
  void report();
  void showGuide();
  void showStep11();
};

}  // namespace kx
