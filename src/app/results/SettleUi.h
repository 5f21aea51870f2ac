#pragma once
// The endless settlement's figures: the parts of the run's score, the final score with the
// equipment score bonus, the medal gold and the distance; the run's report (1010), the
// experience count-up and the level-up; the ways back to the hub or into a retry. While the
// first guide runs it credits no gold, reports nothing and leads into account creation.
#include <memory>

#include "app/results/SettleFigures.h"

namespace engine {
class Panel;
class Text;
}  // namespace engine

namespace kx {

class SettleUi : public SettleFigures {
 public:
  static constexpr int kLevelUpZ = 999;
  static constexpr const char* kLayout = "res/Racing modes and settlement/Racing modes and settlement_1.csb";
  static constexpr const char* kLoginBackground = "res/denglu/beijinghebing.png";
  static constexpr int kResultMsg = 1010;
  static constexpr double kMetreScore = 3.4;
  static constexpr double kExpCountInterval = 0.0001;
  static constexpr int kGuideStep = 4;
  static constexpr double kHubFade = 0.5;

  SettleUi() : SettleFigures("SettleUi") {}
  int levelUpZ() const override { return kLevelUpZ; }

  // The setters the battle calls (see Settle).
  void updateCombatScore(double score);
  void updateComboScore(double points);
  void updateFlayMeter(double metres);
  void updateStarScore(double points);
  void updateGradePlus(double value);
  void updateRankingText(double rank);
  void updateHighScore(double value);
  void updateCoinText(double) {}
  void updateCoinPlus(double) {}
  void updateScorePlus(double) {}

  // The frame event's show: report, fades, score roll, buttons.
  void showAction();
  // The run's report (1010) and its reply.
  void NETServer();
  void onResult(const engine::Value& reply);

  double lastScore = 0;
  double highscore = 0;
  double flaymeter = 0;
  double add_score = 0;
  double add_coin = 0;
  long long jichuLevel = 0;
  long long medalGold = 0;

  engine::Panel* expPanel = nullptr;
  engine::TextAtlas* highScoreLabel = nullptr;

 protected:
  void onCreate() override;

 private:
  static bool guideOne();
  void setText(const char* name, double value);
  void onReturn();
  void onRetry();
  void showGuideStep();

  bool left_ = false;
};

}  // namespace kx
