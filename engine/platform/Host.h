#pragma once
// The executable's host: SDL start-up, a resizable 960 × 640 window (or, offscreen, a software
// renderer on a surface), sound, input into the director's touch dispatcher, and the loop that
// runs the director's fixed 1/60 s step and draws once per pass.
#include <memory>
#include <array>
#include <string>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/platform/HostSettings.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace engine {

class Renderer;

class Host {
 public:
  // The most logic steps one pass runs after a stall; the rest of the lag is dropped.
  static constexpr int kMaxStepsPerPass = 4;

  explicit Host(HostSettings settings);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Applies the settings (file root, writable folder, seed, clock), starts SDL, opens the
  // window or the offscreen surface and the sound. False (with one error line) on failure.
  bool start();
  // Runs until the window closes, the director's end flag is set or the frame count is
  // reached. Returns the process exit code.
  int run();
  // One pass of the offscreen loop: input, one frame, drawing, due screenshots. False once
  // the run is over.
  bool stepOffscreen();

  const HostSettings& settings() const { return settings_; }
  Renderer& renderer() { return *renderer_; }
  long long framesRun() const { return frames_; }
  bool saveScreenshot(const std::string& path);

  // Turns an SDL event into the dispatcher's touch, key and text events. Mouse positions are
  // in the renderer's logical space (SDL maps them); true when the event asks to quit.
  bool handleEvent(const SDL_Event& event);

 private:
  static SDL_Renderer* createWindowRenderer(SDL_Window* window);
  void afterFrame();
  bool finished() const;

  HostSettings settings_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  bool sdlStarted_ = false;
  bool audioInstalled_ = false;
  bool mouseDown_ = false;
  bool quit_ = false;
  long long frames_ = 0;
  long long framesDrawn_ = 0;  // in a window: frames drawn and presented
  // In a window, per pass that ran the game: wall time of its steps, drawing and presenting,
  // and this thread's CPU time for them, in 0.1 ms buckets. Logged as percentiles for each
  // running scene in turn, when the next one runs and at exit.
  struct FrameTimes {
    static constexpr size_t kBuckets = 1000;  // the last one takes every pass of 99.9 ms or more
    std::array<unsigned, kBuckets> buckets{};
    unsigned long long count = 0, over = 0;
    double worst = 0;
    void add(double ms);
    std::string summary() const;
  };
  FrameTimes passWall_, passCpu_;
  std::string timedScene_;
  long long framesDrawnBefore_ = 0;  // frames drawn before the timed scene ran
  void logFrameTimes();
};

}  // namespace engine
