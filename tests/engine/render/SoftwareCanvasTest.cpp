// On the software renderer, turned and mirrored copies come from kept pictures and texts from
// their kept pixels, blended by the engine's canvas: they must give SDL's own pixels, follow a
// change of angle or texture, keep to their budget and keep the drawing order with what SDL
// draws directly.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/base/Label.h"
#include "engine/base/LayerColor.h"
#include "engine/base/Sprite.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TurnedPictureCache.h"

using namespace engine;
using testsupport::near;

namespace {

const char* kSprite = "tests/engine/render/data/sprite_red.png";

// A software renderer on its own ARGB surface, as the engine's offscreen one.
struct Target {
  // Must stay declared before sdl: members are initialised in this order, and the renderer is
  // created on the surface.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  // The renderer goes first because it draws into the surface. It takes its remaining textures
  // with it, which is why textures from load() need no destroying of their own. A cache or canvas
  // declared after its Target is destroyed before it.
  ~Target() {
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  // Every pixel different, opaque or of varying alpha.
  void paint(bool opaque) {
    for (int y = 0; y < surface->h; ++y)
      for (int x = 0; x < surface->w; ++x) {
        // The varying alpha runs through the whole byte range and wraps: x = 100, y = 10 gives 310
        // % 256 = 54.
        const Uint32 a = opaque ? 255 : static_cast<Uint32>((x * 3 + y) % 256);
        static_cast<Uint32*>(surface->pixels)[y * surface->w + x] =
            (a << 24) | ((x & 0xFF) << 16) | ((y & 0xFF) << 8) | ((x + y) & 0xFF);
      }
  }
  // The texture belongs to this target's renderer and cannot be used on the other one. The picture
  // stays with the caller, who may free it once the texture exists.
  SDL_Texture* load(SDL_Surface* picture, SDL_ScaleMode mode) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(sdl, picture);
    SDL_SetTextureScaleMode(t, mode);
    return t;
  }
};

// Compares whole pixels, alpha included, with no tolerance. Both surfaces must have 32-bit pixels,
// the same size and rows without padding, since one index runs over all of them.
int differingPixels(SDL_Surface* a, SDL_Surface* b) {
  int n = 0;
  for (int i = 0; i < a->w * a->h; ++i) n += static_cast<Uint32*>(a->pixels)[i] != static_cast<Uint32*>(b->pixels)[i];
  return n;
}

// An ARGB picture with every kind of alpha: clear corners, an opaque block, a ramp elsewhere.
SDL_Surface* makeRamp() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 28, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      // The ramp comes first and the two blocks then overwrite it: alpha 0 in the 4 × 4 block at
      // the top left, 255 in an 18 × 12 block in the middle. Elsewhere x = 10, y = 2 gives 100.
      Uint32 a = static_cast<Uint32>((x * 9 + y * 5) % 256);
      if (x < 4 && y < 4) a = 0;
      if (x >= 12 && x < 30 && y >= 8 && y < 20) a = 255;
      // The colours need no mask at this size: the largest are 39 * 6 = 234 and 27 * 9 = 243. A
      // bigger picture could spill into the next channel.
      static_cast<Uint32*>(s->pixels)[y * s->w + x] =
          (a << 24) | (static_cast<Uint32>(x * 6) << 16) | (static_cast<Uint32>(y * 9) << 8) | 0x40;
    }
  return s;
}

// One drawing case, with what both SDL_RenderCopyExF and the cache with the canvas need to draw
// it. The position is in surface pixels with y down, unlike the design points of at().
struct Copy {
  int texture;      // into the textures below
  SDL_Rect source;  // empty: the whole texture
  SDL_FRect dest;
  double degrees;
  SDL_RendererFlip flip;
  SDL_Color tint;
};

const SDL_Color kWhite{255, 255, 255, 255};
// The cast is needed because combining two enum values with | gives an int in C++.
const SDL_RendererFlip kFlipBoth = static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL);

