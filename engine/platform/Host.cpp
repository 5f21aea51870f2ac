/*
 * Connects SDL to the director. start() applies the settings and builds the SDL renderer, the
 * Renderer on top of it and the sound; run() then loops over input, fixed logic steps and drawing
 * until finished() or a quit event ends it. Offscreen, each pass runs one step and draws it
 * without waiting. In a window, elapsed time collects in a lag that is paid off in whole steps,
 * and a pass draws at most once, so several logic frames can share one picture. The destructor
 * takes down whatever start() managed to build.
 */
#include "engine/platform/Host.h"

#include <SDL.h>
#include <time.h>

#include <filesystem>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudio.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/base/TouchDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Log.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/MixerAudio.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr int kW = 960;
constexpr int kH = 640;

KeyCode keyFromSdl(SDL_Keycode k) {
  switch (k) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_AC_BACK: return KeyCode::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Enter;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_TAB: return KeyCode::Tab;
    default: return KeyCode::Unknown;
  }
}

// Only differences between two readings matter. Time the thread spends asleep or blocked is not in
// them, so comparing with wall time separates work from waiting.
double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

// Buckets are 0.1 ms wide: 16.74 ms lands in bucket 167, which covers 16.7 up to 16.8. Negative
// times count as 0, and 250 ms goes into the last bucket while `worst` keeps the exact value.
void Host::FrameTimes::add(double ms) {
  ++buckets[std::min(kBuckets - 1, static_cast<size_t>(std::max(0.0, ms) * 10))];
  ++count;
  over += ms > 1000.0 / 60;
  worst = std::max(worst, ms);
}

// "p50 a p90 b p99 c max d", in ms to the bucket's upper edge.
std::string Host::FrameTimes::summary() const {
  if (count == 0) return "none";
  auto at = [&](double q) {
    // The answer is the bucket where the running count first exceeds the rank: with 4 samples, q =
    // 0.5 gives rank 2 and so the third smallest. The cap at `worst` keeps a percentile from
    // exceeding the maximum, as when a lone 3.02 ms sample has the upper edge 3.1.
    const auto rank = static_cast<unsigned long long>(q * static_cast<double>(count));
    unsigned long long seen = 0;
    for (size_t i = 0; i < kBuckets; ++i)
      if ((seen += buckets[i]) > rank) return std::min(worst, static_cast<double>(i + 1) / 10);
    return worst;
  };
  char text[96];
  std::snprintf(text, sizeof text, "p50 %.1f p90 %.1f p99 %.1f max %.1f", at(0.5), at(0.9), at(0.99), worst);
  return text;
}

Host::Host(HostSettings settings) : settings_(std::move(settings)) { HostSettings::setCurrent(settings_); }

// Teardown runs from user to used: the Renderer before the SDL renderer it draws with, that one
// before its surface or window, and SDL_Quit last. The checks let a host whose start() failed
// halfway be destroyed too.
Host::~Host() {
  renderer_.reset();
  if (audioInstalled_) AudioEngine::setInstance(nullptr);
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_Quit();
}

namespace {

// A graphics driver that draws in hardware needs a device node; without one, GL would be a
// software rasteriser behind SDL's renderer, slower than SDL's own software renderer.
bool graphicsDeviceExists() {
  // The error_code overloads report a failed lookup as false instead of throwing.
  std::error_code error;
  return std::filesystem::exists("/dev/dri", error) || std::filesystem::exists("/dev/nvidia0", error);
}

// The renderer draws through a GL that rasterises in software (a virtual display, no driver).
bool glDrawsInSoftware(SDL_Renderer* sdl) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(sdl, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  // If the function cannot be found or returns null, no software name matches and the accelerated
  // renderer is kept.
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  const std::string gl = name ? reinterpret_cast<const char*>(name) : "";
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (gl.find(software) != std::string::npos) return true;
  return false;
}

}  // namespace

