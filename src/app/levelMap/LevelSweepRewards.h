#pragma once
// What a sweep won: applies the sweep to the player record at once (stamina, one sweep and one
// fight of the level, experience and level, gold, diamonds, equipment, materials), shows it and
// opens the level-up popup when the experience reaches the next level.
#include <functional>
#include <memory>
#include <vector>

#include "engine/io/Json.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Button;
class LabelAtlas;
class ScrollView;
class Text;
}  // namespace engine

namespace kx {

class LevelSweepRewards : public UIBase {
 public:
  static constexpr const char* kLayout = "res/Level information/Sweep.csb";
  static constexpr int kLevelUpZ = 10;

  LevelSweepRewards() : UIBase("LevelSweepRewards") {}
  static std::shared_ptr<LevelSweepRewards> create() { return UIBase::create<LevelSweepRewards>(); }

  // The level's record (in the player's list), its design row, the sweep reply and the
  // details popup's refresh.
  void setData(engine::Value* record, const engine::Value* row, const engine::Value& reply,
               std::function<void()> refresh = {});
  void createIdlevelUp();
  void onClose();

  engine::Value* data = nullptr;
  engine::Value staticData;
  engine::Value response;
  std::function<void()> callback;
  std::vector<long long> createMaterialTab;

  engine::Node* panelJiRong = nullptr;
  std::shared_ptr<engine::LabelAtlas> levelNumber;
  engine::Text* expText = nullptr;
  engine::Text* goldText = nullptr;
  engine::Text* fightsText = nullptr;
  engine::Text* sweepsText = nullptr;
  engine::Button* closeBtn = nullptr;
  engine::ScrollView* rewardView = nullptr;
  std::vector<std::shared_ptr<UIBase>> itemCells;
  std::shared_ptr<engine::Node> levelUp;

 protected:
  void onCreate() override;

 private:
  void createCells();
  bool closing_ = false;
};

}  // namespace kx
