// A picture the size of the screen, as every backdrop is, must come out texel for texel: the
// software renderer once drew such pictures with a dark seam a few columns wide.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "GoldenImage.h"
#include "RenderFixture.h"
#include "engine/base/Scene.h"
#include "engine/base/Sprite.h"

using namespace engine;

namespace {

// Every column and row of the picture has its own colour.
SDL_Color texel(int x, int y) {
  return SDL_Color{static_cast<Uint8>(x % 256), static_cast<Uint8>(y % 256), static_cast<Uint8>(60 * (x / 256) + 20), 255};
}

std::string writeBackdrop() {
  std::string path = (std::filesystem::temp_directory_path() / ("morv_backdrop_" + std::to_string(::getpid()) + ".png")).string();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 640; ++y) {
    for (int x = 0; x < 960; ++x) {
      const SDL_Color c = texel(x, y);
      SDL_Rect dot{x, y, 1, 1};
      SDL_FillRect(s, &dot, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    }
  }
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return path;
}

class FullScreenPictureTest : public testsupport::RenderFixture {};

TEST_F(FullScreenPictureTest, IsDrawnTexelForTexelWithoutSeams) {
  const std::string path = writeBackdrop();
  auto scene = Scene::create("backdrop");
  auto backdrop = Sprite::create(path);
  backdrop->setPosition(480, 320);
  scene->addChild(backdrop);
  SDL_Surface* image = render(scene);

  int wrong = 0;
  for (int y = 0; y < 640; y += 7) {
    for (int x = 0; x < 960; ++x) {
      // Screen row y shows picture row y (both count from the top).
      if (!testsupport::near(at(x + 0.5f, 640 - y - 0.5f), texel(x, y), 2)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0) << "texels drawn in the wrong place";
  auto golden = testsupport::compareWithGolden(image, "backdrop");
  EXPECT_TRUE(golden.ok) << golden.message;
  std::filesystem::remove(path);
}

}  // namespace
