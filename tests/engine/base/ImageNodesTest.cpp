// Sprites, the image and sprite-frame caches, and the two label kinds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Director.h"
#include "engine/base/Label.h"
#include "engine/base/LabelAtlas.h"
#include "engine/base/Sprite.h"
#include "engine/base/SpriteFrameCache.h"
#include "engine/base/TextureCache.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Log.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// A PNG signature and IHDR chunk: enough for the size (the pixels are the front end's).
std::string pngHeader(unsigned w, unsigned h) {
  // The lengths are passed explicitly because the chunk text below contains zero bytes, at which a
  // plain C string would end.
  std::string s("\x89PNG\r\n\x1a\n", 8);
  s += std::string("\0\0\0\x0dIHDR", 8);
  // Width and then height, each as four bytes with the highest first: 244 becomes 00 00 00 f4.
  for (unsigned v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
  // Five more bytes complete the 13 of the IHDR data (4 + 4 + 5). No checksum or pixels follow, so
  // this serves only readers that stop at the header.
  s += std::string("\x08\x06\0\0\0", 5);
  return s;
}

// Gives each test its own small resource tree on disk and points the global FileUtils at it. The
// singletons outlive a test, so whatever SetUp changes, TearDown has to undo.
class ImageNodesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::instance().reset();
    // The process id keeps test programs running at the same time out of each other's files.
    dir_ = fs::temp_directory_path() / ("morv_images_" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "res" / "ui");
    // A copy by value, taken before the root and search paths change, so that TearDown can assign
    // the whole state back.
    saved_ = FileUtils::instance();
    FileUtils::instance().setRoot(dir_.string());
    FileUtils::instance().clearSearchPaths();
    FileUtils::instance().addSearchPath("res/");
    // The tests reuse names such as ui/a.png; a cached entry from an earlier test would hide the
    // file written by this one.
    TextureCache::instance().removeAllTextures();
    SpriteFrameCache::instance().removeAll();
  }
  void TearDown() override {
    TextureCache::instance().removeAllTextures();
    SpriteFrameCache::instance().removeAll();
    // The measurer is static and would change label sizes in later tests.
    Label::setTextMeasurer(nullptr);
    FileUtils::instance() = saved_;
    fs::remove_all(dir_);
    Director::instance().reset();
  }
  // rel is relative to dir_ and its folder must exist already; SetUp creates only res/ui. The
  // temporary stream closes at the end of the statement, so the file is complete before anything
  // reads it.
  void put(const std::string& rel, const std::string& bytes) {
    std::ofstream(dir_ / rel, std::ios::binary) << bytes;
  }
  fs::path dir_;
  FileUtils saved_;
};

TEST_F(ImageNodesTest, SpriteSizeComesFromThePngHeader) {
  put("res/ui/box.png", pngHeader(244, 36));
  // The path omits res/, which the search path supplies.
  auto sprite = Sprite::create("ui/box.png");
  EXPECT_EQ(sprite->getContentSize(), Size(244, 36));
  EXPECT_FALSE(sprite->isMissingImage());
  EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(TextureCache::instance().imageSize("ui/box.png"), Size(244, 36));
  EXPECT_NE(sprite->getTexture()->fullPath.find("res/ui/box.png"), std::string::npos);
}

TEST_F(ImageNodesTest, MissingOrBrokenImageIsADefaultBoxWithOneLogLine) {
  put("res/ui/broken.png", "not a png at all, but long enough......");
  LogCapture log;
  // none.png is asked for twice to show that the second failure is silent: three sprites, two
  // error lines.
  for (const char* path : {"ui/none.png", "ui/none.png", "ui/broken.png"}) {
    auto sprite = Sprite::create(path);
    EXPECT_TRUE(sprite->isMissingImage());
    EXPECT_EQ(sprite->getContentSize(), Size(64, 64));
  }
  EXPECT_EQ(log.errors().size(), 2u);  // once per path
  EXPECT_TRUE(log.hasError("ui/none.png"));
}

TEST_F(ImageNodesTest, PurgeKeepsImagesHeldBySprites) {
  put("res/ui/a.png", pngHeader(10, 20));
  auto sprite = Sprite::create("ui/a.png");
  // The purge drops the cache's reference only. The sprite shares ownership of its texture, which
  // therefore stays valid.
  Director::instance().purgeCachedData();
  EXPECT_EQ(TextureCache::instance().getTextureForKey("ui/a.png"), nullptr);
  ASSERT_TRUE(sprite->getTexture());
  EXPECT_EQ(sprite->getTexture()->size, Size(10, 20));
}

