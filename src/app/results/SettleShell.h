#pragma once
// The settlement shell both settlements share: the backdrop layout and the intro of five
// armatures, whose fourth fires the frame event "Actionl" that starts the figures window.
#include <memory>
#include <string>
#include <vector>

#include "kxcore/manager/UIBase.h"

namespace engine {
class Armature;
}

namespace kx {

class SettleShell : public UIBase {
 public:
  static constexpr const char* kLayout = "res/Racing modes and settlement/Racing modes and settlement.csb";
  static constexpr const char* kParticles = "res/lizi/jm_lizishangsheng.plist";
  static constexpr const char* kEventArmature = "disibufen";
  static constexpr const char* kStartEvent = "Actionl";
  static constexpr double kIntroDelay = 0.01;
  static constexpr float kGlowBelow = 130;
  static constexpr float kParticlesAbove = 50;

  explicit SettleShell(std::string className) : UIBase(std::move(className)) {}

  void onFrameEvent(const std::string& bone, const std::string& event, int originFrame, int currentFrame);

  std::vector<std::shared_ptr<engine::Armature>> intro;

 protected:
  // Loads the backdrop, then the intro after `addFigures` put the figures window above it.
  void buildShell();
  virtual void addFigures() = 0;
  // The figures window's show, at the frame event.
  virtual void startFigures() = 0;

 private:
  bool started_ = false;
};

}  // namespace kx
