#pragma once
// The parsed content of a skeletal animation file (see docs/animation-format.md).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color3B.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/io/Json.h"

namespace engine {

// What a bone shows: a coloured rectangle, or an image when `image` is set.
struct DisplayData {
  bool present = false;
  std::string image;
  Size size;  // the rectangle's size; for images the image's own size
  Color3B color;
  uint8_t opacity = 255;
  Vec2 anchor{0.5f, 0.5f};
};

// A bone's local transform and look at one moment.
struct BonePose {
  float x = 0, y = 0;
  float rotation = 0;  // degrees, clockwise
  float scaleX = 1, scaleY = 1;
  float opacity = 255;
  bool visible = true;
};

struct BoneData {
  std::string name;
  std::string parent;  // empty: a child of the armature
  int z = 0;
  BonePose setup;
  DisplayData display;
};

struct BoneKeyFrame {
  float frame = 0;
  BonePose pose;
};

struct FrameEventData {
  float frame = 0;
  std::string name;
  std::string bone;  // may be empty
};

struct MovementData {
  std::string name;
  float length = 0;   // in frames
  bool loop = false;  // the file's loop mode
  std::vector<std::vector<BoneKeyFrame>> keysByBone;  // by bone index, sorted by frame
  std::vector<FrameEventData> events;                          // sorted by frame
};

struct ArmatureData {
  std::string name;
  float frameRate = 60;
  std::vector<BoneData> bones;  // parents before children
  std::vector<MovementData> movements;

  const MovementData* findMovement(const std::string& name) const;
  int indexOfBone(const std::string& name) const;
};

// A whole file: armatures by name.
struct ArmatureFileData {
  std::string path;
  std::map<std::string, std::shared_ptr<const ArmatureData>> armatures;
};

// Reads a parsed file. On a structural fault returns nullopt and sets `error`.
std::optional<ArmatureFileData> readArmatureFile(const Value& root, const std::string& path, std::string& error);

// The pose of a bone at `frame` of a timeline; `setup` fills the fields a key leaves out.
BonePose samplePose(const std::vector<BoneKeyFrame>& keys, float frame, const BonePose& setup);

}  // namespace engine
