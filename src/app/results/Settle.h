#pragma once
// The endless settlement's shell: the backdrop and intro, with the figures window `SettleUi`
// as its child `settleui`. The battle feeds it the run's figures through the setters.
#include <memory>

#include "app/results/SettleShell.h"
#include "app/results/SettleUi.h"

namespace kx {

class Settle : public SettleShell {
 public:
  Settle() : SettleShell("Settle") {}

  void updateCoinText(double n) { settleui->updateCoinText(n); }
  void updateRankingText(double n) { settleui->updateRankingText(n); }
  void updateCoinPlus(double n) { settleui->updateCoinPlus(n); }
  void updateScorePlus(double n) { settleui->updateScorePlus(n); }
  void updateHighScore(double n) { settleui->updateHighScore(n); }
  void updateCombatScore(double n) { settleui->updateCombatScore(n); }
  void updateComboScore(double n) { settleui->updateComboScore(n); }
  void updateFlayMeter(double n) { settleui->updateFlayMeter(n); }
  void updateGradePlus(double n) { settleui->updateGradePlus(n); }
  void updateStarScore(double n) { settleui->updateStarScore(n); }

  std::shared_ptr<SettleUi> settleui;

 protected:
  void onCreate() override { buildShell(); }
  void addFigures() override {
    settleui = UIBase::create<SettleUi>();
    addChild(settleui, 1);
  }
  void startFigures() override { settleui->showAction(); }
};

}  // namespace kx
