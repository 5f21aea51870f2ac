#pragma once
// The star banner: announces a star task met during an adventure battle and pops the star on
// the star panel.
#include <memory>
#include <string>

#include "kxcore/manager/UIBase.h"

namespace kx {

class StarCell;

class FinishStarCell : public UIBase {
 public:
  FinishStarCell() : UIBase("FinishStarCell") {}
  static std::shared_ptr<FinishStarCell> create() { return UIBase::create<FinishStarCell>(); }

  // `setParent` (UIBase) keeps the star panel the banner reports to.
  // Plays the banner with the task text; the star panel shows star `star` when the star pops.
  // Nothing without a text.
  void setData(const std::string& text, int star);

  engine::Node* panel = nullptr;
  engine::Node* text = nullptr;
  engine::Node* sprite2 = nullptr;
  engine::Node* sprite3 = nullptr;

 protected:
  void onCreate() override;
};

}  // namespace kx
