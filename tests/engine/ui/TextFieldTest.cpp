// Text entry: whole UTF-8 characters only, a byte limit, and keyboard input while attached.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/SceneFixture.h"
#include "engine/ui/TestTouch.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Utf8.h"

using namespace engine;

namespace {

// Sends typed text and key presses to the director's touch dispatcher, not to the field, so they
// reach the field only while it is attached. A test therefore taps the field or calls
// attachWithIME before typing, unless it checks that unattached input is ignored. The resulting
// string shows how the field treats whole characters, its byte limit and broken input.
class TextFieldTest : public enginetest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    field = TextField::create("name");
    field->setContentSize(Size(200, 40));
    field->setPosition(300, 300);
    scene->addChild(field);
  }
  void type(const std::string& text) { director().touchDispatcher().dispatchTextInput(text); }
  // One press and one release make one deletion; the release must not delete again.
  void backspace() {
    director().touchDispatcher().dispatchKey(KeyCode::Backspace, true);
    director().touchDispatcher().dispatchKey(KeyCode::Backspace, false);
  }
  std::shared_ptr<TextField> field;
};

TEST_F(TextFieldTest, BackspaceRemovesWholeCharacters) {
  tapWidget(field.get());
  ASSERT_TRUE(field->isAttachedWithIME());
  type("ab");
  type("账号");  // three bytes each
  type("😀");    // four bytes
  EXPECT_EQ(field->getString(), "ab账号😀");
  // Five characters but six deletions: the last one meets an empty string and must leave it empty.
  const std::vector<std::string> after = {"ab账号", "ab账", "ab", "a", "", ""};
  for (const auto& expected : after) {
    backspace();
    EXPECT_EQ(field->getString(), expected);
  }
}

TEST_F(TextFieldTest, ByteLimitKeepsWholeCharacters) {
  field->setMaxLength(5);
  tapWidget(field.get());
  type("a账号");  // 7 bytes: the second character would pass the limit
  EXPECT_EQ(field->getString(), "a账");
  // "a账" takes 1 + 3 = 4 bytes, so "b" fills the limit of 5 exactly and "c" no longer fits.
  type("b");
  EXPECT_EQ(field->getString(), "a账b");
  type("c");
  EXPECT_EQ(field->getString(), "a账b");
  // The limit holds for text set from code too: one character is 3 bytes, two would be 6.
  field->setString("账号账号");
  EXPECT_EQ(field->getString(), "账");
}

TEST_F(TextFieldTest, InputOnlyWhileAttached) {
  type("x");
  backspace();
  EXPECT_EQ(field->getString(), "");
  // Setting the string from code needs no attachment; only dispatched input does.
  field->setString("keep");
  backspace();
  EXPECT_EQ(field->getString(), "keep");

  std::vector<TextFieldEventType> events;
  field->addEventListener([&](TextField*, TextFieldEventType t) { events.push_back(t); });
  field->attachWithIME();
  type("!");
  field->detachWithIME();
  type("?");
  EXPECT_EQ(field->getString(), "keep!");
  // The "?" comes after detaching, so it adds neither text nor an InsertText event.
  EXPECT_EQ(events, (std::vector<TextFieldEventType>{TextFieldEventType::AttachWithIme,
                                                      TextFieldEventType::InsertText,
                                                      TextFieldEventType::DetachWithIme}));
}

TEST_F(TextFieldTest, AttachingOneFieldDetachesTheOther) {
  auto other = TextField::create();
  other->setContentSize(Size(200, 40));
  other->setPosition(300, 100);
  scene->addChild(other);
  field->attachWithIME();
  tapWidget(other.get());
  EXPECT_FALSE(field->isAttachedWithIME());
  type("z");
  EXPECT_EQ(field->getString(), "");
  EXPECT_EQ(other->getString(), "z");
}

TEST_F(TextFieldTest, MalformedAndControlInputIsDropped) {
  field->attachWithIME();
  // The literal is split before "b" because b is a hex digit and would otherwise be read as part
  // of the \x80 escape.
  type(std::string("a\xE8\xB4") + "\n\x80" + "b\xF0\x9F\x98");  // truncated sequences, stray byte
  EXPECT_EQ(field->getString(), "ab");
}

TEST(TextFieldUtf8, PopBackOnMalformedTailRemovesOneByte) {
  std::string text = "a\xE8\xB4";  // a truncated three-byte character
  // Only the last byte goes, since the tail is no complete character; the false below tells the
  // caller that nothing was left to remove.
  EXPECT_TRUE(utf8::popBack(text));
  EXPECT_EQ(text, "a\xE8");
  std::string empty;
  EXPECT_FALSE(utf8::popBack(empty));
}

}  // namespace
