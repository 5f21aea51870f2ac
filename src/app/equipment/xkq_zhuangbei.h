#pragma once
// The equipment screen, a sub-screen of the top bar: the player's pieces and material stacks
// in tabs by slot type, the hero figure with the three carried slots, the bonus totals of the
// carried pieces (into `DataManager.propertyData`), and decomposition mode, in which rows are
// selected and turned into energy stones.
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/equipment/DecompositionOwner.h"
#include "app/equipment/EquipmentListRow.h"
#include "engine/io/Json.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Button;
class LoadingBar;
class Panel;
class ScrollView;
class Text;
}  // namespace engine

namespace kx {

class xkq_zhuangbei : public UIBase, public DecompositionOwner {
 public:
  static constexpr const char* kLayout = "xkq_Resource/xkq_csb/xkq_zhuangbei/Equipment.csb";
  static constexpr float kCellHeight = 91;
  static constexpr float kOffY = 5;
  static constexpr float kRowPitch = kCellHeight + kOffY;
  static constexpr int kNormalMode = 1;
  static constexpr int kDecomposeMode = 2;
  static constexpr const char* kNothingToDecompose = "当前没有可分解的装备";
  static constexpr const char* kChooseSomething = "请选择要分解的装备";

  xkq_zhuangbei() : UIBase("xkq_zhuangbei") {}

  // The decomposition figures.
  struct Figures {
    double huodeExp = 0;     // energy stones to be obtained
    long long yixuanNum = 0;  // selected count
    long long yixuanSum = 0;  // listed-item count
  };

  // Recomputes the bonus totals, refreshes every row's buttons, the texts and the counts.
  void initShow();
  // Recomputes and shows the decomposition figures.
  void setYixuanString();
  // 1 appends a piece entry {uid, energy}; 2 removes the entry of that uid; 3 appends a stack
  // entry {materialId, count, value}; 4 removes the entry of that materialId.
  void fenjieInsert(const engine::Value& entry, int op);
  // Puts (or takes) the slot image of an equipment row's type.
  void setIMG(const engine::Value& equipmentRow);
  void removeIMG(const engine::Value& equipmentRow);
  // Puts the slot images of the pieces the player record carries, and no others.
  void showCarriedSlots();
  // Takes the row with that `indexid` out of the list and lays the list out again.
  void chongzhiWeizhi(int indexid);
  Selection getFenjieData() override;
  void remove(xkq_fenjie& dialog) override;
  // The screen's toast.
  void createHeiKuang(const std::string& text);

  // Selects a tab (0 all, 1 to 3 a slot type) and rebuilds the list.
  void selectTab(int tab);
  // Builds the list of the current tab.
  void zhuangbei();
  // The tab visuals, n = tab + 1.
  void SetUiXianshi(int n);
  // Enters, leaves decomposition mode; the decompose button.
  void fenjie1();
  void quxiaoFenjie();
  void fenjieBtnFun();
  // The first row of "wz_equipment" with that id, or none.
  const engine::Value* equipInfofun(long long id) const;
  // The listed-item count.
  long long listedItemCount() const;
  // The row with that `indexid`, or null.
  EquipmentListRow* rowByIndex(int indexid) const;

  int zhuangbeiType = 0;
  int fenjieOrNot = kNormalMode;
  engine::Value fenjieTable = engine::Value::array();
  engine::Value fenjieCailiao = engine::Value::array();
  Figures fenjie;
  std::vector<std::shared_ptr<EquipmentListRow>> cellList;
  // The listed pieces by uid: all of them and those of slot types 1, 2 and 3.
  std::vector<long long> equipData, fasheqi, jijia, xuanfuxie;
  // The pieces (uids) and the stacks (materialIds) of the current tab.
  std::vector<long long> data, materialData;

  engine::Panel* mainPanel = nullptr;
  engine::ScrollView* listView = nullptr;
  engine::Text* emptyText = nullptr;
  engine::Text* countText = nullptr;
  engine::Text* energyText = nullptr;
  std::array<engine::LoadingBar*, 5> propertyBars{};
  std::array<engine::Text*, 5> propertyTexts{};
  std::array<engine::Button*, 4> tabButtons{};  // all, emitters, armour, shoes
  std::array<engine::Node*, 4> tabSprites{};
  std::array<engine::Button*, 3> slotButtons{};  // emitter, armour, shoe
  std::array<std::shared_ptr<engine::Node>, 3> slotImages{};
  engine::Node* normalPanel = nullptr;
  engine::Node* fenjiePanel = nullptr;
  engine::Button* fenjieBtn1 = nullptr;
  engine::Button* fenjieBtn2 = nullptr;
  engine::Button* cancelBtn = nullptr;
  engine::Text* yixuanText = nullptr;
  engine::Text* zongshuText = nullptr;
  engine::Text* huodeText = nullptr;
  std::shared_ptr<engine::Node> heroFigure;
  std::shared_ptr<engine::Node> petFigure;
  std::shared_ptr<engine::Node> heiKuang;

 protected:
  void onCreate() override;

 private:
  // Puts the hero and pet figures (only number 1 of each exists).
  void ChooseZhujue(int hero, int pet);
  void layOutRows();
  // Applies a successful decomposition of the selections to the list and the player record.
  void fenjiezhuangbei();
  // One log line per bad record and screen.
  void reportOnce(const std::string& key, const std::string& text);

  std::set<std::string> reported_;
};

}  // namespace kx
