/*
 * Reads keyframe animations, binds their tracks to nodes and plays one at a time on the layout
 * root. read() sorts the keys and looks up each node once; play() shows frame 0 and starts a
 * TimelineAction that shares ownership of the animation; apply() interpolates the values for a
 * given frame. The root and the nodes are held weakly, so a timeline does not keep a tree alive
 * and a track whose node is gone is skipped.
 */
#include "engine/layout/LayoutTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Log.h"
#include "engine/layout/TimelineAction.h"
#include "engine/ui/NodeSearch.h"

namespace engine {
namespace {

bool readProperty(const std::string& text, LayoutTimeline::Property& out) {
  using P = LayoutTimeline::Property;
  if (text == "position") out = P::Position;
  else if (text == "scale") out = P::Scale;
  else if (text == "opacity") out = P::Opacity;
  else if (text == "visible") out = P::Visible;
  else return false;
  return true;
}

bool readPair(const Value& v, float& x, float& y) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  x = v[0].get<float>();
  y = v[1].get<float>();
  return true;
}

// Opacity and visibility use only key.x, and key.y keeps its 0. A value of the wrong type fails
// the key, and with it the whole timeline.
bool readKey(const Value& v, LayoutTimeline::Property property, LayoutTimeline::Key& key) {
  using P = LayoutTimeline::Property;
  if (!v.is_object() || !v.contains("frame") || !v["frame"].is_number() || !v.contains("value")) return false;
  key.frame = v["frame"].get<float>();
  const Value& value = v["value"];
  switch (property) {
    case P::Position: return readPair(value, key.x, key.y);
    case P::Scale:
      if (value.is_number()) {
        key.x = key.y = value.get<float>();
        return true;
      }
      return readPair(value, key.x, key.y);
    case P::Opacity:
      if (!value.is_number()) return false;
      key.x = value.get<float>();
      return true;
    case P::Visible:
      if (!value.is_boolean()) return false;
      key.x = value.get<bool>() ? 1.0f : 0.0f;
      return true;
  }
  return false;
}

}  // namespace

// On false, the animations read before the error remain in the list, so the caller must discard
// the object, as LayoutReader::read() does.
bool LayoutTimeline::read(const Value& json, const std::shared_ptr<Node>& root, std::string& error) {
  root_ = root;
  animations_.clear();
  if (!json.is_object()) {
    error = "the timeline is not an object";
    return false;
  }
  fps_ = static_cast<float>(getNumber(json, "fps", 60));
  // Written as a negation so that NaN is caught along with zero and negative rates.
  if (!(fps_ > 0)) fps_ = 60;
  const Value& list = getField(json, "animations");
  if (list.is_null()) return true;
  if (!list.is_array()) {
    error = "timeline animations are not a list";
    return false;
  }
  for (const Value& a : list) {
    auto animation = std::make_shared<Animation>();
    if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) {
      error = "a timeline animation has no name";
      return false;
    }
    animation->name = a["name"].get<std::string>();
    animation->length = static_cast<float>(std::max(0.0, getNumber(a, "length", 0)));
    const Value& tracks = getField(a, "tracks");
    if (!tracks.is_null() && !tracks.is_array()) {
      error = "the tracks of animation " + animation->name + " are not a list";
      return false;
    }
    for (const Value& t : tracks.is_array() ? tracks : Value::array()) {
      Track track;
      if (!t.is_object() || !readProperty(getString(t, "property"), track.property)) {
        error = "a track of animation " + animation->name + " has no known property";
        return false;
      }
      track.nodeName = getString(t, "node");
      const Value& keys = getField(t, "keys");
      if (!keys.is_array()) {
        error = "a track of animation " + animation->name + " has no key list";
        return false;
      }
      for (const Value& k : keys) {
        Key key;
        if (!readKey(k, track.property, key)) {
          error = "a key of animation " + animation->name + " is malformed";
          return false;
        }
        track.keys.push_back(key);
      }
      // apply() searches the keys by binary search and needs them in order. Stability keeps file
      // order for equal frames, which allows a jump: with two keys at frame 10, the first ends the
      // ramp before it and the second holds from frame 10 on.
      std::stable_sort(track.keys.begin(), track.keys.end(),
                       [](const Key& l, const Key& r) { return l.frame < r.frame; });
      // A missing node is logged but is not an error; the track stays unbound and apply() skips
      // it.
      Node* target = findByName(root.get(), track.nodeName);
      if (target)
        track.node = target->weak_from_this();
      else
        Log::info("timeline animation " + animation->name + ": no node named " + track.nodeName);
      if (!track.keys.empty()) {
        // The length grows to cover the last key: a length of 30 with a key at frame 45 becomes
        // 45. A track without keys is dropped.
        animation->length = std::max(animation->length, track.keys.back().frame);
        animation->tracks.push_back(std::move(track));
      }
    }
    animations_.push_back(std::move(animation));
  }
  return true;
}

