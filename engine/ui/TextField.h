#pragma once
// A one-line UTF-8 input field. A tap attaches it to the keyboard (at most one field is
// attached at a time); while attached it takes the text-input and backspace key events of the
// dispatcher. The optional maximum length counts bytes, and input is only ever cut at whole
// characters.
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class KeyListener;

enum class TextFieldEventType { AttachWithIme, DetachWithIme, InsertText, DeleteBackward };

class TextField : public Widget {
 public:
  using EventFn = std::function<void(TextField* sender, TextFieldEventType type)>;

  explicit TextField(const std::string& placeholder = "", const std::string& fontName = "Arial", float fontSize = 20);
  ~TextField() override;
  static std::shared_ptr<TextField> create(const std::string& placeholder = "", const std::string& fontName = "Arial",
                                           float fontSize = 20) {
    return std::make_shared<TextField>(placeholder, fontName, fontSize);
  }

  // Cut to the maximum length (at a character boundary) when one is set.
  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  size_t getStringLength() const;  // in characters
  void setPlaceHolder(const std::string& text) { placeholder_ = text; }
  const std::string& getPlaceHolder() const { return placeholder_; }
  void setFontName(const std::string& name) { fontName_ = name; }
  const std::string& getFontName() const { return fontName_; }
  void setFontSize(float size) { fontSize_ = size; }
  float getFontSize() const { return fontSize_; }
  void setTextColor(const Color3B& color) { setColor(color); }

  void setMaxLengthEnabled(bool on);
  bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
  // Bytes; setting it turns the limit on.
  void setMaxLength(int bytes);
  int getMaxLength() const { return maxLength_; }

  void attachWithIME();
  void detachWithIME();
  bool isAttachedWithIME() const { return keyListener_ != nullptr; }

  // Keyboard input, as the key listener delivers it. Only whole, well-formed characters that
  // fit the limit go in; control characters are dropped.
  void insertText(const std::string& utf8);
  // Removes the last whole character.
  void deleteBackward();

  void addEventListener(EventFn fn) { eventFn_ = std::move(fn); }

 protected:
  void releaseUpEvent() override;
  void onExit() override;

 private:
  void fire(TextFieldEventType type);
  void dropKeyListener();

  std::string text_;
  std::string placeholder_;
  std::string fontName_;
  float fontSize_;
  bool maxLengthEnabled_ = false;
  int maxLength_ = 0;
  std::shared_ptr<KeyListener> keyListener_;
  EventFn eventFn_;
};

}  // namespace engine
