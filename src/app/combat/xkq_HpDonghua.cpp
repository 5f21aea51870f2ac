/*
 * Builds the overlay as a chain of nested nodes: the bar animation hangs on the HP bar, the front
 * edge on the animation, and the sparks on the edge. Each armature pointer doubles as a built
 * flag, so repeated calls create nothing twice and the overlay stays on the first bar.
 */
#include "app/combat/xkq_HpDonghua.h"

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/anim/ParticleSystem.h"

namespace kx {
namespace {

constexpr const char* kBarFile = "res/xkq_Resource/xkq_donghua/xkq_xuetiao/xuetiao.ExportJson";
constexpr const char* kEdgeFile = "res/xkq_Resource/xkq_donghua/xkq_xuetiao/xuetiaoqianduan/xuetiaoqianduan.ExportJson";
constexpr const char* kSparkFile = "res/xkq_Resource/xkq_donghua/xkq_xuetiao/xuetiaolizi/xuetiaolizi.plist";

}  // namespace

void xkq_HpDonghua::addHp(engine::Node* bar) {
  if (!bar) return;
  auto& animations = engine::ArmatureDataManager::getInstance();
  if (!armature) {
    animations.addArmatureFileInfo(kBarFile);
    armature = engine::Armature::create("xuetiao");
    armature->setAnchorPoint(engine::Vec2(0, 0));
    bar->addChild(armature);
    armature->getAnimation()->play("xuetiao", 1);
  }
  player = bar;
  if (!armature1) {
    animations.addArmatureFileInfo(kEdgeFile);
    armature1 = engine::Armature::create("xuetiaoqianduan");
    armature1->setAnchorPoint(engine::Vec2(0, 0.5f));
    armature1->setPositionX(bar->getPositionX());
    // Parenting the edge to the bar animation makes a horizontal scale of `armature` carry the
    // edge and its sparks along.
    armature->addChild(armature1);
    armature1->getAnimation()->play("xuetiaoqianduan", 1);
    particle = engine::ParticleSystem::create(kSparkFile);
    particle->setAnchorPoint(engine::Vec2(0, 0.5f));
    particle->setPosition(0, 0);
    armature1->addChild(particle);
  }
}

}  // namespace kx
