#pragma once
// The guide overlay: shows one step of the newbie guide over the running scene. It dims the
// screen with a hole around the target, points at it, shows the step's dialog and waits for a
// touch on the target; that touch reports the step, calls back and passes on to the target.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Vec2.h"

namespace engine {
class Node;
class Panel;
}  // namespace engine

namespace kx {

class GuideNode;

struct GuideShowOptions {
  int guide_no = 0;  // step number, a row of the guide table
  int type = 1;      // indicator: 1 flashing ring, 2 swiping hand, 3 none
};

class NewGuildeLayer {
 public:
  static constexpr int kOverlayZ = 999;
  static constexpr int kReportMsgId = 1029;
  static constexpr int kFirstReportedStep = 5;
  static constexpr double kWaitSeconds = 0.1;
  static constexpr uint8_t kHoleDimOpacity = 89;    // 35 % of 255
  static constexpr uint8_t kPlainDimOpacity = 140;  // 55 % of 255
  static constexpr const char* kRingFile = "res/ziyuan/newbieguide/yingdaoshanguang/yingdaoshanguang.ExportJson";
  static constexpr const char* kRingArmature = "yingdaoshanguang";
  static constexpr const char* kHandImage = "res/ziyuan/newbieguide/tishi_image_shou.png";
  static constexpr const char* kOverlayName = "NewGuildeLayer";
  static constexpr const char* kTouchAreaName = "guideTouchArea";

  // Shows step `options.guide_no` with `target` as the widget to touch; `onDone` runs when the
  // step is completed. Nothing without a target.
  static void show(const std::shared_ptr<engine::Node>& target, std::function<void()> onDone,
                   const GuideShowOptions& options);

  // The dialog of a step, placed by the row's `pos`; hidden when there is no text.
  static std::shared_ptr<GuideNode> createTaiTai(const engine::Vec2& pos, const std::optional<std::string>& content);

 private:
  static void build(const std::shared_ptr<engine::Node>& target, std::function<void()> onDone,
                    const GuideShowOptions& options);
};

}  // namespace kx