// Textures: 0 the sprite (ABGR) nearest, 1 the ramp (ARGB) nearest, 2 the ramp smoothed, 3 the sprite smoothed.
const std::vector<Copy> kCopies = {
    {0, {}, {100.4f, 50.7f, 96, 64}, 0, SDL_FLIP_HORIZONTAL, kWhite},  // the sprite's own pixels, mirrored
    {0, {}, {230.6f, 40.2f, 96, 64}, 33.3, SDL_FLIP_NONE, kWhite},
    {0, {}, {380.f, 60.f, 144, 96}, 30, SDL_FLIP_NONE, kWhite},
    {0, {10, 8, 50, 40}, {560.3f, 70.9f, 35.f, 28.f}, 200, SDL_FLIP_NONE, kWhite},
    {0, {}, {700.f, 50.f, 96, 64}, 10, SDL_FLIP_NONE, {255, 255, 255, 100}},
    {0, {}, {820.5f, 80.5f, 96, 64}, 0, kFlipBoth, {0, 255, 255, 128}},
    {1, {}, {100.f, 250.f, 40, 28}, 45, SDL_FLIP_NONE, kWhite},
    {1, {}, {170.2f, 250.8f, 40, 28}, 90, SDL_FLIP_NONE, kWhite},
    {1, {}, {240.f, 250.f, 40, 28}, 180, SDL_FLIP_VERTICAL, kWhite},
    {1, {}, {310.f, 250.f, 40, 28}, 270, SDL_FLIP_NONE, kWhite},
    {2, {}, {380.7f, 240.1f, 92, 64.4f}, 17.5, SDL_FLIP_NONE, {255, 128, 0, 200}},
    {2, {}, {520.f, 240.f, 60, 42}, 123.4, SDL_FLIP_HORIZONTAL, kWhite},
    {3, {}, {650.f, 240.f, 120, 80}, -41, SDL_FLIP_NONE, kWhite},
    {3, {}, {655.f, 250.f, 96, 64}, 5, SDL_FLIP_NONE, kWhite},  // over the one before
    {0, {}, {-30.5f, -12.2f, 96, 64}, 60, SDL_FLIP_NONE, kWhite},  // past the top-left corner
    {1, {}, {930.3f, 610.8f, 40, 28}, 15, SDL_FLIP_NONE, kWhite},  // past the bottom-right corner
    {1, {}, {500.f, 400.f, 1.5f, 1.2f}, 30, SDL_FLIP_NONE, kWhite},  // a single pixel
    {2, {}, {150.f, 420.f, 300, 180}, 77, SDL_FLIP_NONE, kWhite},
    {0, {}, {600.f, 450.f, 96, 64}, 0, SDL_FLIP_VERTICAL, {90, 200, 60, 255}},
};

class SoftwareCanvasTest : public testsupport::RenderFixture {};

// Draws the same list on two equally painted targets, once with SDL's own turned copy and once by
// blending the cache's pictures, and expects not one pixel to differ. Since the drawing piles up
// on the same surfaces, a mistake in either the free or the clipped round shows in the final
// count.
TEST_F(SoftwareCanvasTest, KeptPicturesBlendToSdlsOwnTurnedCopies) {
  // IMG_Load does not go through the engine's FileUtils, so the source directory is put in front
  // by hand.
  SDL_Surface* sprite = IMG_Load((std::string(MORV_SOURCE_DIR) + "/" + kSprite).c_str());
  SDL_Surface* ramp = makeRamp();
  ASSERT_NE(sprite, nullptr);
  for (bool opaque : {true, false}) {
    SCOPED_TRACE(opaque ? "on an opaque target" : "on a partly transparent target");
    Target sdlDrawn, kept;
    sdlDrawn.paint(opaque);
    kept.paint(opaque);
    // Each target gets its own four textures, in the order that Copy::texture counts them.
    auto textures = [&](Target& t) {
      return std::vector<SDL_Texture*>{t.load(sprite, SDL_ScaleModeNearest), t.load(ramp, SDL_ScaleModeNearest),
                                       t.load(ramp, SDL_ScaleModeLinear), t.load(sprite, SDL_ScaleModeLinear)};
    };
    std::vector<SDL_Texture*> direct = textures(sdlDrawn), cached = textures(kept);
    TurnedPictureCache cache(kept.sdl);
    SoftwareCanvas canvas(kept.sdl);
    // Turns an empty source into the full texture rectangle, because find is given a real
    // rectangle where SDL accepts null.
    auto whole = [&](int texture, const Copy& c) {
      int w = 0, h = 0;
      SDL_QueryTexture(cached[texture], nullptr, nullptr, &w, &h);
      return c.source.w > 0 ? c.source : SDL_Rect{0, 0, w, h};
    };
    // Pictures are kept from the frame after the one they are first asked for in.
    for (const Copy& c : kCopies)
      EXPECT_EQ(cache.find(cached[c.texture], whole(c.texture, c), c.dest, c.degrees, c.flip), nullptr);
    // Without this the requests above would still belong to the current frame, and every find
    // below would return null.
    cache.endFrame();
    const SDL_Rect clip{200, 100, 500, 300};
    // Once everywhere, then again inside a clip.
    for (const SDL_Rect* clipTo : {static_cast<const SDL_Rect*>(nullptr), &clip}) {
      // Both targets get the same clip, or null to lift it. The second round asks for the same
      // pictures without ending the frame, so they must still be there.
      SDL_RenderSetClipRect(sdlDrawn.sdl, clipTo);
      SDL_RenderSetClipRect(kept.sdl, clipTo);
      for (size_t i = 0; i < kCopies.size(); ++i) {
        const Copy& c = kCopies[i];
        const SDL_Rect* source = c.source.w > 0 ? &c.source : nullptr;
        SDL_Texture* t = direct[c.texture];
        // Set before every copy because several cases share a texture and would otherwise inherit
        // the last tint. On the kept side the tint goes to blend instead, and find is never told
        // of it.
        SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(t, c.tint.a);
        SDL_RenderCopyExF(sdlDrawn.sdl, t, source, &c.dest, c.degrees, nullptr, c.flip);

        const auto* turned = cache.find(cached[c.texture], whole(c.texture, c), c.dest, c.degrees, c.flip);
        ASSERT_NE(turned, nullptr) << "copy " << i;
        // The cast drops the fraction towards zero, also for negative positions: -30.5 becomes -30
        // and -12.2 becomes -12. The picture's offset is then added to that whole pixel.
        canvas.blend(turned->picture, static_cast<int>(c.dest.x) + turned->offset.x,
                     static_cast<int>(c.dest.y) + turned->offset.y, c.tint);
      }
      // Flushed before the clip changes for the next round and before the surfaces are compared.
      canvas.flush();
    }
    EXPECT_EQ(differingPixels(sdlDrawn.surface, kept.surface), 0);
    EXPECT_GT(cache.pictures(), 0u);
  }
  SDL_FreeSurface(sprite);
  SDL_FreeSurface(ramp);
}

