/*
 * Turns parsed JSON into armature data and samples poses from it. readArmatureFile checks the root
 * and calls readArmature for each entry, which reads bones first, then movements, because keys are
 * stored by bone index and start from the bone's setup pose. A structural fault in one armature
 * rejects the whole file with a message in error, while some smaller faults fall back to defaults
 * or are skipped. At play time samplePose blends the sorted keys.
 */
#include "engine/anim/ArmatureData.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace engine {
namespace {

// Rounds, then clamps: 254.6 gives 255 and -3 gives 0.
uint8_t toByte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

float number(const Value& obj, const char* key, float fallback) {
  return static_cast<float>(getNumber(obj, key, fallback));
}

// Leaves out untouched on failure, so the caller's default survives; a display keeps its centre
// anchor.
bool readVec2(const Value& obj, const char* key, Vec2& out) {
  const Value& v = getField(obj, key);
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  out = Vec2(v[0].get<float>(), v[1].get<float>());
  return true;
}

// Reads the pose fields present in `obj`; the others keep the values of `base`.
BonePose readPose(const Value& obj, const BonePose& base) {
  BonePose p = base;
  p.x = number(obj, "x", base.x);
  p.y = number(obj, "y", base.y);
  p.rotation = number(obj, "rotation", base.rotation);
  p.scaleX = number(obj, "scaleX", base.scaleX);
  p.scaleY = number(obj, "scaleY", base.scaleY);
  p.opacity = std::clamp(number(obj, "opacity", base.opacity), 0.0f, 255.0f);
  p.visible = getBool(obj, "visible", base.visible);
  return p;
}

bool readDisplay(const Value& obj, DisplayData& d, std::string& error) {
  // No display is valid: present stays false and buildBones adds no node.
  if (obj.is_null()) return true;
  if (!obj.is_object()) {
    error = "display is not an object";
    return false;
  }
  d.present = true;
  d.image = getString(obj, "image");
  d.size = Size(number(obj, "width", 0), number(obj, "height", 0));
  if (d.size.width < 0 || d.size.height < 0) {
    error = "display size is negative";
    return false;
  }
  // A malformed colour is ignored and the default stays, unlike a negative size, which rejects the
  // file.
  const Value& c = getField(obj, "color");
  if (c.is_array() && c.size() == 3 && c[0].is_number() && c[1].is_number() && c[2].is_number())
    d.color = Color3B(toByte(c[0].get<double>()), toByte(c[1].get<double>()), toByte(c[2].get<double>()));
  d.opacity = toByte(getNumber(obj, "opacity", 255));
  readVec2(obj, "anchor", d.anchor);
  return true;
}

bool readArmature(const std::string& name, const Value& obj, float frameRate, ArmatureData& out, std::string& error) {
  out.name = name;
  out.frameRate = frameRate;
  const Value& bones = getField(obj, "bones");
  if (!bones.is_array()) {
    error = "armature '" + name + "' has no bone list";
    return false;
  }
  for (const Value& b : bones) {
    BoneData bone;
    bone.name = getString(b, "name");
    bone.parent = getString(b, "parent");
    bone.z = static_cast<int>(getInt(b, "z", 0));
    // Lookups by name return the first match, so a second bone of the same name could not be
    // reached.
    if (bone.name.empty() || out.indexOfBone(bone.name) >= 0) {
      error = "armature '" + name + "': a bone without a name or with a repeated name";
      return false;
    }
    // buildBones looks the parent up among the bones it has made so far, so a parent must stand
    // earlier in the list. This also rules out cycles.
    if (!bone.parent.empty() && out.indexOfBone(bone.parent) < 0) {
      error = "armature '" + name + "': bone '" + bone.name + "' names an unknown or later parent";
      return false;
    }
    bone.setup = readPose(b, BonePose{});
    if (!readDisplay(getField(b, "display"), bone.display, error)) {
      error = "armature '" + name + "', bone '" + bone.name + "': " + error;
      return false;
    }
    out.bones.push_back(std::move(bone));
  }
  const Value& movements = getField(obj, "animations");
  if (!movements.is_null() && !movements.is_array()) {
    error = "armature '" + name + "': animations is not a list";
    return false;
  }
  if (!movements.is_array()) return true;
  for (const Value& m : movements) {
    MovementData mv;
    mv.name = getString(m, "name");
    mv.length = number(m, "length", 0);
    mv.loop = getBool(m, "loop", false);
    // The length test is a negated comparison so that NaN is rejected too.
    if (mv.name.empty() || out.findMovement(mv.name) || !(mv.length >= 0)) {
      error = "armature '" + name + "': an animation without a name, repeated, or with a negative length";
      return false;
    }
    // One slot per bone, in bone order; a slot left empty makes samplePose return the setup pose.
    mv.keysByBone.resize(out.bones.size());
    const Value& frames = getField(m, "frames");
    if (frames.is_object()) {
      for (auto it = frames.begin(); it != frames.end(); ++it) {
        int bi = out.indexOfBone(it.key());
        if (bi < 0 || !it.value().is_array()) continue;  // keys of bones this armature lacks
        const BonePose& setup = out.bones[bi].setup;
        std::vector<BoneKeyFrame> keys;
        for (const Value& k : it.value()) {
          if (!k.is_object()) continue;
          // A key that leaves a field out takes it from the setup pose, not from the key before.
          // With setup x 5, a key holding only rotation has x 5 even after a key with x 20.
          keys.push_back({number(k, "frame", 0), readPose(k, setup)});
        }
        // samplePose's binary search needs sorted keys. A stable sort keeps file order for equal
        // frames, so two keys on one frame can make a jump.
        std::stable_sort(keys.begin(), keys.end(),
                         [](const BoneKeyFrame& a, const BoneKeyFrame& b) { return a.frame < b.frame; });
        mv.keysByBone[bi] = std::move(keys);
      }
    }
    const Value& events = getField(m, "events");
    if (events.is_array()) {
      for (const Value& e : events) {
        FrameEventData ev{number(e, "frame", 0), getString(e, "name"), getString(e, "bone")};
        if (!ev.name.empty()) mv.events.push_back(std::move(ev));
      }
      std::stable_sort(mv.events.begin(), mv.events.end(),
                       [](const FrameEventData& a, const FrameEventData& b) { return a.frame < b.frame; });
    }
    out.movements.push_back(std::move(mv));
  }
  return true;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// The pointer goes into movements, and the player keeps it, so the list must not change once the
// data is in use.
const MovementData* ArmatureData::findMovement(const std::string& n) const {
  for (const auto& m : movements)
    if (m.name == n) return &m;
  return nullptr;
}

int ArmatureData::indexOfBone(const std::string& n) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == n) return static_cast<int>(i);
  return -1;
}

