// Offscreen drawing cost of a busy frame: 2000 sprites and 200 labels on the software renderer.
// Nearly every sprite is turned and scaled. In the steady frame they keep their angle, as most
// pictures on screen do; in the turning frame every sprite has a new angle each frame, the
// worst case for keeping turned pictures. The mixed frame is a busy battle's: a tenth of the
// sprites turn and 20 labels show a new text each frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/Label.h"
#include "engine/base/LayerColor.h"
#include "engine/base/Scene.h"
#include "engine/base/Sprite.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"

namespace {

enum class Change { kNone, kEverySprite, kMixed };

void drawSpritesAndLabels(benchmark::State& state, Change change) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  engine::FileUtils::instance().setRoot(MORV_SOURCE_DIR);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  SDL_RenderSetLogicalSize(sdl, 960, 640);
  {
    engine::Renderer renderer(sdl);
    auto& director = engine::Director::instance();
    director.reset();
    auto scene = engine::Scene::create("bench");
    scene->addChild(engine::LayerColor::create(engine::Color4B(20, 30, 50, 255)));
    const int sprites = static_cast<int>(state.range(0));
    const int labels = static_cast<int>(state.range(1));
    std::vector<std::shared_ptr<engine::Sprite>> turned;
    std::vector<std::shared_ptr<engine::Label>> texts;
    for (int i = 0; i < sprites; ++i) {
      auto s = engine::Sprite::create("tests/engine/render/data/sprite_red.png");
      s->setPosition(float((i * 37) % 960), float((i * 53) % 640));
      s->setScale(0.25f + float(i % 4) * 0.1f);
      s->setRotation(float(i % 360));
      scene->addChild(s);
      turned.push_back(s);
    }
    for (int i = 0; i < labels; ++i) {
      auto l = engine::Label::create("分数 " + std::to_string(i * 10), "Arial", 18);
      l->setPosition(float((i * 91) % 960), float((i * 29) % 640));
      scene->addChild(l);
      texts.push_back(l);
    }
    director.runWithScene(scene);
    long long frame = 0;
    for (auto _ : state) {
      ++frame;
      if (change == Change::kEverySprite) {
        for (int i = 0; i < sprites; ++i) turned[i]->setRotation(float(i % 360) + 0.37f * float(frame));
      } else if (change == Change::kMixed) {
        for (int i = 0; i < sprites; i += 10) turned[i]->setRotation(float(i % 360) + 0.37f * float(frame));
        for (int i = 0; i < labels; i += 10) texts[i]->setString("分数 " + std::to_string(i * 10 + frame));
      }
      renderer.drawFrame();
    }
    state.SetItemsProcessed(state.iterations() * (sprites + labels));
    director.reset();
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}

void BM_DrawSpritesAndLabels(benchmark::State& state) {
  drawSpritesAndLabels(state, Change::kNone);
  state.SetLabel(state.range(0) == 2000 && state.range(1) == 200 ? "goal: <= 8 ms a frame" : "smaller frame");
}
BENCHMARK(BM_DrawSpritesAndLabels)->Args({2000, 200})->Args({500, 50})->Unit(benchmark::kMillisecond);

void BM_DrawTurningSpritesAndLabels(benchmark::State& state) {
  drawSpritesAndLabels(state, Change::kEverySprite);
  state.SetLabel("worst case, every sprite turns each frame: no goal, near SDL's own turned copies");
}
BENCHMARK(BM_DrawTurningSpritesAndLabels)->Args({2000, 200})->Unit(benchmark::kMillisecond);

void BM_DrawMixedSpritesAndLabels(benchmark::State& state) {
  drawSpritesAndLabels(state, Change::kMixed);
  state.SetLabel("a tenth of the sprites turning, 20 labels changing: goal <= 8 ms a frame");
}
BENCHMARK(BM_DrawMixedSpritesAndLabels)->Args({2000, 200})->Unit(benchmark::kMillisecond);

}  // namespace