// Renders each text with two text renderers. One result is copied by SDL from its texture, the
// other blended by the canvas from its kept pixels, and the targets must end up identical. The
// list covers tints, low opacity, two edges of the surface and overlapping text.
TEST_F(SoftwareCanvasTest, KeptTextsBlendToSdlsOwnCopies) {
  struct Text {
    const char* text;
    float size, x, y;
    SDL_Color tint;
  };
  const std::vector<Text> texts = {
      {"Hello 你好", 30, 100.3f, 80.8f, kWhite},          {"分数 120", 18, 400.f, 90.f, {255, 60, 60, 255}},
      {"半透明", 28, 120.5f, 300.2f, {255, 255, 255, 128}}, {"Tinted", 40, 600.9f, 300.f, {10, 200, 90, 30}},
      {"Edge", 24, -20.7f, -8.4f, kWhite},                {"Edge", 24, 930.2f, 625.6f, kWhite},
      {"Hello 你好", 30, 110.f, 90.f, kWhite},             // over the first
  };
  for (bool opaque : {true, false}) {
    SCOPED_TRACE(opaque ? "on an opaque target" : "on a partly transparent target");
    Target sdlDrawn, kept;
    sdlDrawn.paint(opaque);
    kept.paint(opaque);
    TextRenderer direct(sdlDrawn.sdl), cached(kept.sdl);
    SoftwareCanvas canvas(kept.sdl);
    for (const Text& t : texts) {
      TextRenderer::Rendered a, b;
      ASSERT_TRUE(direct.render(t.text, Label::defaultFontPath(), t.size, TextHAlignment::Left, 0, a));
      ASSERT_TRUE(cached.render(t.text, Label::defaultFontPath(), t.size, TextHAlignment::Left, 0, b));
      ASSERT_NE(b.picture, nullptr) << t.text;
      SDL_SetTextureColorMod(a.texture, t.tint.r, t.tint.g, t.tint.b);
      SDL_SetTextureAlphaMod(a.texture, t.tint.a);
      // The destination has the text's own size, so nothing is scaled and only the position
      // matters.
      const SDL_FRect at{t.x, t.y, float(a.w), float(a.h)};
      SDL_RenderCopyF(sdlDrawn.sdl, a.texture, nullptr, &at);
      // The test does not own this texture, so its modulation goes back to neutral after use.
      SDL_SetTextureColorMod(a.texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(a.texture, 255);
      // Cut to whole pixels towards zero, as for the pictures: x = -20.7 is blended at -20.
      canvas.blend(*b.picture, static_cast<int>(t.x), static_cast<int>(t.y), t.tint);
    }
    canvas.flush();
    EXPECT_EQ(differingPixels(sdlDrawn.surface, kept.surface), 0);
  }
}

// Red and blue textures of the same size are asked for with the same rectangle, angle and flip. If
// the second gets the address of the first, nothing in the request tells them apart, so only
// forget keeps the red picture from being returned for blue.
TEST_F(SoftwareCanvasTest, AForgottenTextureLeavesNoPictureBehind) {
  Target t;
  TurnedPictureCache cache(t.sdl);
  auto solid = [&](Uint32 argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    SDL_Texture* tex = SDL_CreateTextureFromSurface(t.sdl, s);
    SDL_FreeSurface(s);
    return tex;
  };
  const SDL_Rect whole{0, 0, 30, 20};
  const SDL_FRect dest{100, 100, 30, 20};
  SDL_Texture* red = solid(0xFFFF0000);
  cache.find(red, whole, dest, 25, SDL_FLIP_NONE);
  cache.endFrame();
  const auto* first = cache.find(red, whole, dest, 25, SDL_FLIP_NONE);
  ASSERT_NE(first, nullptr);
  // Samples the middle of the picture, which stays solid at any angle, while the corners of a
  // turned picture are clear.
  EXPECT_EQ(first->picture.pixels[first->picture.w * (first->picture.h / 2) + first->picture.w / 2], 0xFFFF0000u);
  // Called while the texture still exists. The pointer in first must not be used from here on, as
  // its picture is dropped.
  cache.forget(red);
  SDL_DestroyTexture(red);
  EXPECT_EQ(cache.pictures(), 0u);
  // A new texture, quite likely at the freed one's address, drawn the same way.
  SDL_Texture* blue = solid(0xFF0000FF);
  cache.find(blue, whole, dest, 25, SDL_FLIP_NONE);
  cache.endFrame();
  const auto* second = cache.find(blue, whole, dest, 25, SDL_FLIP_NONE);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->picture.pixels[second->picture.w * (second->picture.h / 2) + second->picture.w / 2], 0xFF0000FFu);
  SDL_DestroyTexture(blue);
}

