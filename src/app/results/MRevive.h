#pragma once
// The adventure revive offer: the endless offer's design with the level's three star tasks,
// the click sound and the revive counter; its bubble sets monsters dying without a drop and its
// count ends on the defeat screen.
#include "app/combat/UICombatLayer.h"
#include "app/results/Revive.h"

namespace engine {
class Text;
}

namespace kx {

class MRevive : public ReviveOffer {
 public:
  static constexpr const char* kLayout = "res/Revive/Revive M.csb";

  MRevive() : ReviveOffer("MRevive") {}

  // The three task texts with the level's thresholds.
  void setData();
  // Shows the star mark of each task already met in this run.
  void setStartNum(const UICombatLayer::StarFlags& flags);

  engine::Text* taskTexts[3] = {nullptr, nullptr, nullptr};
  engine::Node* starMarks[3] = {nullptr, nullptr, nullptr};

 protected:
  void onCreate() override;
  void onTapExtra() override;
  void onSuccessExtra() override;
  void bubbleHitsMonster(Monster& monster) override;
  void handOver() override;
};

}  // namespace kx
