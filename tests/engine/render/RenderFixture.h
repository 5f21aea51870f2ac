#pragma once
// An offscreen software renderer on a 960 × 640 surface, with the engine's singletons reset
// around each test and files found from the repository root.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"

namespace testsupport {

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs `scene`, draws one frame and returns what was drawn (freed by the fixture).
  SDL_Surface* render(const std::shared_ptr<engine::Scene>& scene);
  // Draws the director's current frame again.
  SDL_Surface* redraw();
  // The colour at a design point (y up) of the last rendered image.
  SDL_Color at(float x, float y) const;

  std::unique_ptr<engine::Renderer> renderer_;
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  SDL_Surface* last_ = nullptr;
  engine::FileUtils savedFiles_;
};

// A colour within `tolerance` per channel.
::testing::AssertionResult near(SDL_Color actual, SDL_Color expected, int tolerance = 3);

}  // namespace testsupport
