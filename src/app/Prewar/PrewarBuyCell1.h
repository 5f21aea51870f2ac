#pragma once
// One row of the endless item panel: an item's name, description, price, icon and owned count,
// its buy button, and for the timed item once owned, the stage-skip check box and time left.
#include <memory>

#include "engine/actions/Action.h"
#include "engine/io/Json.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Button;
class CheckBox;
class ImageView;
class LabelAtlas;
class Panel;
class Text;
}  // namespace engine

namespace kx {

class PrewarBuyPanel;

class PrewarBuyCell1 : public UIBase {
 public:
  static constexpr const char* kClassName = "PrewarBuyCell1";
  static constexpr const char* kLayout = "res/Public interface/Item buy/Item buy1.csb";
  static constexpr const char* kIconFolder = "res/Image resources/Item buy interface/item/daojutubiao/";
  static constexpr const char* kPriceAtlas = "res/Image resources/Racing modes and settlement/jiesuan_num_jinbi.png";
  static constexpr const char* kNoGoldText = "金币不足";
  static constexpr const char* kNoDiamondText = "钻石不足";
  static constexpr int kBuyMsg = 1007;
  static constexpr int kTimedType = 4;

  PrewarBuyCell1() : UIBase(kClassName) {}

  void setData(const engine::Value& row);
  void setParent(const std::shared_ptr<engine::Node>& opener) override;
  void purchaseItem();
  void SetCheckBuy();
  void initShow();

  engine::Value data;
  struct {
    long long id = 0;
    long long num = 0;
    long long time = 0;
  } userItemData;
  engine::Panel* panelJiRong = nullptr;
  engine::Text* name = nullptr;
  engine::Text* labelJianJie = nullptr;
  std::shared_ptr<engine::LabelAtlas> labelJinShu;
  engine::Node* coinImg = nullptr;
  engine::Node* zuanshiImg = nullptr;
  engine::Text* itemNum = nullptr;
  engine::Node* numBg = nullptr;
  engine::ImageView* icon = nullptr;
  engine::Button* buttonGoumai = nullptr;
  engine::Panel* checkPanel = nullptr;
  engine::CheckBox* checkbox = nullptr;
  engine::Text* timetext = nullptr;
  std::shared_ptr<engine::Node> heiKuang;

 protected:
  void onCreate() override;

 private:
  PrewarBuyPanel* panel() const;
  void showCountdown();
  void startCountdown();
  void completeItemTasks();
  void showToast(const char* text);
  void guideSteps();

  bool buying_ = false;
  engine::ActionPtr countdown_;
};

// Goal kind 6: marks every current task that buying an item of `type` completes.
void markItemTasks(long long type);

}  // namespace kx
