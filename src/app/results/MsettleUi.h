#pragma once
// The adventure settlement's figures: the level's stars flying in, the run's score, the gold
// and experience of the level result's reply, the dropped equipment and materials (all added
// to the player record), the level-up, the guide steps on the return button and the ways back
// to the level map or the hub, or into a retry.
#include <memory>
#include <vector>

#include "app/results/SettleFigures.h"

namespace engine {
class Panel;
class Text;
}  // namespace engine

namespace kx {

class MsettleUi : public SettleFigures {
 public:
  static constexpr int kLevelUpZ = 100;
  static constexpr const char* kLayout = "res/Racing modes and settlement/M Racing modes and settlement.csb";
  static constexpr const char* kRetryText = "重新挑战需要再次扣减体力!";
  static constexpr double kExpCountInterval = 0.001;
  static constexpr double kStarSeconds = 0.4;
  static constexpr float kStarStartOffset = 200;
  static constexpr float kCellSpacing = 110;
  static constexpr double kLeaveFade = 0.1;
  static constexpr double kRetryFade = 0.5;

  MsettleUi() : SettleFigures("MsettleUi") {}
  int levelUpZ() const override { return kLevelUpZ; }

  void setData(const engine::Value* request, const engine::Value& reply);
  void setStarShow(const engine::Value* request);
  void setScore(double score, double combo, double medals);
  void showAction();
  // The drop cells, and the drops added to the player record.
  void createItemCell(const engine::Value& reply);
  bool isCreateCell(long long materialId) const;
  const engine::Value* equipInfofun(long long equipmentId) const;
  const engine::Value* materialInfofun(long long materialId) const;
  void createGuide();
  // The settlement's check of the star tasks (goal kind 13) for the stars of this win.
  void GetStartNumN(int stars);

  double lastScore = 0;
  engine::Value blackData;
  std::vector<long long> createMaterialTab;
  long long itemCount = 0;
  int starsShown = 0;

  engine::Node* starMarks[3] = {nullptr, nullptr, nullptr};
  engine::Node* starBacks[3] = {nullptr, nullptr, nullptr};
  engine::Panel* dropPanel = nullptr;
  engine::Text* nothingText = nullptr;
  std::vector<std::shared_ptr<engine::Node>> dropCells;

 protected:
  void onCreate() override;

 private:
  void flyStar(int index, double delay);
  void addCell(const engine::Value* row, int kind, long long count);
  void onReturn();
  void onRetry();

  bool cellsMade_ = false;
  bool left_ = false;
};

}  // namespace kx
