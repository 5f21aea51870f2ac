#pragma once
// Builders for the stage-skip intro: the two black layers and the portal.
#include <memory>

#include "engine/anim/Armature.h"
#include "engine/base/LayerColor.h"

namespace kx {

class GuanqiaChongci {
 public:
  static constexpr const char* kPortal = "chuansongmen";

  // A full-screen black layer at alpha 40.
  static std::shared_ptr<engine::LayerColor> addMengban();
  // A full-screen opaque black layer.
  static std::shared_ptr<engine::LayerColor> addMengban2();
  // The portal, playing its animation looped.
  static std::shared_ptr<engine::Armature> addDonghua();
};

}  // namespace kx
