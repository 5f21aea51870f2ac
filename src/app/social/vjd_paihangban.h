/*
 * Holds the leaderboard window together with the rows and the reward popup that belong to it. Both
 * boards share one row class: RankRow carries the members and methods, and its two subclasses
 * differ only in the arguments they pass to its constructor. The window stores a list, an own rank
 * and a day value for each board side by side, while a single scroll view serves them both.
 */
#pragma once
// The leaderboards: the endless and the adventure board from one reply, each row made only
// when the list scrolls near it, the player's own rank with the reward it earns, and a popup
// with the whole reward table.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/LabelAtlas.h"
#include "engine/io/Json.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Button;
class Panel;
class ScrollView;
class Sprite;
class Text;
}  // namespace engine

namespace kx {

class vjd_paohangJiangli;

class vjd_paihangban : public UIBase {
 public:
  static constexpr const char* kLayout = "res/paihangbang/paihangbang.csb";
  static constexpr int kMsgRanks = 1024;
  static constexpr float kRowPitch = 86;
  // Not interchangeable with kRowPitch, which is one larger: 85 rows at the pitch of 86 are 7310
  // high, and 7310 divided by 85 gives 86.
  static constexpr float kBandDivisor = 85;
  static constexpr int kBandRows = 7;
  static constexpr long long kLastRewardedRank = 1000;
  static constexpr const char* kNotRanked = "未能进入排行榜！";

  // Holds what a row needs in order to be made late. The entry is stored by value, so it stays
  // good if the list it came from is replaced, and made starts false until a real row stands
  // there.
  struct Placeholder {
    std::shared_ptr<engine::Node> node;
    engine::Value entry;
    bool made = false;
  };

  vjd_paihangban() : UIBase("vjd_paihangban") {}

  void getData();
  void wujinBtnServer(const std::vector<engine::Value>& list, size_t count, const engine::Value& day);
  void MaoxianBtnServer(const std::vector<engine::Value>& list, size_t count, const engine::Value& day);
  void addScroview(const std::vector<engine::Value>& list, size_t count);
  void addCell();
  void getjiangli(long long rank);
  void setpaimingjiangli(long long gold, long long diamonds, long long points);
  // The tab buttons' actions: 1 endless, 2 adventure.
  void showBoard(int board);
  void openRewardTable();
  void bandTick();

  std::vector<engine::Value> listNoend;
  std::vector<engine::Value> listStory;
  long long myRankNoend = 0;
  long long myRankStory = 0;
  engine::Value dayNoend;
  engine::Value dayStory;
  int btnType = 1;
  int timerTab = 0;
  bool arrived = false;
  std::vector<Placeholder> placeholders;
  float topPosition = 0;

  // These plain pointers start null and own nothing: they keep no widget alive, so none may be
  // used after its node is destroyed.
  engine::Panel* panel = nullptr;
  engine::ScrollView* list = nullptr;
  engine::Button* endlessButton = nullptr;
  engine::Button* adventureButton = nullptr;
  engine::Sprite* endlessLight = nullptr;
  engine::Sprite* adventureLight = nullptr;
  engine::Text* endlessDay = nullptr;
  engine::Text* adventureDay = nullptr;
  engine::Text* ownRank = nullptr;
  engine::Text* noReward = nullptr;
  engine::Panel* rewardPanel = nullptr;
  engine::Text* rewardTexts[3] = {};
  engine::Button* tableButton = nullptr;
  // The class is only declared at this point, which shared_ptr allows; code that creates the popup
  // or calls it needs the full definition below.
  std::shared_ptr<vjd_paohangJiangli> rewardTable;

 protected:
  void onCreate() override;

 private:
  void look(int board);
};

// One row of a board; the adventure row also shows stars and the level reached.
class RankRow : public UIBase {
 public:
  static constexpr const char* kAtlas = "res/Image resources/paihangbang/jiesuan_num_qian.png";
  // Takes all that sets the two boards' rows apart: the layout, the key of the players' data and
  // whether the adventure fields apply.
  RankRow(std::string className, std::string layout, std::string playersKey, bool adventure);
  void setTxtString(const engine::Value& entry);

  std::shared_ptr<engine::LabelAtlas> rankDigits;
  std::shared_ptr<engine::LabelAtlas> scoreDigits;
  std::shared_ptr<engine::LabelAtlas> starDigits;
  engine::Sprite* crowns[3] = {};
  engine::Text* nameText = nullptr;
  engine::Text* actorText = nullptr;
  engine::Text* petText = nullptr;
  engine::Text* missionText = nullptr;
  engine::Node* head = nullptr;

 protected:
  void onCreate() override;

 private:
  std::shared_ptr<engine::LabelAtlas> replaceText(const char* name, float anchorX);
  std::string layout_;
  std::string playersKey_;
  bool adventure_;
};

// Passes false for adventure, so this is the plain row of the endless board.
class vjd_paihangCell : public RankRow {
 public:
  vjd_paihangCell() : RankRow("vjd_paihangCell", "res/paihangbang/paihangbang node.csb", "noEndPlayers", false) {}
};

class vjd_Mpaihangcell : public RankRow {
 public:
  vjd_Mpaihangcell() : RankRow("vjd_Mpaihangcell", "res/paihangbang/M paihangbang node.csb", "storyPlayers", true) {}
};

class vjd_paohangJiangli : public UIBase {
 public:
  static constexpr const char* kLayout = "res/paihangbang/jiangli.csb";
  vjd_paohangJiangli() : UIBase("vjd_paohangJiangli") {}
  void setStringshuju();
  engine::Text* rankTexts[6] = {};

 protected:
  void onCreate() override;
};

}  // namespace kx
