/*
 * Typing, Backspace and the setters all go through set(), which cuts the text to the limit, stops
 * if nothing changed, refreshes the Text component and only then raises onValueChanged. Selection
 * events drive the rest: selecting gives focus, each update while focused turns keys and typed
 * text into set() calls, and deselecting ends the edit.
 */
#include "engine/ui/InputField.h"

#include "engine/app/Engine.h"
#include "engine/text/Utf16.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {

// A one-line field shows no control characters; a replacement mark stands for bytes that were not UTF-8.
bool typable(char32_t c) {
  return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c != engine::text::kReplacementChar;
}

// Where the last character of UTF-8 text starts.
size_t lastCharacterStart(const std::string& text) {
  size_t i = text.size();
  while (i > 0) {
    --i;
    // UTF-8 continuation bytes have the form 10xxxxxx, so the walk back stops at the first byte
    // without it: for "aé" (3 bytes) it passes index 2 and returns 1.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) break;
  }
  return i;
}

}  // namespace

std::string InputField::limited(const std::string& text) const {
  if (characterLimit_ <= 0) return text;
  size_t pos = 0;
  // Steps over whole code points so the cut cannot split one: with a limit of 2, "aéb" stops at
  // byte 3 and gives "aé".
  for (int n = 0; n < characterLimit_ && pos < text.size(); ++n) engine::text::decodeNext(text, pos);
  return text.substr(0, pos);
}

void InputField::set(const std::string& text, bool notify) {
  std::string next = limited(text);
  if (next == text_) return;
  text_ = std::move(next);
  show();
  if (notify) onValueChanged.invoke(text_);
}

void InputField::setCharacterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  set(text_, true);
}

void InputField::setTextComponent(Text* text) {
  textComponent_ = Handle<Text>(text);
  show();
}

void InputField::show() {
  if (Text* shown = textComponent_.get()) shown->setText(text_);
}

void InputField::onSelect(BaseEventData& e) {
  Selectable::onSelect(e);
  // A field that is not interactable can be selected without gaining focus; it then takes no input
  // and raises no onEndEdit.
  focused_ = isInteractable();
}

void InputField::onDeselect(BaseEventData& e) {
  Selectable::onDeselect(e);
  if (!focused_) return;
  // Cleared before the event, so a handler that causes another deselect does not raise onEndEdit
  // twice.
  focused_ = false;
  onEndEdit.invoke(text_);
}

void InputField::onUpdateSelected(BaseEventData& e) {
  Engine* engine = Engine::current();
  if (!focused_ || !engine) return;
  const InputState& input = engine->input();
  if (input.keyDown(KeyCode::Return)) {
    // onEndEdit is raised only in onDeselect, so Return just drops the selection; text typed in
    // the same frame is not appended.
    if (e.eventSystem) e.eventSystem->setSelected(nullptr);
    return;
  }
  if (input.keyDown(KeyCode::Backspace) && !text_.empty())
    set(text_.substr(0, lastCharacterStart(text_)), true);
  type(input.typedText());
}

void InputField::type(const std::string& typed) {
  if (typed.empty()) return;
  // Built in a copy and handed over once, so a whole commit raises onValueChanged at most once.
  std::string next = text_;
  size_t pos = 0;
  while (pos < typed.size()) {
    char32_t c = engine::text::decodeNext(typed, pos);
    if (typable(c)) engine::text::appendUtf8(next, c);
  }
  set(next, true);
}

void InputField::onEnable() {
  Selectable::onEnable();
  // Cuts bound text that exceeds the limit, without raising onValueChanged.
  text_ = limited(text_);
  show();
}

void InputField::Bind(Binder<InputField>& b) {
  b.field("text", &InputField::text_)
      .field("characterLimit", &InputField::characterLimit_)
      .field("textComponent", &InputField::textComponent_)
      .field("onValueChanged", &InputField::onValueChanged)
      .field("onEndEdit", &InputField::onEndEdit);
}

}  // namespace engine
