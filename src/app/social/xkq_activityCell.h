#pragma once
// One task row of the task window: the task's text, up to three reward icons, its progress
// and either the go button (open) or the claim button (done). Filling a row also sets the
// done flags that depend on friends, the hero's level and the server's list of finished
// tasks. A claim the server accepts grants the rewards, moves the chain on and saves the task
// list; a refused one grants nothing, says so and shows the task as not done.
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Button;
class LoadingBar;
class Panel;
class Sprite;
class Text;
}  // namespace engine

namespace kx {

class xkq_Activity;

class xkq_activityCell : public UIBase {
 public:
  static constexpr const char* kLayout = "res/Public interface/mission/mission.csb";
  static constexpr int kMsgFinishTask = 1026;
  static constexpr int kMsgPlayerRecord = 1001;
  static constexpr long long kClosingTask = 114;
  static constexpr float kTwoIconShift = 45;
  static constexpr float kHintGap = 75;
  static constexpr const char* kRefusedText = "任务尚未完成，领取失败";

  struct LevelClimb {
    long long level = 0;
    long long exp = 0;
    long long stamina = 0;
    long long gold = 0;
  };

  xkq_activityCell() : UIBase("xkq_activityCell") {}

  void setActInfo(const std::vector<engine::Value>& list, int position, int startState);
  void addZengPin(int count, int position);
  void status(long long taskId);
  void setJinduString(double current, double goal);
  void yinChangBtn();
  void Duty(long long taskId);
  const engine::Value* taskFind(long long taskId) const;

  // The claim and its parts.
  void claim();
  void activityLingquMes(long long taskId);
  void claimAccepted(long long taskId);
  void claimRefused(long long taskId);
  void LingquCallBack();
  // Grants the task's rewards with their hints (the claim has taken its row out of `RenWuTab`).
  void AddData(long long taskId, int position);
  static LevelClimb getstrCoin(long long level, long long experience);
  void addTishiKuang(int kind, long long amount, long long itemId);
  void addTishiHeiKuang(const std::string& name, long long amount);
  // Reads the player's pieces again after a claim that the server paid with equipment.
  static void readPieces();
  // Moves the chain on; true when a next task joined the list.
  bool qianzhiRenwu(long long taskId);

  // The goal count of a task row (the second number of a "|" goal where the kind has one).
  static double goalOf(const engine::Value& row);

  std::vector<engine::Value> data;
  engine::Value row;
  int cellid = 0;
  long long Dutyid = 0;
  long long Afterid = 0;
  long long modetype = 0;
  std::vector<int> TopTab;
  long long levelNow = 0;
  bool claimed = false;

  engine::Panel* panel = nullptr;
  engine::Text* decText = nullptr;
  engine::Panel* slots[3] = {};
  engine::LoadingBar* bar = nullptr;
  engine::Text* currentText = nullptr;
  engine::Text* goalText = nullptr;
  engine::Button* goButton = nullptr;
  engine::Button* claimButton = nullptr;
  engine::Sprite* background = nullptr;
  engine::Sprite* doneBackground = nullptr;

 protected:
  void onCreate() override;

 private:
  xkq_Activity* window() const;
  void showGuideSteps();
};

}  // namespace kx
