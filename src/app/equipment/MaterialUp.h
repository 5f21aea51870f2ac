#pragma once
// The detail of one material stack: stars, count, name, description and image, the player's
// energy stones, and the decomposition of the whole stack.
#include <memory>

#include "app/equipment/DecompositionOwner.h"
#include "engine/io/Json.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace kx {

class MaterialEquip;
class xkq_zhuangbei;

class MaterialUp : public UIBase, public DecompositionOwner {
 public:
  static constexpr const char* kLayout = "res/xkq_Resource/xkq_csb/xkq_zhuangbei/level upN.csb";

  MaterialUp() : UIBase("MaterialUp") {}

  void initInfo(long long materialId);
  // The return button: the screen refreshes, the detail closes.
  void Callback();
  // The decompose button: the dialog with the stack's yield.
  void fenjieBtn2();
  Selection getFenjieData() override;
  void remove(xkq_fenjie& dialog) override;

  engine::Value* materData() const;
  const engine::Value* materJson() const;
  MaterialEquip* row() const;
  xkq_zhuangbei* screen() const;

  long long materialId = 0;
  double energy = 0;  // the stack's yield
  engine::Text* countText = nullptr;
  engine::Text* nameText = nullptr;
  engine::Text* decText = nullptr;
  engine::Text* energyText = nullptr;
  engine::Button* returnBtn = nullptr;
  engine::Button* decomposeBtn = nullptr;
  engine::Node* imagePlace = nullptr;
  std::shared_ptr<engine::Node> image;

 protected:
  void onCreate() override;
};

}  // namespace kx