TEST_F(ImageNodesTest, AsyncLoadCallsBackOncePerRequestInALaterFrame) {
  put("res/ui/a.png", pngHeader(10, 20));
  int calls = 0;
  auto done = [&](std::shared_ptr<Texture> t) {
    ++calls;
    EXPECT_EQ(t->size, Size(10, 20));
  };
  // With the image already cached, a callback could run straight away; it must still wait for the
  // next frame, so calls is 0 until then.
  TextureCache::instance().addImage("ui/a.png");
  TextureCache::instance().addImageAsync("ui/a.png", done);
  TextureCache::instance().addImageAsync("ui/a.png", done);
  EXPECT_EQ(calls, 0);
  Director::instance().stepFrame();
  EXPECT_EQ(calls, 2);
}

TEST_F(ImageNodesTest, SpriteFramesFromAPropertyList) {
  put("res/ui/equip.png", pngHeader(256, 128));
  // slot0 is a trimmed and rotated frame: 30 x 40 in the sheet, 32 x 42 before trimming. slot1 is
  // the plain case without either.
  put("res/ui/equip.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>slot0.png</key><dict>
      <key>frame</key><string>{{2,4},{30,40}}</string>
      <key>offset</key><string>{1,-1}</string>
      <key>rotated</key><true/>
      <key>sourceColorRect</key><string>{{0,0},{30,40}}</string>
      <key>sourceSize</key><string>{32,42}</string>
    </dict>
    <key>slot1.png</key><dict>
      <key>frame</key><string>{{40,0},{20,20}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{20,20}</string>
    </dict>
  </dict>
  <key>metadata</key><dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>equip.png</string>
  </dict>
</dict></plist>)");
  auto& frames = SpriteFrameCache::instance();
  ASSERT_TRUE(frames.addSpriteFramesWithFile("ui/equip.plist"));
  auto slot0 = frames.getSpriteFrame("slot0.png");
  ASSERT_TRUE(slot0);
  EXPECT_EQ(slot0->rect, Rect(2, 4, 30, 40));
  EXPECT_TRUE(slot0->rotated);
  EXPECT_EQ(slot0->offset, Vec2(1, -1));
  EXPECT_EQ(slot0->originalSize, Size(32, 42));
  EXPECT_EQ(slot0->texture->size, Size(256, 128));

  // The # prefix asks for a frame instead of a file. The sprite takes the untrimmed size, and the
  // rotation does not swap width and height.
  EXPECT_EQ(Sprite::create("#slot0.png")->getContentSize(), Size(32, 42));
  EXPECT_EQ(Sprite::createWithSpriteFrameName("slot1.png")->getContentSize(), Size(20, 20));
  // A bare name that is no file resolves to the frame of that name.
  auto bare = Sprite::create("slot1.png");
  EXPECT_FALSE(bare->isMissingImage());
  EXPECT_EQ(bare->getSpriteFrame(), frames.getSpriteFrame("slot1.png"));

  LogCapture log;
  EXPECT_TRUE(Sprite::create("#nothing.png")->isMissingImage());
  EXPECT_FALSE(frames.addSpriteFramesWithFile("ui/missing.plist"));
  frames.removeSpriteFrameByName("slot1.png");
  EXPECT_FALSE(frames.hasSpriteFrame("slot1.png"));
  // slot1 is already gone, so removing the sheet must cope with a missing frame and still take out
  // slot0.
  frames.removeSpriteFramesFromFile("ui/equip.plist");
  EXPECT_EQ(frames.size(), 0u);
}

TEST_F(ImageNodesTest, ASheetThatLostFramesIsReadInFullWhenLoadedAgain) {
  put("res/ui/equip.png", pngHeader(64, 32));
  // The metadata names no texture here; the image beside it shares the plist's base name.
  put("res/ui/equip.plist", R"(<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>a.png</key><dict><key>frame</key><string>{{0,0},{20,20}}</string></dict>
    <key>b.png</key><dict><key>frame</key><string>{{20,0},{20,20}}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer></dict>
</dict></plist>)");
  auto& frames = SpriteFrameCache::instance();
  // Both ways of losing b.png have to leave the sheet loadable again.
  for (bool byName : {false, true}) {
    SCOPED_TRACE(byName ? "removed by name" : "removed as unused");
    ASSERT_TRUE(frames.addSpriteFramesWithFile("ui/equip.plist"));
    // This sprite holds on to its frame, so removeUnusedSpriteFrames keeps a.png and drops b.png,
    // which nobody uses.
    auto shown = Sprite::create("#a.png");  // a screen still shows a.png
    if (byName) {
      frames.removeSpriteFrameByName("b.png");
    } else {
      frames.removeUnusedSpriteFrames();
    }
    EXPECT_TRUE(frames.hasSpriteFrame("a.png"));
    EXPECT_FALSE(frames.hasSpriteFrame("b.png"));
    // Having read this file before is no reason to skip it, as b.png would then stay missing.
    ASSERT_TRUE(frames.addSpriteFramesWithFile("ui/equip.plist"));
    EXPECT_TRUE(frames.hasSpriteFrame("b.png"));
    EXPECT_FALSE(Sprite::create("#b.png")->isMissingImage());
    // Empties the cache so that the second round starts like the first.
    frames.removeSpriteFramesFromFile("ui/equip.plist");
    EXPECT_EQ(frames.size(), 0u);
  }
}

TEST_F(ImageNodesTest, MalformedPropertyListIsRefusedWithAnErrorLine) {
  // The first file breaks off in the middle, the second is well formed but has no frames entry.
  // Each is refused with one error line.
  put("res/ui/bad.plist", "<plist><dict><key>frames</key>");
  put("res/ui/empty.plist", "<plist><dict><key>metadata</key><dict/></dict></plist>");
  LogCapture log;
  EXPECT_FALSE(SpriteFrameCache::instance().addSpriteFramesWithFile("ui/bad.plist"));
  EXPECT_FALSE(SpriteFrameCache::instance().addSpriteFramesWithFile("ui/empty.plist"));
  EXPECT_EQ(log.errors().size(), 2u);
}

TEST_F(ImageNodesTest, LabelSizeIsEstimatedOrMeasured) {
  // Without a measurer a narrow character counts as 0.6 of the font size: 2 * 12 = 24. A wide one
  // counts in full, hence 4 * 20 = 80 below.
  auto label = Label::create("ab", "Arial", 20);
  EXPECT_EQ(label->getContentSize(), Size(24, 20));
  label->setString("获得分数");  // four wide characters
  EXPECT_EQ(label->getContentSize(), Size(80, 20));
  // The longest line sets the width, 4 * 12 = 48, and two lines of 20 give the height.
  label->setString("ab\nabcd");
  EXPECT_EQ(label->getContentSize(), Size(48, 40));
  // A fixed width replaces the estimate, while a height of 0 leaves it to the text.
  label->setDimensions(200, 0);
  EXPECT_EQ(label->getContentSize(), Size(200, 40));
  EXPECT_EQ(label->getFontFile(), Label::defaultFontPath());
  EXPECT_FALSE(Label::defaultFontPath().empty());

  Label::setTextMeasurer([](const std::string& text, const std::string&, float size) {
    return Size(static_cast<float>(text.size()), size * 2);
  });
  auto measured = Label::create("hello", "Arial", 25);
  EXPECT_EQ(measured->getContentSize(), Size(5, 50));
  measured->setTextColor({229, 229, 229});
  EXPECT_EQ(measured->getColor(), Color3B(229, 229, 229));
}

TEST_F(ImageNodesTest, DigitAtlasWithFractionalGlyphWidth) {
  put("res/ui/num.png", pngHeader(244, 36));
  // A glyph is 244 / 11, about 22.18 px wide. Rounded down to 22, the digit 9 would start at 198
  // instead of about 199.6.
  auto atlas = LabelAtlas::create("1234", "ui/num.png", 244.0f / 11, 36, '0');
  EXPECT_NEAR(atlas->getContentSize().width, 4 * 244.0f / 11, 1e-3);
  EXPECT_EQ(atlas->getContentSize().height, 36);
  Rect r;
  ASSERT_TRUE(atlas->glyphRect('9', r));
  EXPECT_NEAR(r.origin.x, 9 * 244.0f / 11, 1e-3);
  // This glyph ends exactly at the image's right edge, so float rounding must not push it out of
  // bounds.
  EXPECT_TRUE(atlas->glyphRect('0' + 10, r));  // the 11th glyph still fits
  EXPECT_FALSE(atlas->glyphRect('0' + 11, r));
  EXPECT_FALSE(atlas->glyphRect('+', r));      // before the start character
  // '+' has no glyph in this atlas but still takes up one width, so six characters count.
  atlas->setString("+12:30");
  EXPECT_NEAR(atlas->getContentSize().width, 6 * 244.0f / 11, 1e-3);

  // Glyphs are counted from the start character: '0' is code 48 and '+' is 43, so '0' is glyph 5
  // and starts at x 110.
  auto plus = LabelAtlas::create("+1", "ui/num.png", 22, 36, '+');
  ASSERT_TRUE(plus->glyphRect('0', r));
  EXPECT_EQ(r.origin.x, 5 * 22);
}

}  // namespace
