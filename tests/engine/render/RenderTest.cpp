#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <functional>

#include "GoldenImage.h"
#include "RenderFixture.h"
#include "engine/base/Label.h"
#include "engine/base/LabelAtlas.h"
#include "engine/base/LayerColor.h"
#include "engine/base/Sprite.h"
#include "engine/base/SpriteFrameCache.h"
#include "engine/base/TextureCache.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

using namespace engine;
using testsupport::near;

namespace {

const char* kSprite = "tests/engine/render/data/sprite_red.png";

std::shared_ptr<LayerColor> layer(Color4B c, float w, float h, float x, float y) {
  auto l = LayerColor::create(c, w, h);
  l->setPosition(x, y);
  return l;
}

// A digit atlas of ten 10 × 16 cells, each a different shade with a white bar at its top.
std::string writeDigitAtlas() {
  std::string path = (std::filesystem::temp_directory_path() / ("morv_digits_" + std::to_string(::getpid()) + ".png")).string();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 16, 32, SDL_PIXELFORMAT_RGBA32);
  for (int i = 0; i < 10; ++i) {
    SDL_Rect cell{i * 10, 0, 10, 16};
    SDL_FillRect(s, &cell, SDL_MapRGBA(s->format, uint8_t(25 * i), 80, uint8_t(250 - 25 * i), 255));
    SDL_Rect bar{i * 10, 0, 10, 3};
    SDL_FillRect(s, &bar, SDL_MapRGBA(s->format, 255, 255, 255, 255));
  }
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return path;
}

class RenderTest : public testsupport::RenderFixture {};

TEST_F(RenderTest, ColourLayersFollowDrawOrderOpacityAndYUp) {
  auto scene = Scene::create("layers");
  scene->addChild(LayerColor::create(Color4B(30, 60, 110, 255)));
  // Near the bottom-left corner in design space: the bottom of the image.
  scene->addChild(layer(Color4B(255, 0, 0, 255), 100, 50, 0, 0));
  // Half-transparent white over the background.
  scene->addChild(layer(Color4B(255, 255, 255, 128), 200, 100, 150, 400));
  // A parent with a child behind it (z -1) and one in front (z 1).
  auto parent = layer(Color4B(0, 200, 0, 255), 200, 200, 500, 200);
  parent->setCascadeColorEnabled(false);
  parent->addChild(layer(Color4B(0, 0, 255, 255), 200, 200, 100, 100), -1);
  parent->addChild(layer(Color4B(255, 255, 0, 255), 60, 60, -30, -30), 1);
  scene->addChild(parent);
  auto faded = layer(Color4B(255, 255, 255, 255), 100, 100, 100, 200);
  faded->setOpacity(128);
  faded->setCascadeOpacityEnabled(true);
  auto inner = layer(Color4B(0, 0, 0, 255), 50, 50, 25, 25);
  faded->addChild(inner);
  scene->addChild(faded);
  auto turned = layer(Color4B(255, 128, 0, 255), 100, 100, 800, 450);
  turned->setRotation(45);
  scene->addChild(turned);

  SDL_Surface* image = render(scene);
  EXPECT_TRUE(near(at(50, 25), {255, 0, 0}));                 // bottom-left stays at the bottom
  EXPECT_TRUE(near(at(50, 615), {30, 60, 110}));
  EXPECT_TRUE(near(at(250, 450), {142, 157, 182}, 4));         // 50 % white over the background
  EXPECT_TRUE(near(at(600, 300), {0, 200, 0}));                // parent above its z -1 child
  EXPECT_TRUE(near(at(750, 450), {0, 0, 255}));                // the child shows beside it
  EXPECT_TRUE(near(at(485, 185), {255, 255, 0}));              // z 1 child above the parent
  EXPECT_TRUE(near(at(110, 210), {142, 157, 182}, 4));         // half-opaque white
  EXPECT_TRUE(near(at(150, 250), {71, 78, 91}, 4));            // black child at its parent's 50 %
  EXPECT_TRUE(near(at(850, 545), {255, 128, 0}));              // the turned corner rises above 550
  EXPECT_TRUE(near(at(805, 455), {30, 60, 110}));              // and leaves its own corner
  auto golden = testsupport::compareWithGolden(image, "layers");
  EXPECT_TRUE(golden.ok) << golden.message;
}