// An accelerated renderer where the machine has one; otherwise SDL's software renderer drawing
// straight into the window's pixels, without a GL framebuffer in between.
SDL_Renderer* Host::createWindowRenderer(SDL_Window* window) {
  if (graphicsDeviceExists()) {
    if (SDL_Renderer* accelerated = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)) {
      if (!glDrawsInSoftware(accelerated)) return accelerated;
      SDL_DestroyRenderer(accelerated);
    }
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

bool Host::start() {
  FileUtils& files = FileUtils::instance();
  files.setRoot(settings_.root);
  if (!settings_.writable.empty()) files.setWritablePath(settings_.writable);
  Director& director = Director::instance();
  // Tests whether a seed was given, not its value, so a seed of 0 is applied as well.
  if (settings_.seed) director.seed(*settings_.seed);
  if (settings_.clockStart) {
    long long start = *settings_.clockStart;
    director.setClock([start] { return start + Director::instance().frameCount() / 60; });
  }

  // SDL picks its video driver inside SDL_Init, so the variable has to be set before that call.
  if (settings_.offscreen) setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::error(std::string("host: cannot start SDL: ") + SDL_GetError());
    return false;
  }
  sdlStarted_ = true;

  if (settings_.offscreen) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  } else {
    window_ = SDL_CreateWindow("morv", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kW, kH,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) sdl_ = createWindowRenderer(window_);
  }
  if (!sdl_) {
    Log::error(std::string("host: cannot open the ") + (settings_.offscreen ? "offscreen surface" : "window") +
               ": " + SDL_GetError());
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(sdl_, &info) == 0) Log::info(std::string("host: drawing with SDL's ") + info.name + " renderer");
  // SDL reads this hint when a texture is created, so it must be set before the Renderer can make
  // any.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // "Show all": the whole design area, scaled uniformly, with bars.
  SDL_RenderSetLogicalSize(sdl_, kW, kH);
  renderer_ = std::make_unique<Renderer>(sdl_);

  if (settings_.offscreen) {
    Log::info("audio: offscreen run, sound is off");
    AudioEngine::setInstance(std::make_unique<NullAudio>());
  } else if (auto mixer = MixerAudio::open()) {
    AudioEngine::setInstance(std::move(mixer));
  } else {
    AudioEngine::setInstance(std::make_unique<NullAudio>());
  }
  audioInstalled_ = true;
  if (!settings_.offscreen) SDL_StartTextInput();
  return true;
}

bool Host::handleEvent(const SDL_Event& e) {
  TouchDispatcher& touch = Director::instance().touchDispatcher();
  switch (e.type) {
    case SDL_QUIT:
      return true;
    case SDL_MOUSEBUTTONDOWN:
      // mouseDown_ keeps the touch phases paired: a second press before the release is ignored,
      // and moves and releases count only after a press that began a touch.
      if (e.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
        mouseDown_ = true;
        touch.handleTouch(TouchPhase::Began, Letterbox::logicalToDesign(Vec2(float(e.button.x), float(e.button.y))));
      }
      break;
    case SDL_MOUSEMOTION:
      if (mouseDown_)
        touch.handleTouch(TouchPhase::Moved, Letterbox::logicalToDesign(Vec2(float(e.motion.x), float(e.motion.y))));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        touch.handleTouch(TouchPhase::Ended, Letterbox::logicalToDesign(Vec2(float(e.button.x), float(e.button.y))));
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      if (renderer_) renderer_->invalidate();
      break;
    case SDL_WINDOWEVENT:
      // The window's pixels may be gone: the next frame is drawn even if the scene is as it was.
      if (renderer_ && (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                        e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED))
        renderer_->invalidate();
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseDown_) {
        // The release may go to another window, so the touch is cancelled at its last known place.
        // Clearing the flag also makes a late button-up do nothing.
        mouseDown_ = false;
        touch.handleTouch(TouchPhase::Cancelled, touch.currentTouch().location);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (KeyCode k = keyFromSdl(e.key.keysym.sym); k != KeyCode::Unknown)
        touch.handleKey(k, e.type == SDL_KEYDOWN);
      break;
    case SDL_TEXTINPUT:
      touch.handleTextInput(e.text.text);
      break;
    default:
      break;
  }
  return false;
}

void Host::afterFrame() {
  ++frames_;
  // frames_ is already raised here, so the first frame is number 1 and a shot for frame 1 is taken
  // after the first step.
  for (const auto& shot : settings_.screenshots)
    if (shot.frame == frames_) saveScreenshot(shot.path);
}

bool Host::finished() const {
  return quit_ || Director::instance().isEnding() || (settings_.frames > 0 && frames_ >= settings_.frames);
}

bool Host::saveScreenshot(const std::string& path) {
  bool ok = renderer_ && renderer_->saveScreenshot(path);
  if (ok) Log::info("host: screenshot of frame " + std::to_string(frames_) + " saved to " + path);
  return ok;
}

