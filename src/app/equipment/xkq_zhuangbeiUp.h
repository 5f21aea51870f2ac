#pragma once
// The upgrade panel of one piece: name, icon, level and stars; a preview of its three bonuses
// at the current and the next level against a reference level; the gold and energy price of
// the next level and the piece's decomposition yield. It upgrades the piece through the server
// (1013), charging only after its success, and decomposes the piece through the dialog.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/equipment/DecompositionOwner.h"
#include "engine/io/Json.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Button;
class LoadingBar;
class Panel;
class Text;
}  // namespace engine

namespace kx {

class xkq_zhuangbei;
class xkq_zhuangbeiCell;

class xkq_zhuangbeiUp : public UIBase, public DecompositionOwner {
 public:
  static constexpr const char* kLayout = "xkq_Resource/xkq_csb/xkq_zhuangbei/level up.csb";
  static constexpr int kUpgradeMsg = 1013;
  // The preview's reference stands this many levels above the highest level.
  static constexpr long long kReferenceLevels = 4;
  static constexpr const char* kMaxLevelText = "您当前已是最大等级";
  static constexpr const char* kNoGoldText = "金币不足";
  static constexpr const char* kNoEnergyText = "能量石不足";
  static constexpr const char* kUpgradedText = "升级成功";
  static constexpr const char* kNotFoundText = "未找到装备";
  static constexpr const char* kHighestText = "当前装备已达到最高等级了";

  xkq_zhuangbeiUp() : UIBase("xkq_zhuangbeiUp") {}

  // Fills the panel with piece `position` (from 1) of the row's list.
  void ShengjiInfo(const std::vector<long long>& list, int position);
  Selection getFenjieData() override;
  void remove(xkq_fenjie& dialog) override;

  // The preview of the three bonuses.
  void setProperty();
  // The upgrade button: the local checks, then 1013.
  void shengjiBtn();
  // The decompose button: the dialog with the piece's yield.
  void fenjieBtn2();
  // The return button.
  void Callback();
  void createHeiKuang(const std::string& text);
  void barLevel(long long level);
  void starLevel(long long stars);
  std::pair<double, double> useCoinExp(long long level) const;
  // True while an upgrade request is out.
  bool isUpgrading() const { return upgrading_; }

  engine::Value* datainfo() const;
  const engine::Value* equipInfo() const;
  xkq_zhuangbeiCell* row() const;
  xkq_zhuangbei* screen() const;

  std::vector<long long> data;
  int zhuangbeiType = 0;
  long long uid = 0;
  long long equipId = 0;

  engine::Panel* mainPanel = nullptr;
  engine::Text* nameText = nullptr;
  engine::Text* levelText = nullptr;
  engine::LoadingBar* levelBar = nullptr;
  engine::Text* energyText = nullptr;
  engine::Text* goldPriceText = nullptr;
  engine::Text* energyPriceText = nullptr;
  engine::Text* yieldText = nullptr;
  std::array<engine::Text*, 3> labels{};
  std::array<engine::LoadingBar*, 3> nowBars{}, nextBars{};
  std::array<engine::Text*, 3> nowTexts{}, nextTexts{};
  engine::Button* returnBtn = nullptr;
  engine::Button* upgradeBtn = nullptr;
  engine::Button* decomposeBtn = nullptr;
  engine::Node* imagePlace = nullptr;
  std::shared_ptr<engine::Node> image;
  std::shared_ptr<engine::Node> heiKuang;

 protected:
  void onCreate() override;

 private:
  void showPrices();
  void onUpgradeReply(const engine::Value& reply);

  bool upgrading_ = false;
};

}  // namespace kx