TEST_F(RenderTest, SpritesFlipTurnTintAndMissingImagesShowAsNamedBoxes) {
  auto scene = Scene::create("sprites");
  scene->addChild(LayerColor::create(Color4B(20, 20, 20, 255)));
  auto plain = Sprite::create(kSprite);
  plain->setPosition(120, 500);
  auto flipped = Sprite::create(kSprite);
  flipped->setPosition(320, 500);
  flipped->setFlippedX(true);
  auto turned = Sprite::create(kSprite);
  turned->setPosition(560, 480);
  turned->setRotation(30);
  turned->setScale(1.5f);
  auto tinted = Sprite::create(kSprite);
  tinted->setPosition(820, 500);
  tinted->setColor(Color3B(0, 255, 255));
  tinted->setOpacity(128);
  auto mirrored = Sprite::create(kSprite);
  mirrored->setPosition(120, 300);
  mirrored->setScale(-1, 1);
  LogCapture log;
  auto missing = Sprite::create("nope/missing_hero.png");
  missing->setPosition(480, 150);
  // A frame: the left half of the image.
  auto frame = std::make_shared<SpriteFrame>();
  frame->name = "half";
  frame->texture = TextureCache::instance().addImage(kSprite);
  frame->rect = Rect(0, 0, 48, 64);
  frame->originalSize = Size(48, 64);
  auto half = Sprite::createWithSpriteFrame(frame);
  half->setPosition(320, 300);
  for (auto s : {plain, flipped, turned, tinted, mirrored, missing, half}) scene->addChild(s);

  SDL_Surface* image = render(scene);
  EXPECT_TRUE(near(at(80, 475), {220, 60, 60}));            // the fill, inside the border
  EXPECT_TRUE(near(at(820 - 40, 475), {10, 40, 40}, 3));     // red × cyan, at 50 % over grey 20
  EXPECT_TRUE(near(at(480, 120), {128, 128, 128}));          // the missing image's box
  EXPECT_TRUE(near(at(452, 125), {128, 128, 128}));          // 64 wide
  EXPECT_TRUE(near(at(444, 125), {20, 20, 20}));
  EXPECT_TRUE(log.hasError("nope/missing_hero.png"));
  auto golden = testsupport::compareWithGolden(image, "sprites");
  EXPECT_TRUE(golden.ok) << golden.message;
}

TEST_F(RenderTest, LabelsAndDigitAtlas) {
  std::string atlas = writeDigitAtlas();
  auto scene = Scene::create("labels");
  scene->addChild(LayerColor::create(Color4B(40, 40, 60, 255)));
  auto hello = Label::create("你好，世界 Hello", "Arial", 32);
  hello->setPosition(480, 520);
  auto red = Label::create("红色半透明", "Arial", 28);
  red->setColor(Color3B(255, 60, 60));
  red->setOpacity(160);
  red->setPosition(480, 440);
  auto lines = Label::create("第一行\n第二行更长一些", "Arial", 24);
  lines->setHorizontalAlignment(TextHAlignment::Center);
  lines->setPosition(480, 330);
  auto digits = LabelAtlas::create("0123456789", atlas, 10, 16, '0');
  digits->setScale(2);
  digits->setPosition(380, 150);
  for (Node::Ptr n : std::initializer_list<Node::Ptr>{hello, red, lines, digits}) scene->addChild(n);

  SDL_Surface* image = render(scene);
  // The glyph cells come out left to right, each with its white bar at the top.
  EXPECT_TRUE(near(at(390, 160), {0, 80, 250}));
  EXPECT_TRUE(near(at(570, 160), {225, 80, 25}));
  EXPECT_TRUE(near(at(390, 180), {255, 255, 255}));
  auto golden = testsupport::compareWithGolden(image, "labels");
  EXPECT_TRUE(golden.ok) << golden.message;
  std::filesystem::remove(atlas);
}