bool Host::stepOffscreen() {
  // Repeated calls after the end return false without running a frame. start() must have
  // succeeded, because the Renderer is used below without a check.
  if (finished()) return false;
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (handleEvent(e)) quit_ = true;
  if (quit_) return false;
  Director::instance().stepFrame();
  renderer_->drawFrame();
  afterFrame();
  return !finished();
}

int Host::run() {
  if (!renderer_) return 1;
  if (settings_.offscreen) {
    while (stepOffscreen()) {
    }
    return 0;
  }
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const double step = Director::kFrameSeconds;
  Uint64 last = SDL_GetPerformanceCounter();
  double lag = step;  // the first pass runs a frame at once
  while (!finished()) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (handleEvent(e)) quit_ = true;
    if (quit_) break;

    Uint64 now = SDL_GetPerformanceCounter();
    const double cpuStart = threadCpuSeconds();
    lag += static_cast<double>(now - last) / frequency;
    last = now;
    int steps = 0;
    bool drew = false;
    // Each step pays off 1/60 s of lag, and a remainder shorter than a step carries over to the
    // next pass, so logic speed does not depend on how often passes run.
    while (lag >= step && !finished()) {
      Director::instance().stepFrame();
      lag -= step;
      ++frames_;
      // A stall of 100 ms makes about 6 steps due; 4 run and the rest is dropped, so that slow
      // steps cannot pile up ever more lag.
      if (++steps >= kMaxStepsPerPass) {
        lag = 0;  // after a stall: catch up a little, then go on from now
        break;
      }
    }
    if (steps > 0) {
      bool shotDue = false;
      // The pass covers the frames after frames_ - steps up to frames_: with frames_ = 10 and 3
      // steps, 8 to 10. Shots due for any of them show the one picture drawn, and invalidate()
      // forces that drawing even if the scene did not change.
      for (const auto& shot : settings_.screenshots) shotDue |= shot.frame > frames_ - steps && shot.frame <= frames_;
      if (shotDue) renderer_->invalidate();
      // A frame that looks as the one on screen is neither drawn nor presented.
      if (renderer_->drawFrameIfChanged()) {
        // Shots are read before presenting, since SDL leaves the back buffer's content undefined
        // afterwards.
        for (const auto& shot : settings_.screenshots)
          if (shot.frame > frames_ - steps && shot.frame <= frames_) saveScreenshot(shot.path);
        SDL_RenderPresent(sdl_);
        drew = true;
        if (++framesDrawn_ == 1) Log::info("host: first frame presented");
      }
      const auto scene = Director::instance().getRunningScene();
      const std::string sceneName = scene ? scene->getName() : "";
      // The old scene's times are logged under its name before the name changes, and this pass is
      // then added to the emptied statistics of the new scene.
      if (sceneName != timedScene_) {
        logFrameTimes();
        timedScene_ = sceneName;
      }
      passWall_.add(static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency * 1e3);
      passCpu_.add((threadCpuSeconds() - cpuStart) * 1e3);
    }
    // With 5 ms of lag left the wait is about 11.7 ms, cut to 11 whole milliseconds. A pass that
    // drew skips a wait of 2 ms or less, while one that drew nothing calls SDL_Delay even for 0,
    // giving up the processor instead of spinning. A negative wait, possible when the run ends
    // with lag left, counts as 0.
    double wait = step - lag;
    if (!drew || wait > 0.002) SDL_Delay(static_cast<Uint32>(std::max(0.0, wait) * 1000.0));
  }
  logFrameTimes();
  Log::info("host: " + std::to_string(framesDrawn_) + " of " + std::to_string(frames_) + " frames drawn");
  return 0;
}

void Host::logFrameTimes() {
  if (passWall_.count > 0)
    Log::info("host: frame times of " + timedScene_ + " in ms over " + std::to_string(passWall_.count) + " passes (" +
              std::to_string(framesDrawn_ - framesDrawnBefore_) + " drawn): " + passWall_.summary() + ", " + std::to_string(passWall_.over) + " over 16.7; thread cpu " +
              passCpu_.summary() + ", " + std::to_string(passCpu_.over) + " over 16.7");
  passWall_ = {};
  passCpu_ = {};
  framesDrawnBefore_ = framesDrawn_;
}

}  // namespace engine
