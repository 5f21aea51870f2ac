#pragma once
// The decomposition dialog: shows the energy stones its owner's selection yields and, when
// confirmed, asks the server to decompose it (1014); on success it credits the stones and lets
// the owner apply the decomposition.
#include <string>

#include "kxcore/manager/UIBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace kx {

class DecompositionOwner;

class xkq_fenjie : public UIBase {
 public:
  static constexpr const char* kLayout = "xkq_Resource/xkq_csb/xkq_zhuangbei/queren.csb";
  static constexpr int kDecomposeMsg = 1014;
  static constexpr int kGuideStep = 18;

  xkq_fenjie() : UIBase("xkq_fenjie") {}

  // Opens the dialog on its owner with the yield text, unless the owner shows one already;
  // gives the dialog shown.
  static xkq_fenjie* openOn(engine::Node& owner, const std::string& yieldText);

  // Stores the yield text in `energy` and shows it.
  void setFenjieText(const std::string& text);
  // The confirm button.
  void fenjieMes();
  DecompositionOwner* owner() const;
  // True while the request is out.
  bool isSending() const { return sending_; }

  std::string energy;
  engine::Text* energyText = nullptr;
  engine::Button* confirmBtn = nullptr;
  engine::Button* cancelBtn = nullptr;

 protected:
  void onCreate() override;

 private:
  bool sending_ = false;
};

}  // namespace kx