TEST_F(RenderTest, LabelsMeasureWithTheFontWhileARendererLives) {
  auto label = Label::create("Hello 你好", "Arial", 30);
  Size real = label->getContentSize();
  Size estimate = Label::estimateSize("Hello 你好", 30);
  EXPECT_NE(real, estimate);
  EXPECT_GT(real.width, 0);
  renderer_.reset();
  label->setString("Hello 你好!");
  EXPECT_EQ(label->getContentSize(), Label::estimateSize("Hello 你好!", 30));
}

TEST_F(RenderTest, MissingFontLogsOnceAndDrawsBoxes) {
  std::string saved = Label::defaultFontPath();
  Label::setDefaultFontPath("/nonexistent/font.ttf");
  LogCapture log;
  auto scene = Scene::create("nofont");
  auto a = Label::create("AAAA", "Arial", 40);
  a->setPosition(480, 320);
  scene->addChild(a);
  scene->addChild(Label::create("BBBB", "Arial", 40));
  EXPECT_EQ(a->getContentSize(), Label::estimateSize("AAAA", 40));
  render(scene);
  redraw();
  Label::setDefaultFontPath(saved);
  int lines = 0;
  for (const auto& e : log.errors()) lines += e.find("/nonexistent/font.ttf") != std::string::npos;
  EXPECT_EQ(lines, 1);
  // The box outline at the label's left edge.
  Rect box = a->getBoundingBox();
  EXPECT_TRUE(near(at(box.getMinX() + 0.5f, box.getMidY()), {160, 160, 160}));
}

TEST_F(RenderTest, ClippedPanelsAndWidgets) {
  auto scene = Scene::create("widgets");
  scene->addChild(LayerColor::create(Color4B(10, 10, 10, 255)));
  auto panel = Panel::create();
  panel->setContentSize(Size(300, 200));
  panel->setPosition(Vec2(60, 340));
  panel->setBackGroundColor(Color3B(0, 0, 200));
  panel->setBackGroundColorOpacity(200);
  panel->setClippingEnabled(true);
  auto spill = layer(Color4B(255, 200, 0, 255), 200, 100, 200, 150);  // runs past the right and top edges
  panel->addChild(spill);
  scene->addChild(panel);

  auto scroll = ScrollView::create();
  scroll->setContentSize(Size(200, 150));
  scroll->setPosition(Vec2(500, 350));
  scroll->setInnerContainerSize(Size(200, 400));
  for (int i = 0; i < 4; ++i) {
    auto row = layer(Color4B(uint8_t(60 * i + 40), 100, 100, 255), 180, 90, 10, float(300 - 100 * i));
    scroll->addChild(row);
  }
  scene->addChild(scroll);

  auto button = Button::create(kSprite);
  button->setTitleText("开始");
  button->setTitleFontSize(24);
  button->setPosition(Vec2(200, 150));
  scene->addChild(button);
  auto text = Text::create("文本控件", "Arial", 26);
  text->setColor(Color3B(140, 81, 24));
  text->setPosition(Vec2(480, 150));
  scene->addChild(text);
  auto bar = LoadingBar::create(kSprite, 50);
  bar->setPosition(Vec2(760, 150));
  scene->addChild(bar);

  SDL_Surface* image = render(scene);
  EXPECT_TRUE(near(at(300, 500), {255, 200, 0}));   // the spill inside the panel
  EXPECT_TRUE(near(at(380, 500), {10, 10, 10}));    // cut at the panel's right edge
  EXPECT_TRUE(near(at(300, 560), {10, 10, 10}));    // and at its top
  EXPECT_TRUE(near(at(100, 400), {2, 2, 159}, 3));  // the background at 200 / 255
  EXPECT_TRUE(near(at(600, 450), {40, 100, 100}));  // the first row at the top of the scroll view
  EXPECT_TRUE(near(at(600, 370), {100, 100, 100})); // the second, cut at the view's bottom
  EXPECT_TRUE(near(at(600, 340), {10, 10, 10}));    // rows below the view are cut
  EXPECT_TRUE(near(at(730, 150), {220, 60, 60}));   // the loading bar's filled half
  EXPECT_TRUE(near(at(790, 150), {10, 10, 10}));    // and its empty half
  auto golden = testsupport::compareWithGolden(image, "widgets");
  EXPECT_TRUE(golden.ok) << golden.message;
}

