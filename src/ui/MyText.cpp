/*
 * Keeps a text in step with the current language. awake subscribes to the language change, and
 * both that event and onEnable run SetFont, which sets the font and then has ShowText look up the
 * stored id. The id, arguments and flags live in the TextInfo reached through Info, so the setters
 * write there first and show afterwards.
 */
#include "ui/MyText.h"

#include "engine/app/Application.h"
#include "engine/text/Format.h"

namespace {

// Turns a backslash followed by the letter n into a real line feed, so the four characters a, \,
// n, b become three. The search resumes just after the inserted line feed.
std::string WithLineBreaks(std::string text) {
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
    text.replace(at, 2, "\n");
  return text;
}

}  // namespace

void MyText::awake() {
  engine::Text::awake();
  // Outside play mode the text neither subscribes here nor refreshes in onEnable.
  if (!engine::Application::isPlaying()) return;
  if (LanguageCtrl* languages = LanguageCtrl::Instance()) {
    engine::Handle<MyText> self(this);
    subscription_ = languages->CurrentLanguageChageEvent.Add(
        [self] {
          if (MyText* text = self.get()) text->SetFont();
        },
        engine::Handle<engine::Object>(this));
  }
}

void MyText::onDestroy() {
  if (subscription_) {
    // The language controller may already be gone when the text is destroyed; the token is dropped
    // either way.
    if (LanguageCtrl* languages = LanguageCtrl::Instance())
      languages->CurrentLanguageChageEvent.Remove(*subscription_);
  }
  subscription_.reset();
  engine::Text::onDestroy();
}

void MyText::onEnable() {
  engine::Text::onEnable();
  if (engine::Application::isPlaying()) SetFont();
}

TextInfo& MyText::Info() {
  if (!_textInfo.get()) {
    TextInfo* info = getComponent<TextInfo>();
    if (!info) info = sceneObject().addComponent<TextInfo>();
    _textInfo = engine::Handle<TextInfo>(info);
  }
  return *_textInfo.get();
}

void MyText::SetFont() {
  LanguageCtrl* languages = LanguageCtrl::Instance();
  if (languages && languages->CurrentFont()) setFont(languages->CurrentFont());
  // The flag is tested after the font is set, so it holds back only the text. The action below
  // runs in both cases.
  if (!Info().isLockFont) ShowText();
  if (_onLangChanged) _onLangChanged();
}

void MyText::ShowText() {
  LanguageCtrl* languages = LanguageCtrl::Instance();
  if (!languages) return;
  std::string shown = languages->GetLanguageById(std::string_view(Info().id));
  if (Info().isLineBreak) shown = WithLineBreaks(std::move(shown));
  setText(shown);
}

void MyText::SetFontAction(std::function<void()> onLangChanged) {
  // Replaces any earlier action; an empty function removes it.
  _onLangChanged = std::move(onLangChanged);
  if (_onLangChanged) _onLangChanged();
}

void MyText::SetText(int id) {
  Clear();
  // The id is stored as decimal text, so 1205 becomes "1205", the form ShowText looks up.
  Info().id = engine::text::format("{0}", id);
  ShowText();
}

void MyText::StoreArguments(std::optional<std::string> id, const std::string& arg0, const std::string& arg1,
                            const std::string& arg2) {
  Clear();
  // Without an id the stored one stays, so a caller can change only the arguments.
  if (id) Info().id = std::move(*id);
  Info().arg0 = arg0;
  Info().arg1 = arg1;
  Info().arg2 = arg2;
}

void MyText::SetText(const std::string& arg0, std::optional<std::string> id) {
  StoreArguments(std::move(id), arg0, {}, {});
  ShowText();
}

void MyText::SetText(const std::string& arg0, const std::string& arg1, std::optional<std::string> id) {
  StoreArguments(std::move(id), arg0, arg1, {});
  ShowText();
}

void MyText::SetText(const std::string& arg0, const std::string& arg1, const std::string& arg2,
                     std::optional<std::string> id) {
  StoreArguments(std::move(id), arg0, arg1, arg2);
  ShowText();
}

void MyText::SetFormatText(const std::string& arg0, std::optional<std::string> id) {
  StoreArguments(std::move(id), arg0, {}, {});
}

void MyText::SetFormatText(const std::string& arg0, const std::string& arg1, std::optional<std::string> id) {
  StoreArguments(std::move(id), arg0, arg1, {});
}

void MyText::Clear() {
  Info().arg0.clear();
  Info().arg1.clear();
  Info().arg2.clear();
}
