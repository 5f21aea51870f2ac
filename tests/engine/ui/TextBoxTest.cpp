// A text with a box width is shown cut, whole characters and an ellipsis, within the box.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Label.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class TextBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { Label::setTextMeasurer(nullptr); }  // the estimate: 0.6 × size per ASCII, size per wider
  void TearDown() override { Label::setTextMeasurer(nullptr); }
};

TEST_F(TextBoxTest, WideTextsAreCutAtACharacterWithinTheBox) {
  struct Case {
    std::string text;
    float box;
    std::string shown;
  } cases[] = {
      {"-2147483648", 60, "-2147483…"},   // 8 × 6 px + 10 px for "…"
      {"指挥官阿尔法贝塔", 50, "指挥官阿…"},  // 4 × 10 + 10: cut between whole characters
      {"短名", 50, "短名"},                // fits: shown whole
      {"abcdefghijklmnop", 0, "abcdefghijklmnop"},  // no box
      {"abc", 5, "…"},                     // a box narrower than one character keeps the ellipsis only
  };
  for (const auto& c : cases) {
    auto text = Text::create(c.text, "Arial", 10);
    text->setMaxWidth(c.box);
    EXPECT_EQ(text->getString(), c.text);
    EXPECT_EQ(text->getShownString(), c.shown);
    if (c.box > 0) EXPECT_LE(text->getContentSize().width, c.box) << c.text;
  }
  // A text set later is measured against the same box.
  auto text = Text::create("", "Arial", 10);
  text->setMaxWidth(30);
  text->setString("999999999999");
  EXPECT_LE(text->getContentSize().width, 30);
  EXPECT_NE(text->getShownString(), text->getString());
}

TEST_F(TextBoxTest, LayoutGivesTheBox) {
  auto layout = LayoutReader::loadFromString(
      R"({"format":"morv-layout","version":1,"root":{"kind":"Node","children":[
          {"kind":"Text","name":"Text_name","text":"一二三四五六七八","fontSize":10,"maxWidth":40}]}})",
      "box.csb");
  ASSERT_TRUE(layout.ok);
  auto* text = dynamic_cast<Text*>(layout.root->getChildByName("Text_name"));
  ASSERT_TRUE(text);
  EXPECT_FLOAT_EQ(text->getMaxWidth(), 40);
  EXPECT_LE(text->getContentSize().width, 40);
}

}  // namespace