std::optional<ArmatureFileData> readArmatureFile(const Value& root, const std::string& path, std::string& error) {
  if (!root.is_object() || !getField(root, "armatures").is_object()) {
    error = "no armature table";
    return std::nullopt;
  }
  float frameRate = number(root, "frameRate", 60);
  if (!(frameRate > 0)) {
    error = "frame rate must be positive";
    return std::nullopt;
  }
  ArmatureFileData file;
  file.path = path;
  const Value& armatures = root["armatures"];
  for (auto it = armatures.begin(); it != armatures.end(); ++it) {
    auto data = std::make_shared<ArmatureData>();
    if (!it.value().is_object()) {
      error = "armature '" + it.key() + "' is not an object";
      return std::nullopt;
    }
    if (!readArmature(it.key(), it.value(), frameRate, *data, error)) return std::nullopt;
    file.armatures[it.key()] = std::move(data);
  }
  return file;
}

BonePose samplePose(const std::vector<BoneKeyFrame>& keys, float frame, const BonePose& setup) {
  if (keys.empty()) return setup;
  // Outside the keyed range the nearest end key holds; this also ensures that the search below
  // finds a key with another before it.
  if (frame <= keys.front().frame) return keys.front().pose;
  if (frame >= keys.back().frame) return keys.back().pose;
  auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                               [](float f, const BoneKeyFrame& k) { return f < k.frame; });
  const BoneKeyFrame& b = *next;
  const BoneKeyFrame& a = *(next - 1);
  float span = b.frame - a.frame;
  // Keys at frames 10 and 20 with x 0 and 50 give t 0.4 and x 20 at frame 14.
  float t = span > 0 ? (frame - a.frame) / span : 1.0f;
  BonePose p;
  p.x = lerp(a.pose.x, b.pose.x, t);
  p.y = lerp(a.pose.y, b.pose.y, t);
  // Blended as plain numbers, not the shortest way round: 0 to 720 makes two full turns, and 350
  // to 10 passes 180.
  p.rotation = lerp(a.pose.rotation, b.pose.rotation, t);
  p.scaleX = lerp(a.pose.scaleX, b.pose.scaleX, t);
  p.scaleY = lerp(a.pose.scaleY, b.pose.scaleY, t);
  p.opacity = lerp(a.pose.opacity, b.pose.opacity, t);
  p.visible = a.pose.visible;  // visibility steps at keys
  return p;
}

}  // namespace engine