TEST_F(RenderTest, FadeDrawsItsColourOverTheScene) {
  auto first = Scene::create("first");
  first->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
  auto second = Scene::create("second");
  second->addChild(LayerColor::create(Color4B(0, 255, 0, 255)));
  render(first);
  Director::instance().replaceScene(second, 1.0, Color3B(255, 255, 255));
  Director::instance().stepFrames(15);  // a quarter: the old scene half covered
  redraw();
  EXPECT_TRUE(near(at(480, 320), {127, 127, 255}, 6));
  Director::instance().stepFrames(30);  // three quarters: the new scene half covered
  redraw();
  EXPECT_TRUE(near(at(480, 320), {127, 255, 127}, 6));
  Director::instance().stepFrames(20);
  redraw();
  EXPECT_TRUE(near(at(480, 320), {0, 255, 0}));
}

// A frame is drawn only when something it shows changed: a still scene costs no drawing, and
// every change that reaches the pixels (a move, a text, a tint, a fade, a clip) draws again.
TEST_F(RenderTest, OnlyFramesThatChangedAreDrawn) {
  auto scene = Scene::create("still");
  auto sprite = Sprite::create(kSprite);
  sprite->setPosition(200, 200);
  scene->addChild(sprite);
  auto text = engine::Text::create("12", "", 20);
  text->setPosition(600, 300);
  scene->addChild(text);
  auto panel = Panel::create();
  panel->setClippingEnabled(true);
  panel->setContentSize(Size(100, 100));
  panel->addChild(layer(Color4B(0, 255, 0, 255), 300, 300, 0, 0));
  scene->addChild(panel);
  Director::instance().runWithScene(scene);

  EXPECT_TRUE(renderer_->drawFrameIfChanged());
  Director::instance().stepFrames(3);
  EXPECT_FALSE(renderer_->drawFrameIfChanged());
  EXPECT_FALSE(renderer_->drawFrameIfChanged());

  const std::vector<std::pair<const char*, std::function<void()>>> changes{
      {"move", [&] { sprite->setPositionX(201); }},
      {"text", [&] { text->setString("13"); }},
      {"tint", [&] { sprite->setColor(Color3B(10, 20, 30)); }},
      {"hide", [&] { sprite->setVisible(false); }},
      {"clip", [&] { panel->setContentSize(Size(120, 100)); }},
      {"invalidate", [&] { renderer_->invalidate(); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    change();
    EXPECT_TRUE(renderer_->drawFrameIfChanged());
    EXPECT_FALSE(renderer_->drawFrameIfChanged());
  }

  Director::instance().replaceScene(Scene::create("next"), 1.0, Color3B(255, 255, 255));
  Director::instance().stepFrames(1);
  EXPECT_TRUE(renderer_->drawFrameIfChanged());
  Director::instance().stepFrames(1);
  EXPECT_TRUE(renderer_->drawFrameIfChanged());  // the fade's colour moves on each frame
}

TEST_F(RenderTest, InvertedMaskCutsOutTheStencilsOpaquePixels) {
  auto scene = Scene::create("mask");
  scene->addChild(LayerColor::create(Color4B(200, 200, 200, 255)));
  auto dim = LayerColor::create(Color4B(0, 0, 0, 178));
  auto stencil = layer(Color4B(255, 255, 255, 255), 100, 100, 400, 300);
  render(scene);
  auto draw = [&](bool inverted) {
    renderer_->drawFrame();
    renderer_->drawMasked([&] { renderer_->visit(*dim); }, [&] { renderer_->visit(*stencil); }, 0, inverted);
    renderer_->flush();
    SDL_FreeSurface(last_);
    last_ = renderer_->readPixels();
  };
  draw(true);
  EXPECT_TRUE(near(at(450, 350), {200, 200, 200}));  // the hole shows the scene as it is
  EXPECT_TRUE(near(at(100, 100), {60, 60, 60}, 3));   // dimmed by 178 everywhere else
  draw(false);
  EXPECT_TRUE(near(at(450, 350), {60, 60, 60}, 3));
  EXPECT_TRUE(near(at(100, 100), {200, 200, 200}));
}

}  // namespace
