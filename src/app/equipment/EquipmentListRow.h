#pragma once
// What the equipment screen keeps of each row of its list, equipment row or material row.
#include <string>

#include "kxcore/manager/UIBase.h"

namespace kx {

class EquipmentListRow : public UIBase {
 public:
  static constexpr int kEquipmentRow = 1;
  static constexpr int kMaterialRow = 2;

  using UIBase::UIBase;

  // The row's position in the list when the list was built (from 1), never renumbered.
  int indexid = 0;
  // Selected for decomposition.
  bool check = false;
  int isZhuangbeiOrCailiao = kEquipmentRow;

  // Shows the row's buttons by the carried state and the screen's mode.
  virtual void carryZhuangbei() {}
  // 1: the screen enters decomposition mode; 2: it leaves it.
  virtual void setModeButtons(int mode) = 0;

 protected:
  // Loads the row's layout: no dimming, and its two panels let touches through.
  void loadRowLayout(const std::string& path);
};

}  // namespace kx