std::vector<std::string> LayoutTimeline::getAnimationNames() const {
  std::vector<std::string> names;
  for (const auto& a : animations_) names.push_back(a->name);
  return names;
}

// With duplicate names the first in file order wins, here and in play().
const LayoutTimeline::Animation* LayoutTimeline::find(const std::string& name) const {
  for (const auto& a : animations_)
    if (a->name == name) return a.get();
  return nullptr;
}

bool LayoutTimeline::play(const std::string& name, bool loop) {
  auto root = root_.lock();
  // Searches again instead of calling find(), because the action needs the shared pointer and not
  // a raw one.
  auto it = std::find_if(animations_.begin(), animations_.end(), [&](const auto& a) { return a->name == name; });
  // Checked before stop(), so a failed call leaves the running animation alone.
  if (it == animations_.end() || !root) {
    Log::error("LayoutTimeline: cannot play animation " + name + (root ? ": no such animation" : ": no layout"));
    return false;
  }
  stop();
  // Shows the first frame at once instead of waiting for the action's first step.
  apply(**it, 0);
  // Must follow stop(), which clears the name.
  playingName_ = name;
  action_ = root->runAction(std::make_shared<TimelineAction>(*it, fps_, loop));
  return true;
}

void LayoutTimeline::stop() {
  if (action_) {
    if (auto root = root_.lock()) root->stopAction(action_);
  }
  action_.reset();
  playingName_.clear();
}

// Turns false when the action finishes, while getPlayingName() keeps the name until the next
// stop() or successful play().
bool LayoutTimeline::isPlaying() const { return action_ && !action_->isDone() && action_->isRunning(); }

void LayoutTimeline::apply(const Animation& animation, float frame) {
  for (const Track& track : animation.tracks) {
    auto node = track.node.lock();
    if (!node || track.keys.empty()) continue;
    // The keys around `frame`: before the first and after the last the end keys hold.
    auto next = std::upper_bound(track.keys.begin(), track.keys.end(), frame,
                                 [](float f, const Key& k) { return f < k.frame; });
    // `a` is the last key at or before `frame` and `b` the first one after it. With keys at frame
    // 10 (x 0) and 20 (x 100), frame 15 gives t = 0.5 and x = 50. Outside the range both are the
    // same end key, and the test on the next step avoids dividing by zero.
    const Key& a = next == track.keys.begin() ? *next : *(next - 1);
    const Key& b = next == track.keys.end() ? track.keys.back() : *next;
    float t = (b.frame > a.frame) ? (frame - a.frame) / (b.frame - a.frame) : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    float x = a.x + (b.x - a.x) * t;
    float y = a.y + (b.y - a.y) * t;
    switch (track.property) {
      case Property::Position: node->setPosition(x, y); break;
      case Property::Scale: node->setScale(x, y); break;
      case Property::Opacity: node->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(x, 0.0f, 255.0f)))); break;
      // Visibility does not blend: it holds the value of `a` until the next key is reached.
      case Property::Visible: node->setVisible(a.x != 0); break;
    }
  }
}

}  // namespace engine
