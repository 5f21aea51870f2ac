#pragma once
// The store banner at the top of the endless item list.
#include "kxcore/manager/UIBase.h"

namespace engine {
class Button;
}

namespace kx {

class PrewarStoreCell : public UIBase {
 public:
  static constexpr const char* kLayout = "res/Public interface/Item buy/jifenshangcheng.csb";

  PrewarStoreCell() : UIBase("PrewarStoreCell") {}
  void setData() {}

  engine::Button* button = nullptr;

 protected:
  void onCreate() override;
};

}  // namespace kx
