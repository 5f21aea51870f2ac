/*
 * Edits a UTF-8 string from key events while the field is attached. attachWithIME takes the
 * keyboard from its present holder, registers a listener that leads to insertText and
 * deleteBackward, and records the field in attachedField; dropKeyListener undoes this. A set
 * keyListener_ marks the field as attached. Keyboard edits are reported through fire, while
 * setString changes the text silently.
 */
#include "engine/ui/TextField.h"

#include "engine/base/KeyListener.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// The field holding the keyboard, if any.
std::weak_ptr<Node>& attachedField() {
  static std::weak_ptr<Node> field;
  return field;
}

}  // namespace

TextField::TextField(const std::string& placeholder, const std::string& fontName, float fontSize)
    : placeholder_(placeholder), fontName_(fontName), fontSize_(fontSize) {
  setTouchEnabled(true);
}

TextField::~TextField() = default;

void TextField::setString(const std::string& text) {
  text_ = maxLengthEnabled_ ? utf8::truncateBytes(text, static_cast<size_t>(maxLength_)) : text;
}

size_t TextField::getStringLength() const { return utf8::length(text_); }

void TextField::setMaxLengthEnabled(bool on) {
  maxLengthEnabled_ = on;
  // Text that is already there is cut to the limit at once.
  if (on) setString(text_);
}

void TextField::setMaxLength(int bytes) {
  maxLength_ = bytes < 0 ? 0 : bytes;
  setMaxLengthEnabled(true);
}

void TextField::attachWithIME() {
  if (keyListener_) return;
  // The other field's DetachWithIme event therefore comes before this field's AttachWithIme.
  if (auto other = attachedField().lock(); other && other.get() != this)
    static_cast<TextField*>(other.get())->detachWithIME();
  auto listener = KeyListener::create();
  // The field keeps its listener, so a strong pointer in the callbacks would form an ownership
  // cycle.
  std::weak_ptr<Node> weak = weak_from_this();
  listener->onTextInput = [weak](const std::string& text) {
    if (auto self = weak.lock()) static_cast<TextField*>(self.get())->insertText(text);
  };
  listener->onKeyPressed = [weak](KeyCode key) {
    if (key != KeyCode::Backspace) return;
    if (auto self = weak.lock()) static_cast<TextField*>(self.get())->deleteBackward();
  };
  keyListener_ = addKeyListener(listener);
  attachedField() = weak;
  fire(TextFieldEventType::AttachWithIme);
}

void TextField::detachWithIME() {
  if (!keyListener_) return;
  dropKeyListener();
  fire(TextFieldEventType::DetachWithIme);
}

void TextField::dropKeyListener() {
  if (!keyListener_) return;
  removeKeyListener(keyListener_);
  keyListener_.reset();
  // Cleared only when it names this field, so another field's record is left alone.
  if (attachedField().lock().get() == this) attachedField().reset();
}

void TextField::insertText(const std::string& utf8) {
  std::string clean = utf8::sanitize(utf8);
  bool inserted = false;
  size_t pos = 0;
  while (pos < clean.size()) {
    size_t n = utf8::charLength(clean, pos);
    unsigned char c = static_cast<unsigned char>(clean[pos]);
    bool control = n == 1 && (c < 0x20 || c == 0x7F);
    if (!control) {
      // With a limit of 4 and 2 bytes held, a three-byte character ends the insertion, and shorter
      // ones after it are not tried.
      if (maxLengthEnabled_ && text_.size() + n > static_cast<size_t>(maxLength_)) break;
      text_.append(clean, pos, n);
      inserted = true;
    }
    pos += n;
  }
  if (inserted) fire(TextFieldEventType::InsertText);
}

void TextField::deleteBackward() {
  if (utf8::popBack(text_)) fire(TextFieldEventType::DeleteBackward);
}

void TextField::releaseUpEvent() {
  // Keeps the field alive until the end, even if a handler run by the base call drops its last
  // other owner.
  std::shared_ptr<Node> keep = ptr();
  Widget::releaseUpEvent();
  attachWithIME();
}

void TextField::onExit() {
  // Leaving the running tree gives the keyboard up; the owner is not told.
  dropKeyListener();
  Widget::onExit();
}

void TextField::fire(TextFieldEventType type) {
  if (!eventFn_) return;
  // A copy is called, because the handler may replace eventFn_ while it runs.
  EventFn fn = eventFn_;
  fn(this, type);
}

}  // namespace engine
