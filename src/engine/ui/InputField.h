#pragma once
// A one-line text entry. Selecting it (a tap) focuses it; while focused, the text the window's text input
// delivers each frame appends (any character: capitals, symbols, CJK, an input method's whole commit;
// control characters and invalid bytes are dropped), Backspace takes off the last character and Return
// ends the edit. Ending the edit (Return, or the selection moving away) raises onEndEdit with the text.
// characterLimit (0: none) counts code points, not bytes; typed and set text is cut to it. onValueChanged
// is raised on a change.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField : public Selectable, public UpdateSelectedHandler {
 public:
  UiEvent<std::string> onValueChanged;
  UiEvent<std::string> onEndEdit;

  const std::string& text() const { return text_; }
  void setText(const std::string& text) { set(text, true); }
  void setTextWithoutNotify(const std::string& text) { set(text, false); }
  int characterLimit() const { return characterLimit_; }
  void setCharacterLimit(int limit);
  Text* textComponent() const { return textComponent_.get(); }
  void setTextComponent(Text* text);
  bool isFocused() const { return focused_; }

  void onSelect(BaseEventData& e) override;
  void onDeselect(BaseEventData& e) override;
  void onUpdateSelected(BaseEventData& e) override;

  static void Bind(Binder<InputField>& b);

 protected:
  void onEnable() override;

 private:
  void set(const std::string& text, bool notify);
  // The text cut to the limit at a character boundary.
  std::string limited(const std::string& text) const;
  void show();
  void type(const std::string& typed);

  std::string text_;
  int characterLimit_ = 0;
  Handle<Text> textComponent_;
  bool focused_ = false;
};

}  // namespace engine
