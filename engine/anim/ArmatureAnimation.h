#pragma once
// The player of one armature's animations ("movements").
//
// Time: the playhead runs in frames of the file's frame rate, from 0 to the length; each
// director frame moves it by 1/60 s × frame rate × speed scale. The speed scale belongs to
// the armature and stays across plays.
//
// Frame events fire when the playhead reaches their frame: once per pass, the first step of a
// pass including frame 0. A looping animation reports a loop completion each time it wraps;
// a once animation stops on its last frame and reports its completion. The start is reported
// on the first step after play.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Armature;
class Bone;
struct MovementData;

enum class MovementEventType { START, COMPLETE, LOOP_COMPLETE };

class ArmatureAnimation {
 public:
  using FrameEventFn =
      std::function<void(Bone* bone, const std::string& eventName, int originFrameIndex, int currentFrameIndex)>;
  using MovementEventFn =
      std::function<void(Armature* armature, MovementEventType type, const std::string& movementID)>;

  explicit ArmatureAnimation(Armature* owner) : armature_(owner) {}

  // loop: -1 as the file says, 0 once, 1 loop. An unknown name logs one line and changes
  // nothing. Playing also ends a pause.
  void play(const std::string& name, int loop = -1);
  void playWithIndex(int index, int loop = -1);
  void stop();
  void pause();
  void resume();
  // True from a play until a once animation ends or stop(); false while paused.
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isComplete() const { return movement_ && !playing_; }
  std::string getCurrentMovementID() const;
  int getCurrentFrameIndex() const;
  double getCurrentFrame() const { return frame_; }
  int getMovementCount() const;

  // A negative scale counts as 0.
  void setSpeedScale(float scale);
  float getSpeedScale() const { return speed_; }

  void setFrameEventCallFunc(FrameEventFn fn) { frameEventFn_ = std::move(fn); }
  void setMovementEventCallFunc(MovementEventFn fn) { movementEventFn_ = std::move(fn); }

  // One director frame (called by the armature's frame tick).
  void advance(double seconds);

 private:
  void start(const MovementData* movement, int loop);
  bool fireEvents(double lo, double hi, bool includeLo, unsigned serial);
  bool emitMovement(MovementEventType type, unsigned serial);

  Armature* armature_;
  const MovementData* movement_ = nullptr;
  double frame_ = 0;
  float speed_ = 1;
  bool loop_ = false;
  bool playing_ = false;
  bool paused_ = false;
  bool started_ = false;
  bool passStart_ = true;
  unsigned serial_ = 0;  // changes with every play or stop, so callbacks can end a step
  FrameEventFn frameEventFn_;
  MovementEventFn movementEventFn_;
};

}  // namespace engine
