/*
 * Gives each render test a software renderer that draws into a memory surface, and reads colours
 * back from it. SetUp builds the surface, the SDL renderer and the engine renderer in that order,
 * each on the one before, and TearDown releases them in reverse. A frame goes from the director
 * through drawFrame into last_, which at() samples and redraw() replaces.
 */
#include "RenderFixture.h"

#include <cstdlib>
#include <string>

#include "engine/base/SpriteFrameCache.h"
#include "engine/base/TextureCache.h"

namespace testsupport {

void RenderFixture::SetUp() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Director::instance().reset();
  engine::TextureCache::instance().removeAllTextures();
  // Copied before setRoot changes it, so that TearDown can put the former state back.
  savedFiles_ = engine::FileUtils::instance();
  engine::FileUtils::instance().setRoot(MORV_SOURCE_DIR);
  target_ = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(target_, nullptr);
  sdl_ = SDL_CreateSoftwareRenderer(target_);
  ASSERT_NE(sdl_, nullptr);
  SDL_RenderSetLogicalSize(sdl_, 960, 640);
  renderer_ = std::make_unique<engine::Renderer>(sdl_);
}

void RenderFixture::TearDown() {
  engine::Director::instance().reset();
  engine::TextureCache::instance().removeAllTextures();
  engine::SpriteFrameCache::instance().removeAll();
  if (last_) SDL_FreeSurface(last_);
  renderer_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (target_) SDL_FreeSurface(target_);
  engine::FileUtils::instance() = savedFiles_;
}

SDL_Surface* RenderFixture::render(const std::shared_ptr<engine::Scene>& scene) {
  engine::Director::instance().runWithScene(scene);
  return redraw();
}

// Frees the previous image, so a pointer from an earlier render() or redraw() must not be used
// afterwards.
SDL_Surface* RenderFixture::redraw() {
  renderer_->drawFrame();
  if (last_) SDL_FreeSurface(last_);
  last_ = renderer_->readPixels();
  return last_;
}

// Flips y and unpacks the pixel as 0xAARRGGBB: y = 25 reads row 615.
SDL_Color RenderFixture::at(float x, float y) const {
  if (!last_) return SDL_Color{0, 0, 0, 0};
  int px = static_cast<int>(x), py = static_cast<int>(640 - y);
  uint32_t p = static_cast<uint32_t*>(last_->pixels)[py * (last_->pitch / 4) + px];
  return SDL_Color{uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)};
}

::testing::AssertionResult near(SDL_Color a, SDL_Color e, int tol) {
  // Alpha is not compared.
  if (std::abs(a.r - e.r) <= tol && std::abs(a.g - e.g) <= tol && std::abs(a.b - e.b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "colour (" << int(a.r) << "," << int(a.g) << "," << int(a.b)
                                       << ") is not near (" << int(e.r) << "," << int(e.g) << "," << int(e.b) << ")";
}

}  // namespace testsupport