TEST_F(SoftwareCanvasTest, OnlyPicturesOfTheFrameBeforeAreKeptAndTheBudgetBoundsThem) {
  Target t;
  SDL_Surface* ramp = makeRamp();
  SDL_Texture* tex = t.load(ramp, SDL_ScaleModeNearest);
  // Room for some of the twelve pictures but not all: 40 × 28 turned by 34° spans about 49 × 46
  // pixels, some 9 KB at four bytes each.
  const size_t budget = 64 * 1024;
  TurnedPictureCache cache(t.sdl, budget);
  const SDL_Rect whole{0, 0, 40, 28};
  const SDL_FRect dest{200, 200, 40, 28};
  // Asks for twelve angles 3° apart and counts the pictures returned. ask(1) covers 1° to 34° and
  // ask(100) covers 100° to 133°, so the two groups share none. The budget is checked after each
  // request, as it must hold within a frame too.
  auto ask = [&](double firstAngle) {
    int kept = 0;
    for (int i = 0; i < 12; ++i) {
      kept += cache.find(tex, whole, dest, firstAngle + 3.0 * i, SDL_FLIP_NONE) != nullptr;
      EXPECT_LE(cache.bytes(), budget);
    }
    return kept;
  };
  EXPECT_EQ(ask(1), 0);  // new: drawn by SDL
  EXPECT_EQ(ask(1), 0);  // still the same frame
  cache.endFrame();
  const int kept = ask(1);
  EXPECT_GT(kept, 0);
  EXPECT_LT(kept, 12);  // the rest is drawn by SDL: nothing of this frame was pushed out
  EXPECT_EQ(ask(100), 0);
  cache.endFrame();
  EXPECT_GT(ask(100), 0);  // pictures of the frame before made room
  // Equal to 140° after a full turn, so it matches none of the angles asked for before.
  cache.find(tex, whole, dest, 500, SDL_FLIP_NONE);
  cache.endFrame();
  // Ends a frame in which nothing was asked for, so the request is now one frame too old.
  cache.endFrame();
  EXPECT_EQ(cache.find(tex, whole, dest, 500, SDL_FLIP_NONE), nullptr);  // asked for two frames ago only
  SDL_DestroyTexture(tex);
  SDL_FreeSurface(ramp);
}

// Writes a one-colour PNG to the temporary folder and returns its path, which the caller removes.
// The process id keeps test processes running side by side apart, but within one process the same
// name gives the same path.
std::string writeSolidImage(const std::string& name, SDL_Color c, int w, int h) {
  std::string path =
      (std::filesystem::temp_directory_path() / ("morv_" + name + "_" + std::to_string(::getpid()) + ".png")).string();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return path;
}

