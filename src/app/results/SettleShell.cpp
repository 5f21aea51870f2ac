/*
 * Builds the settlement's backdrop and intro and decides when the figures start. buildShell lets
 * the subclass add its figures first, loads the intro armatures and plays them after a short
 * delay. A frame event from one of them reaches onFrameEvent, which adds the particles and calls
 * startFigures once; if that animation is not available, the delayed callback raises the event
 * itself.
 */
#include "app/results/SettleShell.h"

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/base/Director.h"
#include "engine/io/Log.h"
#include "kxcore/tools/Timers.h"

namespace kx {
namespace {

const char* const kIntroNames[] = {"diyibufen", "dierbufen", "disanbufen", "disibufen", "diyibufenguang"};

}  // namespace

void SettleShell::buildShell() {
  addCsbFile(kLayout);
  addFigures();
  layerBg->setVisible(false);
  setPopType(UIPopTypeShowDirect);
  setClickType(UIClickTypeThroughable);

  const engine::Vec2 centre = engine::Director::instance().getCenter();
  engine::Armature* eventArmature = nullptr;
  for (const char* name : kIntroNames) {
    const std::string file = std::string("res/ziyuan/") + name + "/" + name + ".ExportJson";
    engine::ArmatureDataManager::getInstance().addArmatureFileInfo(file);
    auto armature = engine::Armature::create(name);
    armature->setName(name);
    armature->setPosition(centre.x, std::string(name) == "diyibufenguang" ? centre.y - kGlowBelow : centre.y);
    layerAnim->addChild(armature);
    // One entry is pushed per name, which keeps intro in step with kIntroNames: the delayed play
    // pairs them by index.
    intro.push_back(armature);
    if (std::string(name) == kEventArmature) eventArmature = armature.get();
  }
  const bool hasEvent = eventArmature && eventArmature->hasData() &&
                        eventArmature->getArmatureData()->findMovement(kEventArmature);
  if (hasEvent) {
    // Hooked up before play is scheduled, so an event on an early frame is not missed.
    eventArmature->getAnimation()->setFrameEventCallFunc(
        [this](engine::Bone* bone, const std::string& event, int origin, int current) {
          onFrameEvent(bone ? bone->getName() : "", event, origin, current);
        });
  } else {
    // Without its intro the settlement still shows its figures and its ways out.
    engine::Log::error("SettleShell: no intro animation " + std::string(kEventArmature) + "; figures start at once");
  }
  scheduleOnce(
      this,
      [this, hasEvent] {
        for (size_t i = 0; i < intro.size(); ++i) {
          if (intro[i]->hasData()) intro[i]->getAnimation()->play(kIntroNames[i], 0);
        }
        if (!hasEvent) onFrameEvent("", kStartEvent, 0, 0);
      },
      kIntroDelay);
}

void SettleShell::onFrameEvent(const std::string&, const std::string& event, int, int) {
  // Other events are ignored, and started_ keeps a repeated start event from adding particles and
  // starting the figures again.
  if (event != kStartEvent || started_) return;
  started_ = true;
  const engine::Vec2 centre = engine::Director::instance().getCenter();
  auto particles = engine::ParticleSystem::create(kParticles);
  particles->setPosition(centre.x, centre.y + kParticlesAbove);
  addChild(particles, 10);
  startFigures();
}

}  // namespace kx
