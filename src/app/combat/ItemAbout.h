#pragma once
// The item tips popup shown at the start of a guided battle; its OK button starts the battle.
#include <memory>

#include "kxcore/manager/UIBase.h"

namespace engine {
class Button;
}

namespace kx {

class ItemAbout : public UIBase {
 public:
  static constexpr const char* kLayout = "res/Public interface/daojutishi/daojutishi.csb";

  ItemAbout() : UIBase("ItemAbout") {}
  static std::shared_ptr<ItemAbout> create() { return UIBase::create<ItemAbout>(); }

  engine::Node* PanelJiRong = nullptr;
  engine::Button* quedingBtn = nullptr;

 protected:
  void onCreate() override;
};

}  // namespace kx
