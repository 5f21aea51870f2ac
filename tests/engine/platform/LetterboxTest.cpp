/*
 * Checks the mapping between a window of any shape and the 960 by 640 design area, which is scaled
 * to fit and centred between bars. Fixed cases cover points inside the area, on its edges and in
 * the bars, then the viewport itself is checked, and at last the result is compared with SDL's own
 * logical-size mapping.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/platform/Letterbox.h"

using namespace engine;

namespace {

// point is in window pixels with y down, design is the expected result with y up; what names the
// case when a check fails.
struct Case {
  const char* what;
  Size window;
  Vec2 point;
  Vec2 design;
};

TEST(Letterbox, MapsWindowPointsIntoDesignSpaceWithBarsClamped) {
  const Case cases[] = {
      {"3:2 is one to one, y flipped", {960, 640}, {0, 0}, {0, 640}},
      {"4:3 centre", {1024, 768}, {512, 384}, {480, 320}},
      {"4:3 top edge of the design area", {1024, 768}, {0, 128.0f / 3}, {0, 640}},
      {"4:3 top bar clamps to the top edge", {1024, 768}, {512, 10}, {480, 640}},
      {"4:3 bottom bar clamps to the bottom edge", {1024, 768}, {1024, 760}, {960, 0}},
      {"16:9 centre", {1920, 1080}, {960, 540}, {480, 320}},
      {"16:9 left bar clamps to the left edge", {1920, 1080}, {50, 540}, {0, 320}},
      {"16:9 right bar clamps to the right edge", {1920, 1080}, {1900, 1080 - 270}, {960, 160}},
      {"16:9 design corner", {1920, 1080}, {150, 1080}, {0, 0}},
  };
  for (const Case& c : cases) {
    Vec2 d = Letterbox::windowToDesign(c.window, c.point);
    EXPECT_NEAR(d.x, c.design.x, 0.01) << c.what;
    EXPECT_NEAR(d.y, c.design.y, 0.01) << c.what;
  }
}

// The smaller ratio sets the scale. For 1024 by 768 it is 1024 / 960, so the height is 2048 / 3
// and each bar 128 / 3; for 1920 by 1080 it is 1080 / 640, so the width is 1620 and each bar 150.
TEST(Letterbox, BarsSitWhereTheShapeDiffers) {
  Rect tall = Letterbox::viewport({1024, 768});
  EXPECT_FLOAT_EQ(tall.origin.x, 0);
  EXPECT_NEAR(tall.origin.y, 128.0 / 3, 1e-3);  // bars above and below
  EXPECT_NEAR(tall.size.height, 2048.0 / 3, 1e-3);
  Rect wide = Letterbox::viewport({1920, 1080});
  EXPECT_FLOAT_EQ(wide.origin.x, 150);  // bars left and right
  EXPECT_FLOAT_EQ(wide.origin.y, 0);
  EXPECT_FLOAT_EQ(wide.size.width, 1620);
}

// The host reads mouse positions after SDL's own logical-size mapping; both must agree.
TEST(Letterbox, AgreesWithSdlLogicalSizeMapping) {
  // SDL picks its video driver at initialisation, so this has to come first; the dummy driver
  // needs no display.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  for (Size window : {Size(1024, 768), Size(1920, 1080)}) {
    SDL_Window* w = SDL_CreateWindow("t", 0, 0, int(window.width), int(window.height), SDL_WINDOW_HIDDEN);
    ASSERT_NE(w, nullptr) << SDL_GetError();
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    SDL_RenderSetLogicalSize(r, 960, 640);
    // The last point lies in a bar for both window sizes, at the bottom for 4:3 and on the right
    // for 16:9, so clamping is compared as well.
    for (Vec2 p : {Vec2(window.width / 2, window.height / 2), Vec2(300, 200), Vec2(window.width - 1, window.height - 1)}) {
      SDL_Event e{};
      e.type = SDL_MOUSEBUTTONDOWN;
      // Ties the event to the window whose renderer has the logical size; the mapping depends on
      // it.
      e.button.windowID = SDL_GetWindowID(w);
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = int(p.x);
      e.button.y = int(p.y);
      ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
      SDL_Event got{};
      // SDL may hand back the end marker of an earlier poll before the pushed event.
      for (int i = 0; i < 16 && got.type != SDL_MOUSEBUTTONDOWN; ++i)
        if (!SDL_PollEvent(&got)) got.type = 0;
      ASSERT_EQ(got.type, SDL_MOUSEBUTTONDOWN);
      Vec2 fromSdl = Letterbox::logicalToDesign(Vec2(float(got.button.x), float(got.button.y)));
      Vec2 ours = Letterbox::windowToDesign(window, p);
      // SDL delivers whole numbers, so up to one unit may be lost: x 300 in the 1024 window is
      // 281.25 in design space but 281 from SDL.
      EXPECT_NEAR(fromSdl.x, ours.x, 1.01) << window.width << " " << p.x << "," << p.y;
      EXPECT_NEAR(fromSdl.y, ours.y, 1.01) << window.width << " " << p.x << "," << p.y;
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
