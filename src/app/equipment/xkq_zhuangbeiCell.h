#pragma once
// One row of the equipment list for an owned piece: its quality frame, icon, name, stars and
// level; equipping and taking off (the local change first, then the three carried slots to the
// server); selection for decomposition; the upgrade panel; and the guide steps of the list.
#include <memory>
#include <utility>
#include <vector>

#include "app/equipment/EquipmentListRow.h"
#include "engine/io/Json.h"

namespace engine {
class Button;
class CheckBox;
class LoadingBar;
class Text;
}  // namespace engine

namespace kx {

class xkq_zhuangbei;

class xkq_zhuangbeiCell : public EquipmentListRow {
 public:
  static constexpr const char* kLayout = "xkq_Resource/xkq_csb/xkq_zhuangbei/Equipment1.csb";
  static constexpr int kWearMsg = 1012;

  xkq_zhuangbeiCell() : EquipmentListRow("xkq_zhuangbeiCell") {}

  // Fills the row with piece `position` (from 1) of `list` (uids of the screen's tab).
  void setZhuangbeiInfo(const std::vector<long long>& list, int position);
  void carryZhuangbei() override;
  // 1 hides the equip button; 2 leaves decomposition mode for the row.
  void setBtnpeidaixiaxia(int mode);
  void setModeButtons(int mode) override { setBtnpeidaixiaxia(mode); }
  // (gold price, energy price) of the upgrade that reaches `level`.
  std::pair<double, double> useCoinExp(long long level) const;
  // The row's newbie-guide steps.
  void createGuide();
  void barLevel(long long level);
  void starLevel(long long stars);
  // After the piece was decomposed: its slot image goes when it was carried, then the row.
  void remove();

  // Opens the upgrade panel on the screen.
  void zhuangbeiInfo();
  // Equips, takes off.
  void equip();
  void takeOff();
  // Reports the three carried slots (1012); a refusal puts back the slots of `before`.
  void carryServerMes(const engine::Value& before);

  // The piece's record in the player record, and its design row; null when gone.
  engine::Value* datainfo() const;
  const engine::Value* equipInfo() const;
  xkq_zhuangbei* screen() const;

  std::vector<long long> data;  // the uids of the list the row was filled from
  int zhuangbeiType = 0;        // the row's position in `data`
  long long uid = 0;
  long long equipId = 0;
  bool carry = false;

  engine::Button* shengji = nullptr;
  engine::CheckBox* checkbox = nullptr;
  engine::Button* Zhuangbei = nullptr;
  engine::Button* Xiexia = nullptr;
  engine::Node* Yipeidai = nullptr;
  engine::LoadingBar* levelBar = nullptr;
  engine::Text* levelText = nullptr;
  engine::Text* nameText = nullptr;
  engine::Node* imagePlace = nullptr;
  std::shared_ptr<engine::Node> image;

 protected:
  void onCreate() override;

 private:
  void showGuideChainFrom15();
};

}  // namespace kx
