// Image-backed widgets: sizes from the image, digit-atlas glyphs with fractional widths.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/base/TextureCache.h"
#include "engine/io/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Writes tiny PNG files into a temporary directory named after the process id and points the
// shared FileUtils at it, so widgets can load images by bare name and take their size from them.
// The FileUtils and the texture cache are global, so both are put back or emptied after each test.
class WidgetImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("morv_widget_img_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // The copy must be taken before setRoot, or TearDown would restore the temporary root.
    saved_ = FileUtils::instance();
    FileUtils::instance().setRoot(dir_.string());
    FileUtils::instance().clearSearchPaths();
    TextureCache::instance().removeAllTextures();
  }
  void TearDown() override {
    TextureCache::instance().removeAllTextures();
    FileUtils::instance() = saved_;
    fs::remove_all(dir_);
  }
  // The PNG signature and header chunk are all the engine reads for a size.
  void putPng(const std::string& name, unsigned w, unsigned h) {
    // 33 bytes are the 8-byte signature plus a 25-byte header chunk. Width starts at byte 16 and
    // height at byte 20, highest byte first; the bytes not listed stay zero.
    unsigned char bytes[33] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (int i = 0; i < 4; ++i) {
      bytes[16 + i] = static_cast<unsigned char>(w >> (24 - 8 * i));
      bytes[20 + i] = static_cast<unsigned char>(h >> (24 - 8 * i));
    }
    // The stream is a temporary, so the file is closed and complete when this statement ends.
    std::ofstream(dir_ / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
  }
  fs::path dir_;
  FileUtils saved_;
};

TEST_F(WidgetImageTest, ImageGivesTheSizeOnlyWhenNoneIsSet) {
  putPng("logo.png", 120, 48);
  EXPECT_EQ(ImageView::create("logo.png")->getContentSize(), Size(120, 48));
  auto sized = ImageView::create();
  sized->setContentSize(Size(60, 20));
  sized->loadTexture("logo.png");
  EXPECT_EQ(sized->getContentSize(), Size(60, 20));
  EXPECT_EQ(Button::create("logo.png")->getContentSize(), Size(120, 48));
}

TEST_F(WidgetImageTest, AtlasGlyphsWithFractionalWidth) {
  putPng("num.png", 244, 36);
  // Eleven glyphs share 244 px, about 22.18 px each, so four of them are about 88.73 px wide.
  auto atlas = TextAtlas::create("1209", "num.png", 244.0f / 11, 36, '0');
  EXPECT_FLOAT_EQ(atlas->getContentSize().width, 4 * 244.0f / 11);
  Rect r;
  ASSERT_TRUE(atlas->glyphRect('9', r));
  EXPECT_FLOAT_EQ(r.origin.x, 9 * 244.0f / 11);
  ASSERT_TRUE(atlas->glyphRect(':', r));  // the eleventh glyph still fits the row
  // ';' is glyph 11 counting from 0 and would end near 266 px, past the image; '/' comes before
  // the first character '0'.
  EXPECT_FALSE(atlas->glyphRect(';', r));
  EXPECT_FALSE(atlas->glyphRect('/', r));
}

}  // namespace
