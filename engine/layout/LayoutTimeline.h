#pragma once
// The named animations of a layout: keyframes of position, scale, opacity and visibility on
// nodes of the layout, found by name when the layout is read. Nothing plays until play() is
// called; playing runs an action on the layout root, so it advances with the frame's actions,
// stops with the director's pause and ends when the root is cleaned up.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Node.h"
#include "engine/io/Json.h"

namespace engine {

class Action;

class LayoutTimeline {
 public:
  enum class Property { Position, Scale, Opacity, Visible };

  struct Key {
    float frame = 0;
    float x = 0;  // position x, scale x, opacity, or 0/1 for visibility
    float y = 0;  // position y, scale y
  };
  struct Track {
    std::string nodeName;
    std::weak_ptr<Node> node;
    Property property = Property::Position;
    std::vector<Key> keys;  // sorted by frame
  };
  struct Animation {
    std::string name;
    float length = 0;  // frames
    std::vector<Track> tracks;
  };

  LayoutTimeline() = default;

  // Reads the "timeline" object of a layout file and binds its tracks to nodes under `root`.
  // False with a reason when the object is malformed.
  bool read(const Value& json, const std::shared_ptr<Node>& root, std::string& error);

  void setRoot(const std::shared_ptr<Node>& root) { root_ = root; }
  Node* getRoot() const { return root_.lock().get(); }
  float getFrameRate() const { return fps_; }
  bool hasAnimation(const std::string& name) const { return find(name) != nullptr; }
  std::vector<std::string> getAnimationNames() const;
  const Animation* find(const std::string& name) const;

  // Starts an animation from its first frame (stopping the one playing). False, with an
  // error line, for an unknown name or a timeline whose root is gone.
  bool play(const std::string& name, bool loop);
  void stop();
  bool isPlaying() const;
  const std::string& getPlayingName() const { return playingName_; }

  // Sets the animated properties to their values at `frame`.
  static void apply(const Animation& animation, float frame);

 private:
  std::weak_ptr<Node> root_;
  float fps_ = 60;
  std::vector<std::shared_ptr<const Animation>> animations_;
  std::shared_ptr<Action> action_;
  std::string playingName_;
};

}  // namespace engine
