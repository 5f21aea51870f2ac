#pragma once
// The details of one adventure level over the level map: number, cleared state, stamina cost,
// fights and sweeps left, the star conditions with the stars earned and the possible drops. Its
// start button asks for the fight and loads the battle; its sweep button sweeps a three-star
// level and opens the sweep rewards.
#include <functional>
#include <memory>
#include <string>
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

class LevelDetails : public UIBase {
 public:
  static constexpr const char* kLayout = "res/Level information/Level information.csb";
  static constexpr const char* kNumberAtlas = "res/Image resources/Racing modes and settlement/jiesuan_num_jinbi.png";
  static constexpr float kNumberGlyphWidth = 244.0f / 11;
  static constexpr float kNumberGlyphHeight = 36;
  static constexpr float kCellStride = 87;
  static constexpr float kCellLeft = 10;
  static constexpr float kCellHalf = 38.5;
  static constexpr int kFightMsg = 1003;
  static constexpr int kSweepMsg = 1022;
  static constexpr int kLevelListMsg = 1002;
  static constexpr int kAdventureFight = 2;

  LevelDetails() : UIBase("LevelDetails") {}
  static std::shared_ptr<LevelDetails> create() { return UIBase::create<LevelDetails>(); }

  // Fills the popup for the record (the very entry of the player's level list) and its
  // node-name parts (tag, story layout name, level number); nothing without a record.
  void setData(engine::Value* record, const std::vector<std::string>& nameParts);
  // Keeps the refresh callback, runs it and rewrites the fights and sweeps left.
  void upData(std::function<void()> refresh);
  void setShowView(const engine::Value* record);

  void onStart();
  void onSweep();
  void onClose();

  // The digit label over a layout's hidden number text.
  static std::shared_ptr<engine::LabelAtlas> numberLabel(engine::Node* text);
  // Where drop cell i (from 1) stands in a view of that height.
  static engine::Vec2 cellPosition(int i, float viewHeight);

  engine::Value* data = nullptr;
  std::vector<std::string> currentLevelName;
  engine::Value staticData;
  const engine::Value* currentLevelStaticData = nullptr;
  const engine::Value* levelStaticData = nullptr;
  std::vector<std::string> itemIdTab, materialIdTab, materialnumTab;
  int itemCount = 0;
  std::function<void()> callback;

  engine::Node* panelJiRong = nullptr;  // the main panel
  engine::Button* startBtn = nullptr;
  engine::Button* sweepBtn = nullptr;
  engine::Button* closeBtn = nullptr;
  engine::ScrollView* dropView = nullptr;
  std::shared_ptr<engine::LabelAtlas> levelNumber;
  engine::Text* clearedText = nullptr;
  engine::Text* costText = nullptr;
  engine::Text* fightsText = nullptr;
  engine::Text* sweepsText = nullptr;
  engine::Text* conditionText[3] = {nullptr, nullptr, nullptr};
  engine::Node* stars[2][3] = {{nullptr, nullptr, nullptr}, {nullptr, nullptr, nullptr}};
  std::vector<std::shared_ptr<UIBase>> itemCells;
  std::shared_ptr<engine::Node> heiKuang;
  std::shared_ptr<UIBase> sweepRewards;

 protected:
  void onCreate() override;

 private:
  void createItemCell();
  void writeCounters();
  // The held list is from an earlier day: the server's counts of today replace its counts.
  void readTodaysCounts();
  void handleStart(const engine::Value& reply);
  void handleSweep(const engine::Value& reply);
  bool requestOut_ = false;  // a start or sweep waits for its answer
  bool closing_ = false;
};

}  // namespace kx
