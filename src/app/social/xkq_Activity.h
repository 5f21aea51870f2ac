#pragma once
// The task window: the current task of every chain in three tabs (growth, daily, stage), one
// row each, with a red dot on every tab that holds a task done and not yet claimed. It saves
// the task list when it opens, lifts the rewards' rising hints and passes the rows' calls on
// to the top bar that hosts it.
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Button;
class Panel;
class ScrollView;
class Sprite;
}  // namespace engine

namespace kx {

class xkq_activityCell;

class xkq_Activity : public UIBase {
 public:
  static constexpr const char* kLayout = "res/mission/mission.csb";
  static constexpr float kRowPitch = 100;
  static constexpr float kRowX = 15;
  static constexpr float kHintStep = 3;
  static constexpr const char* kTabNames[3] = {"成长任务", "每日任务", "关卡任务"};
  static constexpr const char* kTabPictures[3] = {"res/Image resources/mission/renwu_image_renwushengji.png",
                                                  "res/Image resources/mission/baoxiangtubiao.png",
                                                  "res/Image resources/mission/xunzhangtubiao.png"};

  xkq_Activity() : UIBase("xkq_Activity") {}

  void ActButtonCallback();
  void setImagesp();
  void UpdateCell(long long taskId);
  void addshengjimianban(long long gold, long long stamina, long long level);
  void addRenWuImage(long long type, xkq_activityCell& row);
  void setHeiKuangMove();
  void FeirndHuidiao();
  void huidiaotest();
  void setGold(double gold);
  void setZuanshi(double diamonds);
  void CoinHuidiao(int subScreenCode);
  // Chooses a tab (1 growth, 2 daily, 3 stage) as its button does.
  void chooseTab(int type);

  int actType = 1;
  std::vector<engine::Value> tabLists[3];
  std::vector<engine::Value> data;
  std::vector<std::shared_ptr<xkq_activityCell>> cellTab;
  std::vector<std::shared_ptr<engine::Node>> tishiTab;
  // The figures of the last level-up popup asked for: gold, stamina, level.
  std::vector<long long> lastLevelUp;

  engine::Panel* panel = nullptr;
  engine::ScrollView* list = nullptr;
  engine::Button* tabButtons[3] = {};
  engine::Sprite* tabMarkers[3] = {};
  engine::Sprite* redDots[3] = {};

 protected:
  void onCreate() override;

 private:
  void tabLook(int type);
};

}  // namespace kx
