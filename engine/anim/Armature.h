#pragma once
// A skeletal animation node made from data an ArmatureDataManager file registered.
//
// Its content box is the union of the visible bones' displays at frame 0 of its first
// animation (the setup pose when it has none); bones are placed so that this box starts at
// the node's (0, 0), and the default anchor is the centre. Tint and opacity cascade to bones.
// The animation advances once a frame in the director's animation phase, only while the node
// is in the running scene and the director is not paused.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ArmatureAnimation.h"
#include "engine/anim/ArmatureData.h"
#include "engine/anim/Bone.h"
#include "engine/anim/FrameTicker.h"
#include "engine/base/Node.h"

namespace engine {

class Armature : public Node {
 public:
  // Without data: an empty node.
  explicit Armature(std::shared_ptr<const ArmatureData> data);
  ~Armature() override;
  // Never null; with no data of that name, an empty node and one log line.
  static std::shared_ptr<Armature> create(const std::string& name);

  ArmatureAnimation* getAnimation() { return &animation_; }
  Bone* getBone(const std::string& name) const;
  const std::vector<std::shared_ptr<Bone>>& getBones() const { return bones_; }
  const std::shared_ptr<const ArmatureData>& getArmatureData() const { return data_; }
  bool hasData() const { return data_ != nullptr; }

  // Sets every bone to `frame` of `movement` (null: the setup pose).
  void applyPose(const MovementData* movement, double frame);

 protected:
  void onEnter() override;
  void onExit() override;

 private:
  void buildBones();

  std::shared_ptr<const ArmatureData> data_;
  std::vector<std::shared_ptr<Bone>> bones_;
  std::vector<bool> isRootBone_;
  Vec2 offset_;
  ArmatureAnimation animation_;
  FrameTicker ticker_;
};

}  // namespace engine
