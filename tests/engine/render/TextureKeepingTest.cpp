// A label's texture is made once and kept while its text, font and size stay (its colour is a
// tint of the same texture); an image is uploaded once and freed, telling whoever asked, when
// nothing uses it any more.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "RenderFixture.h"
#include "engine/base/Label.h"
#include "engine/base/LayerColor.h"
#include "engine/base/Texture.h"
#include "engine/base/TextureCache.h"
#include "engine/render/ImageStore.h"
#include "engine/render/TextRenderer.h"

using namespace engine;
using testsupport::near;

namespace {

class TextureKeepingTest : public testsupport::RenderFixture {};

TEST_F(TextureKeepingTest, ALabelKeepsItsTextureWhileItsTextFontAndSizeStay) {
  auto scene = Scene::create("label");
  scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
  auto label = Label::create("████", "Arial", 40);
  label->setPosition(480, 320);
  scene->addChild(label);
  render(scene);
  TextRenderer& text = renderer_->text();
  const std::string& font = Label::defaultFontPath();
  TextRenderer::Rendered first, again;
  ASSERT_TRUE(text.render("████", font, 40, label->getHorizontalAlignment(), 0, first));
  EXPECT_EQ(text.cachedTexts(), 1u);

  // Frames go by and the colour changes: the same texture, tinted.
  label->setColor(Color3B(255, 0, 0));
  for (int i = 0; i < 3; ++i) redraw();
  EXPECT_TRUE(near(at(480, 320), {255, 0, 0}));
  ASSERT_TRUE(text.render("████", font, 40, label->getHorizontalAlignment(), 0, again));
  EXPECT_EQ(again.texture, first.texture);
  EXPECT_EQ(text.cachedTexts(), 1u);

  // A new text or size is rendered anew.
  label->setString("█");
  redraw();
  EXPECT_EQ(text.cachedTexts(), 2u);
  ASSERT_TRUE(text.render("█", font, 40, label->getHorizontalAlignment(), 0, again));
  EXPECT_NE(again.texture, first.texture);
  ASSERT_TRUE(text.render("████", font, 41, label->getHorizontalAlignment(), 0, again));
  EXPECT_NE(again.texture, first.texture);
}

TEST_F(TextureKeepingTest, AnImageIsUploadedOnceAndReleasedWhenNothingHoldsIt) {
  std::vector<SDL_Texture*> released;
  ImageStore store(sdl_, [&](SDL_Texture* t) { released.push_back(t); });
  auto image = TextureCache::instance().addImage("tests/engine/render/data/sprite_red.png");
  SDL_Texture* uploaded = store.get(image);
  ASSERT_NE(uploaded, nullptr);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(store.get(image), uploaded);
  store.sweep();
  EXPECT_EQ(store.size(), 1u);  // still held
  EXPECT_TRUE(released.empty());

  TextureCache::instance().removeAllTextures();
  image.reset();
  store.sweep();
  EXPECT_EQ(store.size(), 0u);
  EXPECT_EQ(released, std::vector<SDL_Texture*>{uploaded});
}

}  // namespace
