#pragma once
// The adventure settlement's shell: the backdrop and intro of the endless settlement, the hub
// music, and the figures window `MsettleUi` as its child `settleui`.
#include <memory>

#include "app/results/MsettleUi.h"
#include "app/results/SettleShell.h"

namespace kx {

class Msettle : public SettleShell {
 public:
  Msettle() : SettleShell("Msettle") {}

  void setData(const engine::Value* request, const engine::Value& reply) { settleui->setData(request, reply); }
  void setStarShow(const engine::Value* request) { settleui->setStarShow(request); }
  void setScore(double score, double combo, double medals) { settleui->setScore(score, combo, medals); }

  std::shared_ptr<MsettleUi> settleui;

 protected:
  void onCreate() override;
  void addFigures() override {
    settleui = UIBase::create<MsettleUi>();
    addChild(settleui, 1);
  }
  void startFigures() override { settleui->showAction(); }
};

}  // namespace kx
