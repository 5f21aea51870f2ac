#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>

#include "GoldenImage.h"
#include "RenderFixture.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ClippingNode.h"
#include "engine/anim/ClippingRectangleNode.h"
#include "engine/anim/MotionStreak.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/ProgressTimer.h"
#include "engine/base/LayerColor.h"
#include "engine/base/Sprite.h"

using namespace engine;
using testsupport::near;

namespace {

SDL_Color rgb(int r, int g, int b) { return SDL_Color{uint8_t(r), uint8_t(g), uint8_t(b), 255}; }

const SDL_Color kBackground{20, 20, 40, 255};
const SDL_Color kYellow{255, 220, 0, 255};
const SDL_Color kBlue{0, 90, 255, 255};

// A 100 × 100 image, yellow in its top half and blue in its bottom half, so that a picture
// drawn upside down or mirrored shows.
std::string writeTwoToneImage() {
  std::string path =
      (std::filesystem::temp_directory_path() / ("morv_twotone_" + std::to_string(::getpid()) + ".png")).string();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Rect top{0, 0, 100, 50}, bottom{0, 50, 100, 50};
  SDL_FillRect(s, &top, SDL_MapRGBA(s->format, kYellow.r, kYellow.g, kYellow.b, 255));
  SDL_FillRect(s, &bottom, SDL_MapRGBA(s->format, kBlue.r, kBlue.g, kBlue.b, 255));
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return path;
}

std::shared_ptr<LayerColor> layer(Color4B c, float x, float y, float w, float h) {
  auto l = LayerColor::create(c, w, h);
  l->setPosition(x, y);
  return l;
}

// A system that emits one particle on its first step and keeps it, standing still.
ParticleConfig oneParticle(float size, float spin, const std::string& texture) {
  ParticleConfig c;
  c.maxParticles = 1;
  c.emissionRate = 60;
  c.life = 100;
  c.startSize = size;
  c.startSpin = c.endSpin = spin;
  for (int i = 0; i < 4; ++i) c.endColor[i] = c.startColor[i];
  c.textureFileName = texture;
  return c;
}

class EffectRenderTest : public testsupport::RenderFixture {
 protected:
  void TearDown() override {
    RenderFixture::TearDown();
    std::error_code ec;
    if (!image_.empty()) std::filesystem::remove(image_, ec);
  }
  std::string image_;
};

TEST_F(EffectRenderTest, ProgressClippingParticlesStreakAndBonesDraw) {
  image_ = writeTwoToneImage();
  Director::instance().seed(1234);
  auto scene = Scene::create("effects");
  scene->addChild(LayerColor::create(Color4B(kBackground.r, kBackground.g, kBackground.b, 255)));

  // Radial at 25 %: the quarter clockwise from 12 o'clock, the top-right one (box 100..200 × 430..530).
  auto radial = ProgressTimer::create(Sprite::create(image_));
  radial->setPosition(150, 480);
  radial->setPercentage(25);
  scene->addChild(radial);
  // Bar at 60 %, growing rightwards from the left edge (box 300..400 × 430..530).
  auto bar = ProgressTimer::create(Sprite::create(image_));
  bar->setType(ProgressTimer::Type::BAR);
  bar->setMidpoint(Vec2(0, 0.5f));
  bar->setBarChangeRate(Vec2(1, 0));
  bar->setPercentage(60);
  bar->setPosition(350, 480);
  scene->addChild(bar);
  // Reversed radial at 25 % with a tinted, half-transparent sprite: the top-left quarter
  // (box 500..600 × 430..530).
  auto tintedSprite = Sprite::create(image_);
  tintedSprite->setColor(Color3B(0, 255, 255));
  auto reversed = ProgressTimer::create(tintedSprite);
  reversed->setReverseDirection(true);
  reversed->setPercentage(25);
  reversed->setOpacity(128);
  reversed->setPosition(550, 480);
  scene->addChild(reversed);
  // Radial at 60 %: past 6 o'clock by 36° (box 700..800 × 430..530).
  auto past = ProgressTimer::create(Sprite::create(image_));
  past->setPercentage(60);
  past->setPosition(750, 480);
  scene->addChild(past);

  // A dim layer with a cut-out: what lies beneath shows through the stencil's box.
  scene->addChild(layer(Color4B(0, 180, 0, 255), 500, 100, 400, 250));
  auto clip = ClippingNode::create(layer(Color4B(255, 255, 255, 255), 650, 180, 100, 80));
  clip->setInverted(true);
  clip->addChild(layer(Color4B(0, 0, 0, 160), 480, 80, 440, 290));
  scene->addChild(clip);

  auto rectClip = ClippingRectangleNode::create(Rect(40, 260, 60, 60));
  rectClip->addChild(layer(Color4B(220, 40, 40, 255), 20, 240, 140, 100));
  scene->addChild(rectClip);

  // A seeded spray of filled squares.
  ParticleConfig spray;
  spray.maxParticles = 40;
  spray.emissionRate = 40;
  spray.life = 1;
  spray.lifeVariance = 0.3f;
  spray.speed = 80;
  spray.speedVariance = 20;
  spray.angle = 90;
  spray.angleVariance = 30;
  spray.startSize = 12;
  spray.startSizeVariance = 4;
  spray.endSize = 4;
  spray.startSpinVariance = 90;
  spray.endSpin = 180;
  float start[4] = {255, 160, 0, 255}, startVar[4] = {0, 60, 0, 0}, end[4] = {255, 0, 60, 80};
  std::copy(start, start + 4, spray.startColor);
  std::copy(startVar, startVar + 4, spray.startColorVariance);
  std::copy(end, end + 4, spray.endColor);
  auto sprayNode = std::make_shared<ParticleSystem>(spray);
  sprayNode->setPosition(150, 60);
  scene->addChild(sprayNode);
  // One filled particle turned 45°, tinted by its node; one textured particle.
  auto turned = std::make_shared<ParticleSystem>(oneParticle(40, 45, ""));
  turned->setColor(Color3B(255, 128, 255));
  turned->setPosition(300, 200);
  scene->addChild(turned);
  auto textured = std::make_shared<ParticleSystem>(oneParticle(40, 0, image_));
  textured->setPosition(400, 200);
  scene->addChild(textured);

  // A white trail, oldest point at x 600 (a quarter left), newest at 900.
  auto streak = MotionStreak::create(1, 1, 10, Color3B(255, 255, 255), "");
  scene->addChild(streak);

  // A bone showing a coloured rectangle.
  auto data = std::make_shared<ArmatureData>();
  data->name = "box";
  BoneData bone;
  bone.name = "body";
  bone.display.present = true;
  bone.display.size = Size(60, 40);
  bone.display.color = Color3B(200, 0, 200);
  data->bones.push_back(bone);
  auto armature = std::make_shared<Armature>(data);
  armature->setPosition(850, 480);
  scene->addChild(armature);

  Director::instance().runWithScene(scene);
  for (int i = 0; i < 60; ++i) {
    sprayNode->step(1 / 60.0f);
    turned->step(1 / 60.0f);
    textured->step(1 / 60.0f);
  }
  for (float x : {600.0f, 700.0f, 800.0f, 900.0f}) {
    streak->setPosition(x, 590);
    streak->step(0.25f);
  }
  ASSERT_GT(sprayNode->getParticleCount(), 10u);
  ASSERT_EQ(turned->getParticleCount(), 1u);
  ASSERT_EQ(streak->getPoints().size(), 4u);
  SDL_Surface* image = redraw();

  EXPECT_TRUE(near(at(175, 505), kYellow));      // radial: top-right quarter shown
  EXPECT_TRUE(near(at(125, 505), kBackground));  // not the top-left
  EXPECT_TRUE(near(at(175, 455), kBackground));  // nor the bottom-right
  EXPECT_TRUE(near(at(320, 505), kYellow));      // bar: the image the right way up
  EXPECT_TRUE(near(at(320, 455), kBlue));
  EXPECT_TRUE(near(at(380, 480), kBackground));  // beyond 60 %
  // Reversed: counter-clockwise, tinted cyan at half opacity over the background.
  EXPECT_TRUE(near(at(525, 505), rgb(10, 120, 20), 4));
  EXPECT_TRUE(near(at(575, 505), kBackground));
  EXPECT_TRUE(near(at(790, 440), kBlue));        // 60 %: the whole right half
  EXPECT_TRUE(near(at(745, 440), kBlue));        // and the first 36° after 6 o'clock
  EXPECT_TRUE(near(at(710, 475), kBackground));  // but not up to 9 o'clock
  EXPECT_TRUE(near(at(725, 505), kBackground));

  EXPECT_TRUE(near(at(700, 220), rgb(0, 180, 0)));  // the cut-out shows the layer beneath undimmed
  EXPECT_TRUE(near(at(550, 150), rgb(0, 67, 0), 4));
  EXPECT_TRUE(near(at(490, 90), rgb(8, 8, 15), 4));

  EXPECT_TRUE(near(at(70, 290), rgb(220, 40, 40)));  // inside the clip rectangle
  EXPECT_TRUE(near(at(30, 290), kBackground));
  EXPECT_TRUE(near(at(130, 290), kBackground));

  // The turned square is a diamond: its tip reaches past a plain square's side, its own
  // corner region is empty. White × (255, 128, 255).
  EXPECT_TRUE(near(at(300, 200), rgb(255, 128, 255)));
  EXPECT_TRUE(near(at(325, 200), rgb(255, 128, 255)));
  EXPECT_TRUE(near(at(318, 218), kBackground));
  EXPECT_TRUE(near(at(400, 212), kYellow));  // textured particle, upright
  EXPECT_TRUE(near(at(400, 188), kBlue));

  EXPECT_TRUE(near(at(890, 590), rgb(255, 255, 255), 12));  // the newest end of the trail
  EXPECT_TRUE(near(at(650, 590), rgb(108, 108, 121), 8));   // faded between ages 0.75 and 0.5
  EXPECT_TRUE(near(at(650, 600), kBackground));          // beyond half the stroke
  EXPECT_TRUE(near(at(850, 480), rgb(200, 0, 200)));        // the bone's display

  auto golden = testsupport::compareWithGolden(image, "effects");
  EXPECT_TRUE(golden.ok) << golden.message;
}

}  // namespace