std::shared_ptr<Sprite> placed(const std::string& image, float x, float y, float degrees, float scale = 1) {
  auto s = Sprite::create(image);
  s->setPosition(x, y);
  s->setRotation(degrees);
  s->setScale(scale);
  return s;
}

// Compares what a long-lived renderer shows after a change with what a fresh one draws of the same
// scene. A picture kept for the old angle or texture would make them differ.
TEST_F(SoftwareCanvasTest, AChangedAngleOrTextureDrawsTheNewPicture) {
  // The same size as the red sprite, so that only the texture changes and not the shape drawn.
  const std::string blue = writeSolidImage("blue", {0, 0, 255, 255}, 96, 64);
  auto scene = Scene::create("turning");
  scene->addChild(LayerColor::create(Color4B(20, 20, 20, 255)));
  auto sprite = placed(kSprite, 480, 320, 30, 1.3f);
  scene->addChild(sprite);
  render(scene);
  redraw();  // the picture at 30° is kept from this frame on
  auto drawnNow = [&] {
    // Converted into a copy of its own because the next redraw frees the image. The fixed format
    // is what differingPixels needs.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(redraw(), SDL_PIXELFORMAT_ARGB8888, 0);
    return std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>(s, SDL_FreeSurface);
  };
  // What a renderer that kept nothing yet draws: SDL's own turned copy.
  auto drawnAfresh = [&] {
    // Reset first, since assigning directly would build the new renderer while the old one is
    // still alive on the same SDL renderer.
    renderer_.reset();
    renderer_ = std::make_unique<Renderer>(sdl_);
    return drawnNow();
  };
  sprite->setRotation(75);
  // The first frame at the new angle only asks for the picture; the one drawn next can use it.
  redraw();
  auto turned = drawnNow();  // kept at 75°
  EXPECT_EQ(differingPixels(turned.get(), drawnAfresh().get()), 0);
  // The comparison left a new renderer behind with a single frame drawn. These frames let it keep
  // the 75° picture, so there is an old one to be confused with when the texture changes.
  redraw();
  redraw();
  sprite->setTexture(blue);
  redraw();
  auto retextured = drawnNow();
  EXPECT_TRUE(near(at(480, 320), {0, 0, 255}));
  EXPECT_EQ(differingPixels(retextured.get(), drawnAfresh().get()), 0);
  std::filesystem::remove(blue);
}

// Alternates turned sprites, which the canvas can blend, with a fill and an upright copy drawn by
// SDL. If either side were put off past the other, a later node would end up underneath an earlier
// one.
TEST_F(SoftwareCanvasTest, DirectDrawingBetweenKeptPicturesKeepsTheOrder) {
  const std::string blue = writeSolidImage("blue", {0, 0, 255, 255}, 40, 40);
  const std::string yellow = writeSolidImage("yellow", {255, 255, 0, 255}, 40, 40);
  const std::string red = writeSolidImage("red", {255, 0, 0, 255}, 40, 40);
  auto scene = Scene::create("order");
  scene->addChild(LayerColor::create(Color4B(20, 20, 20, 255)));
  scene->addChild(placed(blue, 300, 300, 15, 4));  // kept picture, 160 × 160
  auto green = LayerColor::create(Color4B(0, 255, 0, 255), 40, 40);
  green->setPosition(270, 270);
  scene->addChild(green);                           // filled by SDL over it
  scene->addChild(placed(yellow, 320, 300, 30));    // kept picture over the fill
  scene->addChild(placed(red, 390, 300, 0));        // upright copy by SDL
  scene->addChild(placed(yellow, 400, 330, 30));    // kept picture over the copy
  // Nothing is kept in the first frame, so SDL draws the turned sprites too. The second can use
  // kept pictures, and both must show the same colours.
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame == 0 ? "first frame" : "second frame");
    if (frame == 0)
      render(scene);
    else
      redraw();
    // Each point lies in one node's visible part. The green fill spans 270 to 310 both ways, so
    // (300, 230) is below it but still in the blue square, and (278, 278) is green and clear of
    // the yellow one.
    EXPECT_TRUE(near(at(300, 230), {0, 0, 255}));
    EXPECT_TRUE(near(at(278, 278), {0, 255, 0}));
    EXPECT_TRUE(near(at(320, 300), {255, 255, 0}));
    EXPECT_TRUE(near(at(380, 290), {255, 0, 0}));
    EXPECT_TRUE(near(at(400, 330), {255, 255, 0}));
  }
  for (const auto& p : {blue, yellow, red}) std::filesystem::remove(p);
}

}  // namespace
