/*
 * Runs the host without a visible window and checks its frame loop, screenshots and input. Each
 * test starts a Host from offscreen settings, gives the Director a scene whose callbacks record or
 * act, and then either lets run drive the frames or feeds in events and steps one frame by hand.
 * Director and FileUtils are shared by the whole process, so the fixture resets the one and
 * restores the other around each test.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudio.h"
#include "engine/base/Director.h"
#include "engine/base/KeyListener.h"
#include "engine/base/LayerColor.h"
#include "engine/base/Scene.h"
#include "engine/base/TouchListener.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Host.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be set before SDL opens audio, so that the tests need no sound device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Director::instance().reset();
    // Keeps a copy of the shared FileUtils, since starting a host changes its writable path;
    // TearDown puts the copy back.
    savedFiles_ = FileUtils::instance();
    // The process id keeps test processes running side by side out of each other's directory.
    dir_ = fs::temp_directory_path() / ("morv_host_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    Director::instance().reset();
    FileUtils::instance() = savedFiles_;
    fs::remove_all(dir_);
  }
  // A frames value of 0 sets no limit, so run then needs the Director's end flag to return. The
  // writable directory is only named here, not created.
  HostSettings offscreen(long long frames) {
    HostSettings s;
    s.offscreen = true;
    s.frames = frames;
    s.root = MORV_SOURCE_DIR;
    s.writable = (dir_ / "writable").string();
    return s;
  }
  fs::path dir_;
  FileUtils savedFiles_;
};

TEST_F(HostTest, OffscreenRunsTheFramesAndSavesScreenshots) {
  HostSettings s = offscreen(3);
  // The "shots" directory does not exist yet, so saving has to create it for the load below to
  // succeed.
  s.screenshots.push_back({2, (dir_ / "shots" / "two.png").string()});
  s.seed = 11;
  s.clockStart = 1000;
  Host host(s);
  ASSERT_TRUE(host.start());
  EXPECT_NE(dynamic_cast<NullAudio*>(&AudioEngine::instance()), nullptr);
  EXPECT_EQ(HostSettings::current().frames, 3);
  EXPECT_EQ(FileUtils::instance().getWritablePath(), (dir_ / "writable").string() + "/");
  auto scene = Scene::create("shot");
  auto layer = LayerColor::create(Color4B(0, 0, 0, 255));
  scene->addChild(layer);
  // The layer turns green on the second frame: the screenshot shows frame 2 after its logic.
  int frame = 0;
  layer->scheduleUpdate([&](float) {
    if (++frame == 2) layer->setColor(Color3B(0, 255, 0));
  });
  Director::instance().runWithScene(scene);
  EXPECT_EQ(Director::instance().now(), 1000);
  // An equal first draw shows that the seed reached the Director's generator and that nothing has
  // drawn from it since the host started.
  std::mt19937 expected(11);
  EXPECT_EQ(Director::instance().random()(), expected());

  EXPECT_EQ(host.run(), 0);
  EXPECT_EQ(host.framesRun(), 3);
  EXPECT_EQ(Director::instance().frameCount(), 3);
  SDL_Surface* shot = IMG_Load((dir_ / "shots" / "two.png").string().c_str());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 960);
  EXPECT_EQ(shot->h, 640);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
  // Reads the centre pixel, row 320 and column 480 of 960 by 640. pitch counts bytes, so it is
  // divided by the 4 bytes of a pixel; the mask below drops alpha.
  uint32_t p = static_cast<uint32_t*>(rgba->pixels)[320 * (rgba->pitch / 4) + 480];
  EXPECT_EQ(p & 0xFFFFFF, 0x00FF00u);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(shot);
}

// The frame that calls end still counts, so five updates give framesRun() of 5.
TEST_F(HostTest, TheEndFlagStopsTheLoop) {
  Host host(offscreen(0));
  ASSERT_TRUE(host.start());
  auto scene = Scene::create("end");
  int frames = 0;
  scene->scheduleUpdate([&](float) {
    if (++frames == 5) Director::instance().end();
  });
  Director::instance().runWithScene(scene);
  EXPECT_EQ(host.run(), 0);
  EXPECT_EQ(host.framesRun(), 5);
}

TEST_F(HostTest, MouseKeysAndTextReachTheDispatcherInDesignSpace) {
  Host host(offscreen(0));
  ASSERT_TRUE(host.start());
  auto scene = Scene::create("input");
  std::vector<std::pair<TouchPhase, Vec2>> touches;
  auto touch = TouchListener::create();
  touch->onBegan = [&](const Touch& t) {
    touches.push_back({TouchPhase::Began, t.getLocation()});
    return true;
  };
  touch->onMoved = [&](const Touch& t) { touches.push_back({TouchPhase::Moved, t.getLocation()}); };
  touch->onEnded = [&](const Touch& t) { touches.push_back({TouchPhase::Ended, t.getLocation()}); };
  scene->addTouchListener(touch);
  std::vector<KeyCode> keys;
  std::string text;
  auto key = KeyListener::create();
  key->onKeyPressed = [&](KeyCode k) { keys.push_back(k); };
  key->onTextInput = [&](const std::string& t) { text += t; };
  scene->addKeyListener(key);
  Director::instance().runWithScene(scene);

  // SDL_Event is a union, so the position has to go into the member that matches the event type.
  auto mouse = [&](Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x, e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
    }
    host.handleEvent(e);
  };
  mouse(SDL_MOUSEMOTION, 5, 5);  // no button held: no touch
  mouse(SDL_MOUSEBUTTONDOWN, 100, 40);
  mouse(SDL_MOUSEMOTION, 2000, -50);  // beyond the edges: clamped
  mouse(SDL_MOUSEBUTTONUP, 960, 640);
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_BACKSPACE;
  host.handleEvent(e);
  // Clears what the key event left in the union before it is reused for text.
  e = SDL_Event{};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof(e.text.text), "%s", "名字");
  host.handleEvent(e);
  Director::instance().stepFrame();

  ASSERT_EQ(touches.size(), 3u);
  EXPECT_EQ(touches[0].first, TouchPhase::Began);
  // Window y grows downwards and design y upwards: 40 from the top of 640 becomes 600. The move to
  // (2000, -50) is clamped to (960, 0) and flips to (960, 640).
  EXPECT_EQ(touches[0].second, Vec2(100, 600));
  EXPECT_EQ(touches[1].second, Vec2(960, 640));
  EXPECT_EQ(touches[2].first, TouchPhase::Ended);
  EXPECT_EQ(touches[2].second, Vec2(960, 0));
  EXPECT_EQ(keys, std::vector<KeyCode>{KeyCode::Backspace});
  EXPECT_EQ(text, "名字");
}

}  // namespace
