#pragma once
// A reward shown as its picture with its amount, in a layout made for the amount's number of
// digits. The five classes differ only in their layout and in how far the sign and the amount
// sit to the right.
#include <memory>
#include <string>

#include "engine/base/LabelAtlas.h"
#include "engine/io/Json.h"
#include "kxcore/manager/UIBase.h"

namespace engine {
class Panel;
class Sprite;
class Text;
}  // namespace engine

namespace kx {

class RewardIconCell : public UIBase {
 public:
  static constexpr const char* kAtlas = "res/Image resources/mission/renwu_num_jiangli.png";
  static constexpr float kGlyphWidth = 15;
  static constexpr float kGlyphHeight = 26;
  static constexpr float kAmountScale = 0.65f;

  RewardIconCell(std::string className, std::string layout, float shift);

  // The class for an amount: below 10, 10 to 99, 100 to 999, 1000 to 9999, 10000 and more.
  static std::string classFor(double amount);
  static std::shared_ptr<RewardIconCell> createFor(double amount);

  // The amount, as a number or a numeric text.
  void setText1(const engine::Value& amount);
  // Adds the reward's picture to `panel2`, anchored at its bottom centre at the panel's own x.
  void addPicture(const std::shared_ptr<engine::Node>& picture);

  engine::Panel* panel = nullptr;
  engine::Panel* panel2 = nullptr;
  engine::Sprite* sp = nullptr;
  engine::Sprite* chengSp = nullptr;
  engine::Text* text = nullptr;
  std::shared_ptr<engine::LabelAtlas> amountLabel;
  const std::string& layoutFile() const { return layout_; }
  float shift() const { return shift_; }

 protected:
  void onCreate() override;

 private:
  std::string layout_;
  float shift_;
};

class qzm_ActivityIcon : public RewardIconCell {
 public:
  qzm_ActivityIcon() : RewardIconCell("qzm_ActivityIcon", "res/Public interface/mission/wupin.csb", 15) {}
};
class qzm_Icon2 : public RewardIconCell {
 public:
  qzm_Icon2() : RewardIconCell("qzm_Icon2", "res/Public interface/mission/wupin2.csb", 10) {}
};
class qzm_Icon3 : public RewardIconCell {
 public:
  qzm_Icon3() : RewardIconCell("qzm_Icon3", "res/Public interface/mission/wupin3.csb", 10) {}
};
class qzm_Icon4 : public RewardIconCell {
 public:
  qzm_Icon4() : RewardIconCell("qzm_Icon4", "res/Public interface/mission/wupin4.csb", 10) {}
};
class qzm_Icon5 : public RewardIconCell {
 public:
  qzm_Icon5() : RewardIconCell("qzm_Icon5", "res/Public interface/mission/wupin5.csb", 10) {}
};

}  // namespace kx
